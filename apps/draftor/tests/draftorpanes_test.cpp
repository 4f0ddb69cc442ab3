#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QToolButton>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "apps/draftor/tests/outputfixture.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/cmeasurebar.h"
#include "apps/draftor/widgets/cmeasurelistctrl.h"
#include "apps/draftor/widgets/ctaskpane.h"
#include "apps/draftor/widgets/cstylebitmapbar.h"
#include "apps/draftor/widgets/cworkspacebar.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "apps/draftor/widgets/kgridedit.h"
#include "apps/draftor/widgets/kpatgridctrl.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/kscriptedfolderchooser.h"
#include "apps/draftor/undo/draftorundomanage.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include <QComboBox>
#include <QMenu>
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
    List();  // built before the measurements exist: from now on only commands refill it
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

namespace {
QStringList Children(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i) {
        texts << node->child(i)->text(0);
    }
    return texts;
}

QTreeWidgetItem* Find(QTreeWidget& tree, const QString& text, int index = 0) {
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return index < found.size() ? found[index] : nullptr;
}

// Whether what the window's backing store shows where the widget lies is
// what the widget draws.
bool OnScreen(QWidget& window, QWidget& widget) {
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect at(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return widget.isVisible() &&
           screen.copy(at) == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
}  // namespace

// A window whose hidden panes are built later takes the same room and looks
// the same at start as one whose panes were all built before it showed.
TEST_F(DraftorPanesTest, PanesBuiltLaterLeaveTheStartLayoutAsItWas) {
    // The window at start, then where each tab lies once picked (the tabs
    // behind are only kept at their least size off the window).
    const auto layout = [this] {
        QApplication::processEvents();
        const QImage start = m_window->screen()->grabWindow(m_window->winId()).toImage();
        std::vector<QRect> panes{m_window->FindPane(32774)->geometry()};
        for (const unsigned id : {32779u, 32775u, 32776u}) {
            m_window->FindPane(id)->raise();
            QTest::qWait(20);
            panes.push_back(m_window->FindPane(id)->geometry());
        }
        return std::pair(panes, start);
    };
    const auto later = layout();
    m_window.reset();
    m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
    dynamic_cast<CTaskPane&>(*m_window->FindPane(32779)).GetTasks();
    dynamic_cast<CMeasureBar&>(*m_window->FindPane(32775)).GetList();
    m_window->GetStylePane()->GetPictureWnd();
    m_window->resize(1000, 700);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    const auto atOnce = layout();
    EXPECT_EQ(later.first, atOnce.first);
    EXPECT_TRUE(later.second == atOnce.second);
}

// The panes behind 文档 are built the first time their tab is picked, from
// the window's and the document's state of that moment.
TEST_F(DraftorPanesTest, HiddenPanesBuildTheirContentsWhenFirstShown) {
    // The status bar takes its polished height in a second layout after the
    // window first shows (its lock panes ask for it).
    QApplication::processEvents();
    QApplication::processEvents();
    const auto contents = [this](unsigned id, const char* name) {
        return m_window->FindPane(id)->findChild<QWidget*>(QString::fromLatin1(name));
    };
    // Picks the pane's tab and lets the window show it.
    const auto pick = [&](unsigned id, const char* name) {
        m_window->FindPane(id)->raise();
        QTest::qWait(20);
        return contents(id, name);
    };
    ASSERT_NE(contents(32774, "2024"), nullptr);
    EXPECT_TRUE(OnScreen(*m_window, *contents(32774, "2024")));
    EXPECT_EQ(contents(32779, "tasks"), nullptr);
    EXPECT_EQ(contents(32775, "1"), nullptr);
    EXPECT_EQ(contents(32776, "1"), nullptr);

    // Before any of them is seen: two saved files, two measurements with the
    // measuring tool's command, a style picture inserted.
    for (int i = 0; i < 2; ++i) {
        m_doc->SetModifiedFlag(1);
        SaveAs("file" + std::to_string(i) + ".kpd");
    }
    AddMeasure("袖长", kDataLength, *Layer().GetSelFrame());
    AddMeasure("肩斜", kDataAngle, *Layer().GetSelFrame());
    KCommand::SendCommand(static_cast<KCommandEnum>(20));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(Path("style.png").string())));
    m_ui.QueuePath(Path("style.png").string());
    ASSERT_TRUE(m_window->RunCommand(32957));
    EXPECT_EQ(contents(32779, "tasks"), nullptr);
    EXPECT_EQ(contents(32775, "1"), nullptr);

    auto* tasks = dynamic_cast<QTreeWidget*>(pick(32779, "tasks"));
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->topLevelItemCount(), 3);
    EXPECT_EQ(Children(tasks->topLevelItem(0)), (QStringList{"更多文档...", "file1.kpd", "file0.kpd"}));
    EXPECT_EQ(Children(tasks->topLevelItem(1)), (QStringList{"新建文档", "打开文档", "保存文档"}));
    EXPECT_EQ(Children(tasks->topLevelItem(2)), (QStringList{"计算器", "估算用料"}));
    EXPECT_TRUE(OnScreen(*m_window, *tasks));
    EXPECT_EQ(contents(32775, "1"), nullptr);

    auto* list = dynamic_cast<QTableWidget*>(pick(32775, "1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 0)->text(), "袖长");
    EXPECT_EQ(list->item(1, 2)->text(), "角度");
    EXPECT_TRUE(OnScreen(*m_window, *list));

    QWidget* shown = pick(32776, "1");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    const QImage screen = m_window->screen()->grabWindow(m_window->winId()).toImage();
    EXPECT_EQ(screen.pixelColor(shown->mapTo(m_window.get(), shown->rect().center())), QColor(Qt::red));
}


TEST_F(DraftorPanesTest, DocumentTreeListsAndActsOnNodes) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    ASSERT_NE(pane, nullptr);
    KLayer& layer = Layer();
    while (layer.GetPatternGroupCount() > 0) {
        layer.RemoveAtPatternGroup(0);
    }
    for (const char* name : {"面料", "里料"}) {
        auto group = std::make_unique<KPatternGroup>();
        group->SetName(name);
        layer.AddPatternGroup(std::move(group));
    }
    KPattern* front = AddPiece({"前片", 8300, 6700}, 0);
    front->GetPatternInfo().SetPatCount(2);
    layer.GetAtPatternGroup(1)->AddPattern(front);
    KPattern* hidden = AddPiece({"袖", 8500, 6700}, 0);
    hidden->SetVisible(0);
    AddPiece({"领", 8700, 6700}, -1);
    layer.SetName(std::string());
    pane->FillTree(false);
    QTreeWidget& tree = *pane->GetTree();
    EXPECT_EQ(tree.objectName(), "2024");

    // The root, its three categories, a piece in two groups as name(count),
    // the hidden piece only in the trash.
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "款式");
    EXPECT_EQ(Children(root), (QStringList{"结构图", "裁片组", "垃圾桶"}));
    QTreeWidgetItem* groups = root->child(1);
    EXPECT_EQ(Children(groups), (QStringList{"轮廓", "面料", "里料"}));
    EXPECT_EQ(Children(groups->child(0)), (QStringList{"领"}));
    EXPECT_EQ(Children(groups->child(1)), (QStringList{"前片(2)"}));
    EXPECT_EQ(Children(groups->child(2)), (QStringList{"前片(2)"}));
    EXPECT_EQ(Children(root->child(2)), (QStringList{"袖"}));
    EXPECT_EQ(pane->GetNodeKind(root->child(2)->child(0)), CWorkSpaceBar::kPiece);
    EXPECT_EQ(pane->GetNodeTarget(root->child(2)->child(0)), hidden);

    // The trash keeps its state across rebuilds.
    root->child(2)->setExpanded(true);
    KCommand::SendCommand(static_cast<KCommandEnum>(8));
    EXPECT_TRUE(tree.topLevelItem(0)->child(2)->isExpanded());
    tree.topLevelItem(0)->child(2)->setExpanded(false);
    KCommand::SendCommand(static_cast<KCommandEnum>(8));
    EXPECT_FALSE(tree.topLevelItem(0)->child(2)->isExpanded());

    // The icon of a hidden piece shows it again under its group and makes
    // it current.
    pane->OnTreeDblClk(Find(tree, "袖"), true);
    EXPECT_EQ(hidden->GetVisible(), 1);
    EXPECT_EQ(Children(tree.topLevelItem(0)->child(1)->child(1)), (QStringList{"前片(2)", "袖(2)"}));
    EXPECT_EQ(layer.GetSelFrame(), hidden);

    // A click on a frame node: the frame current in view state 1.
    pane->OnTreeClick(tree.topLevelItem(0)->child(0)->child(0));
    EXPECT_EQ(layer.GetSelFrame(), layer.GetAtFrame(0));
    EXPECT_EQ(KFrame::GetViewState(), kViewDesign);

    // New: per node kind; a piece asks nothing.
    int frameAsks = 0;
    int groupAsks = 0;
    pane->SetNodeDialogs({nullptr,
                          [&](KFrame& frame) {
                              ++frameAsks;
                              frame.SetName("新结构图");
                              return true;
                          },
                          [&](KPatternGroup& group) {
                              ++groupAsks;
                              EXPECT_EQ(group.GetColor(), static_cast<long>(KRgb(192, 255, 255)));
                              group.SetName("新组");
                              return true;
                          }});
    tree.setCurrentItem(Find(tree, "领"));
    pane->OnNewNode();
    EXPECT_EQ(frameAsks + groupAsks, 0);
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    pane->OnNewNode();
    EXPECT_EQ(frameAsks, 1);
    EXPECT_EQ(layer.GetFrameCount(), 2);
    EXPECT_EQ(layer.GetSelFrame()->GetName(), "新结构图");
    tree.setCurrentItem(Find(tree, "里料"));
    pane->OnNewNode();
    EXPECT_EQ(groupAsks, 1);
    ASSERT_EQ(layer.GetPatternGroupCount(), 3);
    EXPECT_EQ(Children(tree.topLevelItem(0)->child(1)).last(), "新组");

    // Deleting a group keeps its pieces: 前片 still under 里料, 袖 now under 轮廓.
    tree.setCurrentItem(Find(tree, "面料"));
    pane->OnDeleteNode();
    EXPECT_EQ(layer.GetPatternGroupCount(), 2);
    EXPECT_EQ(Children(tree.topLevelItem(0)->child(1)->child(0)), (QStringList{"袖", "领"}));
    EXPECT_TRUE(pane->grab().save(QString::fromStdString((TestOutputDir() / "draftor_document_pane.png").string())));

    // The pane's own commands leave its tree alone.
    QTreeWidgetItem* before = tree.topLevelItem(0);
    m_window->PassCommandToPanes(KCommand(static_cast<KCommandEnum>(14), pane));
    EXPECT_EQ(tree.topLevelItem(0), before);
}

TEST_F(DraftorPanesTest, CancelledPieceTableLeavesTheLayerAsSaved) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    AddPiece({"前片", 8300, 6700}, -1);
    const std::string before = SaveAs("before.kpd");
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        auto* pieces = dialog.findChild<KPATGridCtrl*>(QStringLiteral("4"));
        pieces->GetEdit()->setText(QStringLiteral("改名"));
        auto* groups = dialog.findChild<KPATGridCtrl*>(QStringLiteral("3"));
        const KDeviceRect cell = groups->Model().GetCellRect(0, 2);
        QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {},
                           QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        dialog.reject();
    });
    pane->EditPieces();
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"裁片编辑"}));
    EXPECT_EQ(SaveAs("after.kpd"), before);
}

namespace {
// A point that counts the property changes it is told of and refuses none.
class PropertyProbe : public KPoint {
public:
    int PropertyChanged(int group, int item, int choice) override {
        changes.push_back({group, item, choice});
        return accept;
    }
    struct Change {
        int group, item, choice;
    };
    std::vector<Change> changes;
    int accept = 1;
};

struct PropertyEntry {
    int kind;
    const char* name;
    const char* value;
};

// The property table emptied and given one group "组" of the probe with the
// entries, which the pane's list then shows.
void ShowPropertyGroup(CWorkSpaceBar& pane, PropertyProbe& probe, std::span<const PropertyEntry> entries) {
    KPropertyTable& table = *KGlobalData::GetSysPropertyTable();
    table.Empty();
    auto group = std::make_unique<KPropertyGroup>();
    group->SetPropertyGroupName("组");
    group->SetSource(static_cast<KObject*>(&probe));
    for (const PropertyEntry& e : entries) {
        auto property = std::make_unique<KProperty>();
        property->SetKind(e.kind);
        property->SetName(e.name);
        property->SetValue(e.value);
        group->AddPoperty(std::move(property));
    }
    table.AddPropertyGroup(std::move(group));
    pane.FillPropertyList();
}
}  // namespace

TEST_F(DraftorPanesTest, PropertyListShowsGroupsAndFormulasAndWritesChanges) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    KPropertyTable& table = *KGlobalData::GetSysPropertyTable();
    table.Empty();
    PropertyProbe probe;
    // 21 groups with one entry each, and an empty one the list skips.
    for (int g = 0; g < 22; ++g) {
        auto group = std::make_unique<KPropertyGroup>();
        group->SetPropertyGroupName("组" + std::to_string(g));
        group->SetSource(static_cast<KObject*>(&probe));
        if (g != 1) {
            auto property = std::make_unique<KProperty>();
            property->SetKind(g == 0 ? 0 : 2);
            property->SetName("项" + std::to_string(g));
            property->SetValue(g == 0 ? "甲" : std::to_string(g));
            property->AddItem("甲");
            property->AddItem("乙");
            group->AddPoperty(std::move(property));
        }
        table.AddPropertyGroup(std::move(group));
    }
    pane->FillPropertyList();
    QTreeWidget& list = *pane->GetPropertyList();
    ASSERT_EQ(list.topLevelItemCount(), 20);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "组0");
    EXPECT_EQ(list.topLevelItem(1)->text(0), "组2");

    // A choice in the drop-down: one snapshot, the owner told its position.
    auto* undo = dynamic_cast<DraftorUndoManage*>(KGlobalData::GetUndoManage());
    const int snapshots = undo->GetUndoCount();
    auto* options = qobject_cast<QComboBox*>(list.itemWidget(list.topLevelItem(0)->child(0), 1));
    ASSERT_NE(options, nullptr);
    options->setCurrentIndex(1);
    emit options->activated(1);
    ASSERT_EQ(probe.changes.size(), 1u);
    EXPECT_EQ(probe.changes[0].group, 0);
    EXPECT_EQ(probe.changes[0].choice, 1);
    EXPECT_EQ(table.GetAtPropertyGroup(0)->GetAtPoperty(0)->GetValue(), "乙");
    EXPECT_EQ(undo->GetUndoCount(), snapshots + 1);

    // The formula list: every kind-2 entry under one group.
    pane->OnShowFormulas();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "公式列表");
    EXPECT_EQ(list.topLevelItem(0)->childCount(), 20);
    list.topLevelItem(0)->child(2)->setText(1, QStringLiteral("99"));
    EXPECT_EQ(table.GetAtPropertyGroup(4)->GetAtPoperty(0)->GetValue(), "99");
    EXPECT_EQ(probe.changes.back().group, 4);
    EXPECT_EQ(probe.changes.back().choice, 0);
    pane->OnShowGroups();
    EXPECT_EQ(list.topLevelItemCount(), 20);
    table.Empty();
}

// Colour, file and folder entries carry a picker beside their value: each
// choice is one change of the value (one snapshot, the owner told); a
// In a 1366 by 768 window the pane keeps its default width, and the button
// of every formula and picker entry shows whole inside the property list, on
// screen; name and value keep room of their own.
TEST_F(DraftorPanesTest, PropertyButtonsShowWholeInTheDefaultPaneAt1366) {
    m_window->resize(1366, 768);
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    PropertyProbe probe;
    const PropertyEntry entries[] = {{2, "横向长度", "25"}, {3, "颜色", "255"}, {5, "文件", "/old/a.txt"}};
    ShowPropertyGroup(*pane, probe, entries);
    QApplication::processEvents();
    QTreeWidget& list = *pane->GetPropertyList();
    ASSERT_TRUE(list.isVisible());
    const QRect shown = list.viewport()->rect();
    QTreeWidgetItem* node = list.topLevelItem(0);
    ASSERT_EQ(node->childCount(), 3);
    for (int i = 0; i < node->childCount(); ++i) {
        auto* button = qobject_cast<QToolButton*>(list.itemWidget(node->child(i), 2));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_TRUE(button->isVisible()) << i;
        const QRect at(button->mapTo(list.viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(shown.contains(at)) << i << ": " << at.left() << ".." << at.right() << " in 0.." << shown.right();
        EXPECT_GE(list.header()->sectionSize(1), 40) << i;
    }
    EXPECT_TRUE(OnScreen(*m_window, list));
    KGlobalData::GetSysPropertyTable()->Empty();
}

// cancelled choice changes nothing.
TEST_F(DraftorPanesTest, PropertyPickersChooseColoursFilesAndFolders) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    KPropertyTable& table = *KGlobalData::GetSysPropertyTable();
    PropertyProbe probe;
    const PropertyEntry entries[] = {{3, "颜色", "255"}, {5, "文件", "/old/a.txt"}, {6, "文件夹", "/old"}};
    ShowPropertyGroup(*pane, probe, entries);
    QTreeWidget& list = *pane->GetPropertyList();
    QTreeWidgetItem* node = list.topLevelItem(0);
    ASSERT_EQ(node->childCount(), 3);
    const auto picker = [&](int i) { return qobject_cast<QToolButton*>(list.itemWidget(node->child(i), 2)); };
    const auto value = [&](int i) { return table.GetAtPropertyGroup(0)->GetAtPoperty(i)->GetValue(); };
    auto* undo = dynamic_cast<DraftorUndoManage*>(KGlobalData::GetUndoManage());
    const int snapshots = undo->GetUndoCount();

    // Colour: the automatic colour is the button face, then the grid of the
    // standard colours; other colours come from the colour dialog.
    ASSERT_NE(picker(0), nullptr);
    QMenu* menu = picker(0)->menu();
    const QList<QAction*> all = menu->actions();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[1]->objectName(), "palette");
    const QList<QAction*> colours = {all[0], all[2]};
    EXPECT_EQ(colours[0]->text(), "缺省颜色");
    EXPECT_EQ(colours[1]->text(), "其他颜色...");
    // The grid drops down with the menu, the standard colours on it.
    menu->popup(picker(0)->mapToGlobal(QPoint(0, picker(0)->height())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    auto* grid = menu->findChild<QWidget*>(QStringLiteral("palette"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    auto* blue = grid->findChild<QToolButton*>(QStringLiteral("13"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->toolTip(), "Blue");
    EXPECT_EQ(grid->findChildren<QToolButton*>().size(), 40);
    const QImage swatch = blue->grab().toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(0, 0, 255));
    QTest::mouseClick(blue, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(value(0), std::to_string(KRgb(0, 0, 255)));
    colours[0]->trigger();
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(value(0), std::to_string(KRgb(face.red(), face.green(), face.blue())));
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(1, 2, 3));
        dialog.accept();
    });
    colours[1]->trigger();
    EXPECT_EQ(value(0), std::to_string(KRgb(1, 2, 3)));
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"颜色"}));
    runner.QueueResult(QDialog::Rejected);
    colours[1]->trigger();
    EXPECT_EQ(value(0), std::to_string(KRgb(1, 2, 3)));

    // File and folder through the choosers, starting where the value points.
    KScriptedFileChooser files;
    KScriptedFolderChooser folders;
    ASSERT_NE(picker(1), nullptr);
    files.QueuePath("/new/b.dat");
    picker(1)->click();
    EXPECT_EQ(value(1), "/new/b.dat");
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests()[0].filter, CWorkSpaceBar::kAllFilesFilter);
    EXPECT_EQ(files.Requests()[0].startFolder, "/old");
    EXPECT_EQ(files.Requests()[0].title, CWorkSpaceBar::kFileChooserTitle);
    files.QueueCancel();
    picker(1)->click();
    EXPECT_EQ(value(1), "/new/b.dat");
    ASSERT_NE(picker(2), nullptr);
    folders.QueueFolder("/elsewhere");
    picker(2)->click();
    EXPECT_EQ(value(2), "/elsewhere");
    ASSERT_EQ(folders.Requests().size(), 1u);
    EXPECT_EQ(folders.Requests()[0].title, "文件夹");
    EXPECT_EQ(folders.Requests()[0].startFolder, "/old");

    EXPECT_EQ(probe.changes.size(), 5u);
    EXPECT_EQ(undo->GetUndoCount(), snapshots + 5);
    EXPECT_TRUE(pane->grab().save(QString::fromStdString((TestOutputDir() / "draftor_property_pickers.png").string())));
    table.Empty();
}

// The program's service installs its file chooser: the file entry's button
// opens the file dialog, captioned "选择文件", in the value's folder.
TEST_F(DraftorPanesTest, TheFileButtonOpensTheProgramsFileDialog) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    KPropertyTable& table = *KGlobalData::GetSysPropertyTable();
    table.Empty();
    PropertyProbe probe;
    const std::filesystem::path folder = TestOutputDir() / "property_file";
    std::filesystem::create_directories(folder);
    auto group = std::make_unique<KPropertyGroup>();
    group->SetPropertyGroupName("组");
    group->SetSource(static_cast<KObject*>(&probe));
    auto property = std::make_unique<KProperty>();
    property->SetKind(CWorkSpaceBar::kFileProperty);
    property->SetName("文件");
    property->SetValue((folder / "a.txt").string());
    group->AddPoperty(std::move(property));
    table.AddPropertyGroup(std::move(group));
    pane->FillPropertyList();
    QTreeWidget& list = *pane->GetPropertyList();
    auto* picker = qobject_cast<QToolButton*>(list.itemWidget(list.topLevelItem(0)->child(0), 2));
    ASSERT_NE(picker, nullptr);

    DraftorUiService ui;
    KScriptedDialogRunner runner;
    std::filesystem::path shownFolder;
    runner.Queue([&](QDialog& shown) {
        shownFolder = static_cast<QFileDialog&>(shown).directory().absolutePath().toStdString();
        shown.reject();
    });
    picker->click();
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"选择文件"}));
    EXPECT_EQ(std::filesystem::weakly_canonical(shownFolder), std::filesystem::weakly_canonical(folder));
    EXPECT_EQ(table.GetAtPropertyGroup(0)->GetAtPoperty(0)->GetValue(), (folder / "a.txt").string());
    EXPECT_TRUE(probe.changes.empty());
    table.Empty();
}

TEST_F(DraftorPanesTest, TreeContextMenusCopyPieces) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    KLayer& layer = Layer();
    while (layer.GetPatternGroupCount() > 0) {
        layer.RemoveAtPatternGroup(0);
    }
    auto group = std::make_unique<KPatternGroup>();
    group->SetName("面料");
    layer.AddPatternGroup(std::move(group));
    AddPiece({"前片", 8300, 6700}, 0);
    AddPiece({"后片", 8500, 6700}, 0);
    pane->FillTree(false);
    QTreeWidget& tree = *pane->GetTree();

    // A frame node has no menu; a piece 212, a group 211.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    EXPECT_EQ(pane->MakeContextMenu(), nullptr);
    tree.setCurrentItem(Find(tree, "前片(2)"));
    std::unique_ptr<QMenu> pieceMenu(pane->MakeContextMenu());
    ASSERT_NE(pieceMenu, nullptr);
    EXPECT_EQ(pieceMenu->objectName(), "212");
    EXPECT_EQ(pieceMenu->actions().front()->objectName(), "32989");

    const int before = layer.GetPatternCount();
    m_ui.QueueChoice(0);
    ASSERT_TRUE(m_window->RunCommand(32989));
    EXPECT_EQ(layer.GetPatternCount(), before + 1);
    EXPECT_TRUE(m_doc->IsModified());

    tree.setCurrentItem(Find(tree, "面料"));
    std::unique_ptr<QMenu> groupMenu(pane->MakeContextMenu());
    ASSERT_NE(groupMenu, nullptr);
    EXPECT_EQ(groupMenu->objectName(), "211");
    // Every piece of the group, the first copy included when it joined it.
    const int inGroup = layer.GetAtPatternGroup(0)->GetPatternCount();
    m_ui.QueueChoice(0);
    ASSERT_TRUE(m_window->RunCommand(32988));
    EXPECT_EQ(layer.GetPatternCount(), before + 1 + inGroup);
}
