#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <array>

#include "apps/draftor/tests/outputfixture.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/cmeasurebar.h"
#include "apps/draftor/widgets/cmeasurelistctrl.h"
#include "apps/draftor/widgets/ctaskpane.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/tools/ktool.h"
#include "frame/document/kdocument.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
// A tool that counts the refreshes the panes ask for.
class RefreshProbe : public KTool {
public:
    int Command(unsigned id, unsigned, int32_t) override {
        refreshes += id == 13 ? 1 : 0;
        return 1;
    }
    int refreshes = 0;
};
std::unique_ptr<KTool> MakeProbe(KDocument*, KScrollView*) {
    return std::make_unique<RefreshProbe>();
}
constexpr std::array<DraftorToolRow, 1> kRows = {{{5018, "选择", "RefreshProbe", 0, MakeProbe}}};
}  // namespace

// The window's panes over a layer with a design frame and pieces.
class DraftorPanesTest : public OutputWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        OutputWorld::SetUp();
        m_view = std::make_unique<DraftorView>(kRows);
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->resize(1000, 700);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        m_window.reset();
        m_view.reset();
        OutputWorld::TearDown();
    }
    // A measurement of the data frame, shown by the frame given.
    KMeasureData* AddMeasure(const std::string& name, KDataTypeEnum type, KFrame& shownBy) {
        auto* measure = new KMeasureData(name, type);
        measure->GetData().SetData("12");
        Layer().GetDataFrame()->AddMeasureData(measure);
        shownBy.AddMeasureData(measure);
        return measure;
    }
    CMeasureListCtrl& List() { return *dynamic_cast<CMeasureBar*>(m_window->FindPane(32775))->GetList(); }
    RefreshProbe& Tool() { return dynamic_cast<RefreshProbe&>(*m_view->GetToolCommands().GetCurrTool()); }

    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};

TEST_F(DraftorPanesTest, MeasurementListFollowsCommandsAndJumps) {
    KFrame& design = *Layer().GetSelFrame();
    KPattern* piece = AddPiece({"前片", 8300, 6700});
    AddMeasure("袖长", kDataLength, design);
    AddMeasure("肩斜", kDataAngle, *piece);
    EXPECT_EQ(List().rowCount(), 0);  // no command yet
    KCommand::SendCommand(static_cast<KCommandEnum>(20));
    ASSERT_EQ(List().rowCount(), 2);
    EXPECT_EQ(List().item(0, 0)->text(), "袖长");
    EXPECT_EQ(List().item(0, 1)->text(), "12");
    EXPECT_EQ(List().item(0, 2)->text(), "长度");
    EXPECT_EQ(List().item(1, 2)->text(), "角度");
    EXPECT_EQ(List().objectName(), "1");

    // Type 7 shows "角度" too; a command not in the list, or the pane's own,
    // does not refill.
    AddMeasure("其他", static_cast<KDataTypeEnum>(7), design);
    KCommand::SendCommand(static_cast<KCommandEnum>(3));
    EXPECT_EQ(List().rowCount(), 2);
    m_window->PassCommandToPanes(KCommand(static_cast<KCommandEnum>(17), m_window->FindPane(32775)));
    EXPECT_EQ(List().rowCount(), 2);
    KCommand::SendCommand(static_cast<KCommandEnum>(17));
    ASSERT_EQ(List().rowCount(), 3);
    EXPECT_EQ(List().item(2, 2)->text(), "角度");

    // A piece's measurement: the piece current in its view state, the tool
    // refreshed; a frame's: view state 1.
    KFrame::SetViewState(kViewOnePiece);
    const int refreshes = Tool().refreshes;
    List().JumpTo(1);
    EXPECT_EQ(Layer().GetSelFrame(), piece);
    EXPECT_EQ(KFrame::GetViewState(), KFrame::GetViewPState());
    EXPECT_EQ(Tool().refreshes, refreshes + 1);
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    List().JumpTo(0);
    EXPECT_EQ(Layer().GetSelFrame(), &design);
    EXPECT_EQ(KFrame::GetViewState(), kViewDesign);

    // Three equal columns after a resize.
    m_window->FindPane(32775)->raise();
    m_window->FindPane(32775)->resize(330, 300);
    QApplication::processEvents();
    const int third = List().viewport()->width() / 3;
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(List().columnWidth(column), third);
    }
    EXPECT_TRUE(m_window->FindPane(32775)->grab().save(
        QString::fromStdString((TestOutputDir() / "draftor_measure_pane.png").string())));
}

TEST_F(DraftorPanesTest, TasksRunTheirCommands) {
    auto* pane = dynamic_cast<CTaskPane*>(m_window->FindPane(32779));
    ASSERT_NE(pane, nullptr);
    QTreeWidget* tasks = pane->GetTasks();
    QStringList groups;
    for (int i = 0; i < tasks->topLevelItemCount(); ++i) {
        groups << tasks->topLevelItem(i)->text(0);
    }
    EXPECT_EQ(groups, (QStringList{"打开文档", "文档", "操作"}));
    EXPECT_TRUE(tasks->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(tasks->topLevelItem(0)->childCount(), 1);  // no recent files

    // Five saved files: the four newest are listed.
    for (int i = 0; i < 5; ++i) {
        m_doc->SetModifiedFlag(1);
        SaveAs("file" + std::to_string(i) + ".kpd");
    }
    QTreeWidgetItem* recent = tasks->topLevelItem(0);
    ASSERT_EQ(recent->childCount(), 5);
    EXPECT_EQ(recent->child(1)->text(0), "file4.kpd");
    EXPECT_EQ(recent->child(4)->text(0), "file1.kpd");

    // New from its task; a recent file opens.
    m_doc->SetModifiedFlag(0);
    pane->RunTask(tasks->topLevelItem(1)->child(0));
    EXPECT_TRUE(m_doc->GetPathName().empty());
    pane->RunTask(recent->child(2));
    EXPECT_EQ(QFileInfo(QString::fromStdString(m_doc->GetPathName())).fileName(), "file3.kpd");
    // The calculator's task reaches its command.
    EXPECT_EQ(tasks->topLevelItem(2)->child(0)->data(0, Qt::UserRole).toUInt(), 5310u);
    EXPECT_EQ(tasks->topLevelItem(2)->child(1)->data(0, Qt::UserRole).toUInt(), 32943u);
    EXPECT_TRUE(pane->grab().save(QString::fromStdString((TestOutputDir() / "draftor_task_pane.png").string())));
}
