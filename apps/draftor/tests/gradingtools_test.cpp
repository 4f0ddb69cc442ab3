// The grading tools from the main window: the viewer by its action, the
// point tool through the tool table.
#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "apps/draftor/tests/draftorwindowworld.h"
#include "apps/draftor/widgets/cworkspacebar.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/model/values/kclipboard.h"
#include "core/model/values/kdata.h"
#include "core/widgets/view/kviewwidget.h"
#include "drafttools/grading/ktoolautomark.h"
#include "drafttools/grading/ktoollinemark.h"
#include "drafttools/grading/ktoolmodifymark.h"
#include "drafttools/grading/ktoolpointmarktype.h"
#include "frame/testing/ktoollayer.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"

namespace {

class DraftorGradingTools : public DraftorWindowWorld {};

}  // namespace

// The viewer has its button; the point tool, without one, is in the tool
// table under its id.
TEST_F(DraftorGradingTools, TheGradingToolsCanBeMadeCurrent) {
    QAction* viewer = m_window->FindAction(KToolAutoMark::kCommandId);
    ASSERT_NE(viewer, nullptr);
    m_view->GetToolCommands().SetCurrTool(KToolPointMarkType::kCommandId);
    EXPECT_NE(dynamic_cast<KToolPointMarkType*>(m_view->GetToolCommands().GetCurrTool()), nullptr);
    viewer->trigger();
    EXPECT_NE(dynamic_cast<KToolAutoMark*>(m_view->GetToolCommands().GetCurrTool()), nullptr);
}

// Ctrl+C and Ctrl+V reach the point tool through the window's commands,
// although their buttons were disabled before the click that selected.
TEST_F(DraftorGradingTools, CopyAndPasteKeysReachThePointTool) {
    // The tool drawing where a fresh view shows it; its rectangle current and
    // graded by points.
    const KToolLayer layer = KToolLayer::Build(*m_doc->GetLayer(), 7800, 6600);
    KPattern* piece = layer.rectangle;
    piece->CreateAll(nullptr);
    piece->GetMarkData().SetMarkMethod(1);
    m_doc->GetLayer()->SetSelFrame(piece);
    m_view->GetToolCommands().SetCurrTool(KToolPointMarkType::kCommandId);
    auto* tool = dynamic_cast<KToolPointMarkType*>(m_view->GetToolCommands().GetCurrTool());
    ASSERT_NE(tool, nullptr);
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    const auto click = [&](double x, double y) {
        const KPoint world(x, y);
        KDevicePoint device;
        m_view->ViewLPtoDP(&device, &world, 1);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(device.x, device.y));
    };
    EXPECT_FALSE(m_window->FindAction(DraftorView::kCmdCopy)->isEnabled());

    click(8200, 6700);
    KMarkData& marks = piece->GetMarkData();
    ASSERT_EQ(marks.GetMPointDataCount(), 1);
    marks.GetAtMPointData(0)->GetDataX()->InitValue(5, 0);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    viewport->setFocus();
    QTest::keyClick(viewport, Qt::Key_C, Qt::ControlModifier);
    KClipBoard* clipboard = KGlobalData::GetClipBoard();
    ASSERT_NE(clipboard, nullptr);
    EXPECT_EQ(clipboard->GetFormat(), 1);
    EXPECT_FALSE(clipboard->IsEmpty());

    click(8400, 6700);  // a second record, both selected
    ASSERT_EQ(tool->Selection().size(), 2u);
    m_ui.QueuePointMarkCopy(0x00010001u);
    QTest::keyClick(viewport, Qt::Key_V, Qt::ControlModifier);
    const double copied = marks.GetAtMPointData(0)->GetDataX()->GetUserValue();
    EXPECT_NE(copied, 0);
    EXPECT_DOUBLE_EQ(marks.GetAtMPointData(1)->GetDataX()->GetUserValue(), copied);
    EXPECT_TRUE(m_doc->IsModified());
    m_doc->SetModifiedFlag(0);
}

// The grading type chosen in the combo, "放码" makes its tool current; the
// modification tool is in the table under its id.
TEST_F(DraftorGradingTools, GradeTypeThenGradeMakesItsToolCurrent) {
    KToolLayer::Build(*m_doc->GetLayer(), 7800, 6600);
    auto* combo = m_window->FindToolBar(32784)->findChild<QComboBox*>(QStringLiteral("5304"));
    ASSERT_NE(combo, nullptr);
    const struct {
        const char* type;
        unsigned tool;
    } cases[] = {{"线放码", KToolLineMark::kCommandId}, {"点放码", KToolPointMarkType::kCommandId}};
    KToolCommands& tools = m_view->GetToolCommands();
    for (const auto& c : cases) {
        const int index = combo->findText(QString::fromUtf8(c.type));
        ASSERT_GE(index, 0) << c.type;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        ASSERT_TRUE(m_window->RunCommand(DraftorView::kCmdGrade)) << c.type;
        EXPECT_EQ(tools.FindTool(tools.GetCurrTool())->GetID(), c.tool) << c.type;
    }
    tools.SetCurrTool(KToolModifyMark::kCommandId);
    EXPECT_NE(dynamic_cast<KToolModifyMark*>(tools.GetCurrTool()), nullptr);
    tools.SetCurrTool(KToolLineMark::kCommandId);
    m_doc->SetModifiedFlag(0);
}

// The document pane's cancelled piece table puts the layer back from its
// undo snapshot while the point tool holds a record of the replaced layer:
// the tool lets it go, so once the replaced layer is freed a draw and a
// click touch no freed record, and the tool goes on grading the pieces now
// in the layer.
TEST_F(DraftorGradingTools, PointToolLetsGoOfAReplacedLayer) {
    KToolLayer::Build(*m_doc->GetLayer(), 7800, 6600);
    const auto piece = [this](int i) {
        KPattern* each = m_doc->GetLayer()->GetAtPattern(i);
        each->CreateAll(nullptr);
        each->GetMarkData().SetMarkMethod(1);
        return each;
    };
    piece(1);
    m_doc->GetLayer()->SetSelFrame(piece(0));
    m_view->GetToolCommands().SetCurrTool(KToolPointMarkType::kCommandId);
    auto* tool = dynamic_cast<KToolPointMarkType*>(m_view->GetToolCommands().GetCurrTool());
    ASSERT_NE(tool, nullptr);
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    const auto click = [&](double x, double y) {
        const KPoint world(x, y);
        KDevicePoint device;
        m_view->ViewLPtoDP(&device, &world, 1);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(device.x, device.y));
    };
    click(8200, 6700);
    ASSERT_EQ(tool->Selection().size(), 1u);

    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    ASSERT_NE(pane, nullptr);
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) { dialog.reject(); });
    pane->EditPieces();
    // The next edit's snapshot drops the redo list and with it the
    // replaced layer.
    KUndoManage::AddTail();
    viewport->repaint();
    EXPECT_TRUE(tool->Selection().empty());

    KPattern* now = piece(0);
    m_doc->GetLayer()->SetSelFrame(now);
    click(8400, 6700);
    viewport->repaint();
    EXPECT_EQ(now->GetMarkData().GetMPointDataCount(), 2);
    EXPECT_EQ(tool->Selection().size(), 1u);
    m_doc->SetModifiedFlag(0);
}
