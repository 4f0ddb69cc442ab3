// The grading tools from the main window: the viewer by its action, the
// point tool through the tool table.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "apps/draftor/tests/draftorwindowworld.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "apps/draftor/widgets/cworkspacebar.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/model/values/kclipboard.h"
#include "core/model/values/kdata.h"
#include "core/widgets/view/kviewwidget.h"
#include "drafttools/grading/ktoolautomark.h"
#include "drafttools/grading/kmarkeditor.h"
#include "drafttools/grading/ktoollinemark.h"
#include "drafttools/grading/ktoolmodifymark.h"
#include "drafttools/grading/ktoolpointmarktype.h"
#include "frame/testing/ktoollayer.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmlinedata.h"
#include "pattern/grading/kmpointdata.h"

namespace {

class DraftorGradingTools : public DraftorWindowWorld {
protected:
    // The point tool current over the tool drawing's rectangle, graded by
    // points and selected, where a fresh view shows it.
    KToolPointMarkType* PointToolOnGradedRectangle(KPattern*& piece) {
        piece = KToolLayer::Build(*m_doc->GetLayer(), 7800, 6600).rectangle;
        piece->CreateAll(nullptr);
        piece->GetMarkData().SetMarkMethod(1);
        m_doc->GetLayer()->SetSelFrame(piece);
        m_view->GetToolCommands().SetCurrTool(KToolPointMarkType::kCommandId);
        return dynamic_cast<KToolPointMarkType*>(m_view->GetToolCommands().GetCurrTool());
    }
};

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
    KPattern* piece = nullptr;
    auto* tool = PointToolOnGradedRectangle(piece);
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

namespace {

// A grading tool over the rectangle of the tool drawing: its id, the
// piece's grading method, how a record is drawn with clicks and how many the
// piece has.
struct GradingCase {
    unsigned id;
    int method;
    void (*draw)(const std::function<void(double, double)>& click, double y);
    int (*count)(KPattern& piece);
};

// The document pane's cancelled piece table puts the layer back from its
// undo snapshot while the tool holds records of the replaced layer: the
// tool lets them go, so once the replaced layer is freed a draw and a click
// touch no freed record, and the tool goes on grading the pieces now in the
// layer.
template <class Tool>
void LetsGoOfAReplacedLayer(DraftorView& view, CMainFrame& window, KDocument& document, const GradingCase& c) {
    KToolLayer::Build(*document.GetLayer(), 7800, 6600);
    const auto piece = [&document, &c] {
        KPattern* rectangle = document.GetLayer()->GetAtPattern(0);
        rectangle->CreateAll(nullptr);
        rectangle->GetMarkData().SetMarkMethod(c.method);
        document.GetLayer()->SetSelFrame(rectangle);
        return rectangle;
    };
    piece();
    view.GetToolCommands().SetCurrTool(c.id);
    auto* tool = dynamic_cast<Tool*>(view.GetToolCommands().GetCurrTool());
    ASSERT_NE(tool, nullptr);
    QWidget* viewport = window.GetViewWidget()->viewport();
    const std::function<void(double, double)> click = [&](double x, double y) {
        const KPoint world(x, y);
        KDevicePoint device;
        view.ViewLPtoDP(&device, &world, 1);
        QTest::mouseMove(viewport, QPoint(device.x, device.y));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(device.x, device.y));
    };
    c.draw(click, 6700);
    tool->SelectAll();
    ASSERT_EQ(tool->Selection().size(), 1u);

    auto* pane = dynamic_cast<CWorkSpaceBar*>(window.FindPane(32774));
    ASSERT_NE(pane, nullptr);
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) { dialog.reject(); });
    pane->EditPieces();
    // The next edit's snapshot drops the redo list and with it the
    // replaced layer.
    KUndoManage::AddTail();
    viewport->repaint();
    EXPECT_TRUE(tool->Selection().empty());

    KPattern* now = piece();
    c.draw(click, 6780);
    viewport->repaint();
    EXPECT_EQ(c.count(*now), 2);
    tool->SelectAll();
    EXPECT_EQ(tool->Selection().size(), 2u);
    document.SetModifiedFlag(0);
}

}  // namespace

TEST_F(DraftorGradingTools, PointToolLetsGoOfAReplacedLayer) {
    LetsGoOfAReplacedLayer<KToolPointMarkType>(
        *m_view, *m_window, *m_doc,
        {KToolPointMarkType::kCommandId, 1,
         [](const std::function<void(double, double)>& click, double y) { click(y < 6750 ? 8200 : 8400, 6700); },
         [](KPattern& piece) { return piece.GetMarkData().GetMPointDataCount(); }});
}

TEST_F(DraftorGradingTools, LineToolLetsGoOfAReplacedLayer) {
    LetsGoOfAReplacedLayer<KToolLineMark>(
        *m_view, *m_window, *m_doc,
        {KToolLineMark::kCommandId, 2,
         [](const std::function<void(double, double)>& click, double y) {
             click(8220, y + 30);
             click(8320, y + 30);
         },
         [](KPattern& piece) { return piece.GetMarkData().GetMLineDataCount(); }});
}

// An editor refresh gives the view the keyboard focus back from wherever it
// was (here the document pane's tree): the window's select-all refreshes
// the editor of either grading tool.
TEST_F(DraftorGradingTools, AnEditorRefreshGivesTheViewTheFocusBack) {
    KPattern* piece = KToolLayer::Build(*m_doc->GetLayer(), 7800, 6600).rectangle;
    piece->CreateAll(nullptr);
    m_doc->GetLayer()->SetSelFrame(piece);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    ASSERT_NE(pane, nullptr);
    const struct {
        unsigned tool;
        int method;
    } cases[] = {{KToolPointMarkType::kCommandId, 1}, {KToolLineMark::kCommandId, 2}};
    for (const auto& c : cases) {
        piece->GetMarkData().SetMarkMethod(c.method);
        m_view->GetToolCommands().SetCurrTool(c.tool);
        pane->GetTree()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), pane->GetTree()) << c.tool;

        ASSERT_TRUE(m_window->RunCommand(DraftorBarTable::kSelectAll)) << c.tool;
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), m_window->GetViewWidget()) << c.tool;
    }
    m_view->GetToolCommands().SetCurrTool(KToolAutoMark::kCommandId);
}

// The main window may go before the view whose tool owns the grading
// editor windows, as at the program's end: each window is deleted once.
TEST_F(DraftorGradingTools, TheMainWindowClosesBeforeTheToolWithItsEditorsOpen) {
    DraftorUiService ui;
    ui.SetCursorWindow(m_window->GetViewWidget()->viewport());
    KPattern* piece = nullptr;
    auto* tool = PointToolOnGradedRectangle(piece);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(m_window->RunCommand(DraftorBarTable::kSelectAll));
    ASSERT_NE(tool->Editor().EditorWindow(), nullptr);
    ASSERT_TRUE(tool->Editor().EditorWindow()->IsShown());
    m_window.reset();
    m_view.reset();
}

// "点放码" picked with the mouse from the grading-method combo's list, in a
// 1366 by 768 window, takes as the keyboard's choice does.
TEST_F(DraftorGradingTools, AMousePickInTheGradingMethodComboTakes) {
    m_window->resize(1366, 768);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    auto* combo = m_window->FindToolBar(kGradingBar)->findChild<QComboBox*>(QStringLiteral("5304"));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    ASSERT_EQ(m_doc->GetLayer()->GetMarkMethod(), 0);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QRect item = list->visualRect(combo->model()->index(1, 0));
    ASSERT_EQ(combo->itemText(1), QStringLiteral("点放码"));
    QTest::mouseMove(list->viewport(), item.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(m_doc->GetLayer()->GetMarkMethod(), 1);
    EXPECT_NE(dynamic_cast<KToolAutoMark*>(m_view->GetToolCommands().GetCurrTool()), nullptr);
}
