// The real main window under the offscreen platform, driven by command ids.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLabel>
#include <QTimer>
#include <QImage>
#include <QSettings>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QEnterEvent>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/testing/kcustomizedriver.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/testing/kaltdrag.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedlockstate.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/ktoolbarpainter.h"

namespace {
QStringList Ids(const QList<QAction*>& actions) {
    QStringList ids;
    for (const QAction* action : actions) {
        ids << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    }
    return ids;
}
}  // namespace

// Fixture that builds the application object, its document and the main window in that order and
// shows the window at 900 by 600, so each test starts from a fresh window on an empty new
// document.
class TraceboardMainWindow : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // When the base fixture has skipped the test, nothing is created, and TearDown then only
        // resets null pointers.
        if (IsSkipped()) return;
        // Recent files go to a settings file of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.Path().string()));
        // The document is built from the application's base document and the window takes the
        // document by reference, so this order of construction is required.
        m_process = std::make_unique<CHXRInputManagerApp>();
        m_document = std::make_unique<CHXRInputManagerDoc>(m_process->GetBaseDoc());
        m_window = std::make_unique<CMainFrame>(*m_document);
        m_document->OnNewDocument();
        m_window->resize(900, 600);
        m_window->show();
        // Grabs, key clicks and mapToGlobal below need a mapped window, so SetUp stops here if the
        // window never gets exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Resets in the reverse order of construction, so the window goes before the document it
    // refers to and the document before the application it came from.
    void TearDown() override {
        m_window.reset();
        m_document.reset();
        m_process.reset();
    }
    // Menu of the index-th entry of the menu bar; the index is not checked and must be below the
    // number of top-level menus, four in these tests.
    QMenu* Menu(int index) const { return m_window->menuBar()->actions()[index]->menu(); }

    // Per-test folder that holds the settings file, so recent files and the saved bar layout of
    // one test never reach another, along with the files the tests save.
    KTraceFolder m_folder{"traceboard-window"};
    // Prompt that answers with queued answers and records every question asked, so tests can count
    // questions without a real dialog.
    KRecordingPrompt m_prompt;
    std::unique_ptr<CHXRInputManagerApp> m_process;
    std::unique_ptr<CHXRInputManagerDoc> m_document;
    std::unique_ptr<CMainFrame> m_window;
};

// Besides the title check, the window's picture is written to the test output folder so the layout
// can be looked at after a run.
TEST_F(TraceboardMainWindow, OpensAndLeavesAPicture) {
    EXPECT_TRUE(m_window->windowTitle().endsWith(QString::fromUtf8("数字化仪输入系统")));
    const QImage shot = m_window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(
        QString::fromStdString((TestOutputDir() / "traceboard_main_window.png").string())));
}

// Every menu and the main toolbar are compared as full lists of ids, so any added, dropped or
// reordered command fails here.
TEST_F(TraceboardMainWindow, MenusAndToolbarHoldTheirCommandsInOrder) {
    QMenuBar* bar = m_window->menuBar();
    EXPECT_EQ(bar->objectName(), "59398");
    EXPECT_EQ(bar->windowTitle(), QString::fromUtf8("菜单"));
    QStringList titles;
    for (const QAction* action : bar->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({QString::fromUtf8("文件(&F)"), QString::fromUtf8("查看(&V)"),
                                   QString::fromUtf8("工具"), QString::fromUtf8("帮助(&H)")}));
    // The file menu is checked in three slices: nine leading entries, four entries at positions 9
    // to 12, and the tail from 13 on, a separator and one id.
    const QStringList file = Ids(Menu(0)->actions());
    EXPECT_EQ(file.mid(0, 9), QStringList({"57600", "57601", "57603", "57604", "32811", "|",
                                           "32781", "32771", "|"}));
    EXPECT_EQ(file.mid(9, 4), QStringList({"57616", "57617", "57618", "57619"}));
    EXPECT_EQ(file.mid(13), QStringList({"|", "57665"}));
    EXPECT_EQ(Ids(Menu(1)->actions()), QStringList({"59392", "59393", "32791"}));
    EXPECT_EQ(Ids(Menu(2)->actions()),
              QStringList({"32772", "32773", "32776", "32778", "32779", "32780", "32775"}));
    EXPECT_EQ(Ids(Menu(3)->actions()), QStringList({"57664"}));

    QToolBar* toolBar = m_window->GetToolBar();
    EXPECT_EQ(toolBar->objectName(), "59392");
    EXPECT_EQ(toolBar->windowTitle(), QString::fromUtf8("主工具条"));
    EXPECT_EQ(Ids(toolBar->actions()),
              QStringList({"57600", "57601", "57603", "32779", "32780", "|", "32772", "32773",
                           "32776", "32775", "|", "32777"}));

    // The texts as written, the key after a tab going to the shortcut.
    EXPECT_EQ(m_window->FindAction(57600)->text(), QString::fromUtf8("新建(&N)"));
    EXPECT_EQ(m_window->FindAction(57600)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(m_window->FindAction(57664)->text(), QString::fromUtf8("关于数字化仪(&A)..."));

    // Commands without a handler in the shell stay disabled, and so do the
    // toggles of user toolbars that do not exist.
    for (unsigned id : {32771u, 32793u, 32802u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m_window->RunCommand(id));
    }
    // The bars' menu starts at 32791 and ends at 32802, twelve entries in all.
    const QStringList dummy = Ids(m_window->GetBarMenu()->actions());
    EXPECT_EQ(m_window->GetBarMenu()->title(), "DUMMY");
    ASSERT_EQ(dummy.size(), 12);
    EXPECT_EQ(dummy.first(), "32791");
    EXPECT_EQ(dummy.last(), "32802");
}

// The toggle's checked state must follow the pane both ways: hidden gives unchecked, shown again
// gives checked.
TEST_F(TraceboardMainWindow, PaneTogglesAndIsCheckedWhileShown) {
    QDockWidget* pane = m_window->GetPiecePane();
    EXPECT_EQ(pane->windowTitle(), QString::fromUtf8("裁片中心"));
    EXPECT_EQ(m_window->dockWidgetArea(pane), Qt::LeftDockWidgetArea);
    QAction* toggle = m_window->FindAction(CMainFrame::kCmdPiecePane);
    EXPECT_TRUE(toggle->isChecked());
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdPiecePane));
    EXPECT_TRUE(pane->isHidden());
    EXPECT_FALSE(toggle->isChecked());
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdPiecePane));
    EXPECT_FALSE(pane->isHidden());
    EXPECT_TRUE(toggle->isChecked());

    // The toolbar and status bar toggles are checked the same way, each run once from the shown
    // state.
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdToolBar));
    EXPECT_TRUE(m_window->GetToolBar()->isHidden());
    EXPECT_FALSE(m_window->FindAction(CMainFrame::kCmdToolBar)->isChecked());
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdStatusBar));
    EXPECT_TRUE(m_window->statusBar()->isHidden());
}

// 裁片中心 dragged off its dock by the caption floats as a pane of its own
// size, not as high as the window, wholly inside the screen.
TEST_F(TraceboardMainWindow, ThePiecePaneDraggedOffFloatsAtItsOwnSizeInsideTheScreen) {
    QDockWidget* pane = m_window->GetPiecePane();
    // Without animation the dock moves at once, so isFloating is already true when the drag
    // returns.
    m_window->setAnimated(false);
    // The docked pane must be taller than 300, so a floating size of 200 high proves it did not
    // keep the docked height.
    ASSERT_GT(pane->height(), 300);
    const QWidget* view = m_window->centralWidget();
    // The drop point is the centre of the central widget, away from every dock area, so the pane
    // cannot dock again.
    DragPaneCaption(*pane, 20, view->mapToGlobal(view->rect().center()));
    ASSERT_TRUE(pane->isFloating());
    // expandedTo keeps the larger value on each side: with a minimum size of 250 by 150 the
    // expected size is 250 by 200.
    EXPECT_EQ(pane->size(), QSize(200, 200).expandedTo(pane->minimumSize()));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(pane->frameGeometry()));
}

TEST_F(TraceboardMainWindow, KeysReachTheViewFirstOnlyWhenItExists) {
    // Without a view the keys go their normal way: Ctrl+Z is the undo that
    // does nothing, Ctrl+N the new command.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Left);
    // Records each key the view handler receives; returning true tells the window the view took
    // the key.
    std::vector<int> seen;
    m_window->SetViewKeyHandler([&](int key) {
        seen.push_back(key);
        return true;
    });
    QTest::keyClick(m_window.get(), Qt::Key_Left);
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QTest::keyClick(m_window.get(), Qt::Key_A);
    // Key_A was pressed but never reached the handler, so only some keys are offered to the view
    // first.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Left, Qt::Key_F6}));

    // A piece makes the document non-empty, so Ctrl+N has something to ask about even with the
    // view handler in place.
    m_document->GetLayer().Add(kdsample::FullPiece());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::No);
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    // One question was asked, and the answer No still let the new document go ahead, emptying the
    // layer and leaving undo enabled.
    EXPECT_EQ(m_prompt.Questions().size(), 1u);
    EXPECT_EQ(m_document->GetLayer().GetCount(), 0);
    EXPECT_TRUE(m_window->FindAction(CMainFrame::kCmdUndo)->isEnabled());
}

TEST_F(TraceboardMainWindow, OpenedFilesJoinTheRecentListAndDamagedOnesDoNot) {
    KDLayer layer;
    layer.Add(kdsample::FullPiece());
    const std::filesystem::path good = m_folder.Path() / "piece.dig";
    // SaveFile returns 1 here when the single piece is written.
    ASSERT_EQ(layer.SaveFile(good), 1);
    const std::filesystem::path bad = m_folder.Path() / "bad.dig";
    // A plain text file with the digitizer extension, which the open must refuse.
    std::ofstream(bad) << "not a digitizer file";

    // A failed open must leave the recent list untouched, so it is still empty.
    EXPECT_FALSE(m_window->OpenFile(QString::fromStdString(bad.string())));
    EXPECT_TRUE(m_window->GetRecentFiles().isEmpty());
    EXPECT_TRUE(m_window->OpenFile(QString::fromStdString(good.string())));
    // The good file becomes the only recent entry, the title starts with its file name and the
    // first recent command is enabled.
    EXPECT_EQ(m_window->GetRecentFiles(), QStringList({QString::fromStdString(good.string())}));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("piece.dig")));
    EXPECT_TRUE(m_window->FindAction(CMainFrame::kCmdFirstRecent)->isEnabled());

    // Closing an unchanged document asks nothing.
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_prompt.Questions().empty());
}

TEST_F(TraceboardMainWindow, AboutShowsTheProgramLineAndCloses) {
    // Filled by the timer callback while RunCommand is blocked in the modal dialog, then checked
    // after it returns.
    QString caption;
    QString line;
    // Polls until the modal dialog shows, so a slow start cannot leave it open.
    QTimer poll;
    // Runs every 10 ms inside the dialog's own event loop; until a modal dialog is active it does
    // nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before accepting, so the callback reads and closes only one dialog.
        poll.stop();
        caption = dialog->windowTitle();
        // Only the first QLabel found in the dialog is read; with no label the line stays empty
        // and the check below fails.
        if (auto* label = dialog->findChild<QLabel*>()) line = label->text();
        EXPECT_EQ(dialog->objectName(), "100");
        dialog->accept();
    });
    poll.start(10);
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdAbout));
    EXPECT_EQ(caption, QString::fromUtf8("关于数字化仪输入"));
    EXPECT_EQ(line, QString::fromUtf8("数字化仪输入系统1.0 版"));
}

// Customising as the user does it, through the dialog's controls: a new
// user toolbar gets a command of the "工具" menu, and after a restart the
// bar, its button and its toggle in the "DUMMY" menu are back.
TEST_F(TraceboardMainWindow, UserToolbarMadeInTheDialogSurvivesARestart) {
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdCustomize));
    // The dialog is a child of the window with object name "32792" and stays modeless, so the
    // window keeps working while it is open.
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32792"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    // The categories are the four menus followed by the main toolbar.
    EXPECT_EQ(KCustomizeDriver::Texts(*KCustomizeDriver::List(*dialog, "Categories")),
              QStringList({QString::fromUtf8("文件"), QString::fromUtf8("查看"), QString::fromUtf8("工具"),
                           QString::fromUtf8("帮助"), QString::fromUtf8("主工具条")}));
    // The driver works the dialog's controls to make a new bar with the given name and add a
    // command of the given category to it; the bar gets id 32793 with the single button 32778.
    ASSERT_TRUE(KCustomizeDriver::AddToNewBar(*dialog, QString::fromUtf8("描图"), QString::fromUtf8("工具"),
                                              QString::fromUtf8("矫正")));
    EXPECT_EQ(m_window->GetToolBars().GetButtons(32793), std::vector<unsigned>{32778});
    // Run twice so the bar is hidden and then shown again, leaving it visible when the layout is
    // kept.
    EXPECT_TRUE(m_window->RunCommand(32793));  // the toggle hides the bar
    EXPECT_TRUE(m_window->GetToolBars().Find(32793)->isHidden());
    EXPECT_TRUE(m_window->RunCommand(32793));
    dialog->close();

    // Closing keeps the layout; the new window on the same document is never shown, yet it already
    // holds the bar from the saved settings.
    ASSERT_TRUE(m_window->close());
    m_window = std::make_unique<CMainFrame>(*m_document);
    auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("32793"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QString::fromUtf8("描图"));
    EXPECT_EQ(Ids(bar->actions()), QStringList({"32778"}));
    // UpdateActions is run before reading the toggles, whose visibility and text are then checked.
    m_window->UpdateActions();
    QAction* toggle = m_window->FindAction(32793);
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_EQ(toggle->text(), QString::fromUtf8("描图"));
    // No second user bar exists, so the toggle 32794 stays hidden.
    EXPECT_FALSE(m_window->FindAction(32794)->isVisible());
}

// Alt and a drag move the main toolbar's buttons, within it and onto a user
// toolbar; the menu bar docks on the right; a restart keeps both.
TEST_F(TraceboardMainWindow, AltDragMovesButtonsAndTheMenuBarDocksAndARestartKeepsBoth) {
    KToolBarSet& bars = m_window->GetToolBars();
    // NewUserBar returns 0 when it makes no bar, hence the assertion.
    const unsigned user = bars.NewUserBar(QString::fromUtf8("描图"));
    ASSERT_NE(user, 0u);
    // Lets the new bar get laid out so its rectangle and mapToGlobal give a real position.
    QApplication::processEvents();
    QToolBar* main = m_window->GetToolBar();
    QToolBar* userBar = bars.Find(user);
    // Dropping 32772 on the user bar's centre moves it off the main toolbar: it leaves the main
    // list and becomes the user bar's only button.
    AltDrag(*main->widgetForAction(m_window->FindAction(32772)), userBar->mapToGlobal(userBar->rect().center()));
    QApplication::processEvents();
    QWidget* first = main->widgetForAction(m_window->FindAction(57600));
    // Dropping 57603 one pixel from the left edge of 57600's button puts it before that button:
    // {"57600","57601","57603",...} becomes {"57603","57600","57601",...}.
    AltDrag(*main->widgetForAction(m_window->FindAction(57603)), first->mapToGlobal(QPoint(1, first->height() / 2)));
    QApplication::processEvents();
    const QStringList moved{"57603", "57600", "57601", "32779", "32780", "|", "32773", "32776", "32775", "|", "32777"};
    EXPECT_EQ(Ids(main->actions()), moved);
    EXPECT_EQ(bars.GetButtons(user), std::vector<unsigned>{32772});
    // A press without Alt still runs the command.
    QTest::mouseClick(main->widgetForAction(m_window->FindAction(32780)), Qt::LeftButton);
    EXPECT_EQ(Ids(main->actions()), moved);

    KMenuBarHost* host = m_window->GetMenuBarHost();
    EXPECT_EQ(host->windowTitle(), QString::fromUtf8("菜单"));
    EXPECT_TRUE(host->isMovable() && host->isFloatable());
    // Moving the menu bar host to the right area before closing makes that area part of the kept
    // layout.
    m_window->addToolBar(Qt::RightToolBarArea, host);
    ASSERT_TRUE(m_window->close());
    // The old window is destroyed before the new one is built, so only one window exists when the
    // layout is read back.
    m_window.reset();
    m_window = std::make_unique<CMainFrame>(*m_document);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    EXPECT_EQ(m_window->toolBarArea(m_window->GetMenuBarHost()), Qt::RightToolBarArea);
    EXPECT_EQ(Ids(m_window->GetToolBar()->actions()), moved);
    EXPECT_EQ(m_window->GetToolBars().GetButtons(user), std::vector<unsigned>{32772});
}

// A layout kept with the menu bar, the toolbar and the piece pane floating
// comes back into a window shown maximised with each of them the window's
// transient, mapped and raised after it; Alt and a menu's mnemonic in the
// window open the floating menu bar's menu.
TEST_F(TraceboardMainWindow, FloatingBarsComeBackAboveTheMaximisedWindowAndItsMenusInReach) {
    // Both bars and the pane float before closing, so the kept layout holds three floating pieces.
    FloatToolBar(*m_window->GetMenuBarHost(), QPoint(200, 300));
    FloatToolBar(*m_window->GetToolBar(), QPoint(240, 360));
    m_window->GetPiecePane()->setFloating(true);
    QApplication::processEvents();
    ASSERT_TRUE(m_window->close());
    m_window.reset();
    m_window = std::make_unique<CMainFrame>(*m_document);
    // Made before showMaximized so it records the stacking of windows from the first show on.
    KStackingLog log;
    m_window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QApplication::processEvents();
    // Three floating pieces: the menu bar host, the main toolbar and the piece pane.
    EXPECT_EQ(KStackingLog::CountFloating(*m_window), 3);
    EXPECT_EQ(log.FloatingFaults(*m_window), std::vector<std::string>{});
    // Menu(1) is the second top-level menu, whose title carries the mnemonic V.
    EXPECT_TRUE(AltKeyOpensMenu(*m_window, Qt::Key_V, *Menu(1)));
}

// All three lock panes: empty where the display tells nothing (offscreen),
// otherwise each lock that is on, following the keys.
TEST_F(TraceboardMainWindow, LockPanesFollowTheLockKeys) {
    // Three empty pane texts joined by "|" give "||".
    EXPECT_EQ(LockPaneTexts(*m_window), "||");
    // The scripted source reports whatever is put into the shared state, so the test sets the
    // locks without real keys.
    auto [source, state] = KScriptedLockState::Make();
    KLockIndicators::Find(*m_window)->SetSource(std::move(source));
    *state = KLockState{false, true, false};
    // The key press makes the window read the lock state again; changing the state alone is not
    // checked.
    QTest::keyClick(m_window.get(), Qt::Key_NumLock);
    EXPECT_EQ(LockPaneTexts(*m_window), "|NUM|");
    *state = KLockState{true, true, true};
    QTest::keyClick(m_window.get(), Qt::Key_CapsLock);
    EXPECT_EQ(LockPaneTexts(*m_window), "CAP|NUM|SCRL");
}

// A right click on any bar, a user toolbar or the pane's title as much as
// the main toolbar, brings the bars' menu "DUMMY" with "定制界面".
TEST_F(TraceboardMainWindow, RightClickOnAnyBarShowsTheBarsMenu) {
    // Creating a user bar and giving it a button makes it visible, so it can be right-clicked like
    // the main toolbar.
    ASSERT_NE(m_window->GetToolBars().NewUserBar(QString::fromUtf8("描图")), 0u);
    QToolBar* user = m_window->GetToolBars().Find(CMainFrame::kCmdFirstUserToolbar);
    ASSERT_NE(user, nullptr);
    m_window->GetToolBars().SetButtons(CMainFrame::kCmdFirstUserToolbar, {32778});
    QApplication::processEvents();
    QDockWidget* pane = m_window->GetPiecePane();
    // Each case names the widget and a point inside it; for the pane the point is 4 pixels down,
    // in its title.
    const struct {
        const char* where;
        QWidget* bar;
        QPoint at;
    } cases[] = {
        {"main toolbar", m_window->GetToolBar(), QPoint(2, 2)},
        {"user toolbar", user, QPoint(2, 2)},
        {"pane title", pane, QPoint(pane->width() / 2, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(c.bar->isVisible());
        // sendEvent delivers the context menu event at once, so the popup is open when the next
        // line looks for it.
        QContextMenuEvent click(QContextMenuEvent::Mouse, c.at, c.bar->mapToGlobal(c.at));
        QApplication::sendEvent(c.bar, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), "DUMMY");
        const QStringList ids = Ids(menu->actions());
        EXPECT_EQ(ids.mid(0, 3), QStringList({"32791", "32792", "32793"}));
        // The third entry is the user bar's toggle; value(2) gives null if the menu has fewer than
        // three actions.
        QAction* own = menu->actions().value(2);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->isVisible());
        EXPECT_TRUE(own->isChecked());
        EXPECT_EQ(own->text(), QString::fromUtf8("描图"));
        menu->close();
        // The menu is closed and events processed so the next case does not find the previous
        // popup.
        QApplication::processEvents();
    }
}

// The dialog offers the menus' commands: the recent files are none, even
// with a file in the list.
TEST_F(TraceboardMainWindow, CustomisingLeavesTheRecentFilesOut) {
    KDLayer layer;
    layer.Add(kdsample::FullPiece());
    const std::filesystem::path file = m_folder.Path() / "piece.dig";
    ASSERT_EQ(layer.SaveFile(file), 1);
    // Opening a file fills the recent list, so leaving it out of the dialog is tested with entries
    // present.
    ASSERT_TRUE(m_window->OpenFile(QString::fromStdString(file.string())));
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdCustomize));
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32792"));
    ASSERT_NE(dialog, nullptr);
    QListWidget* categories = KCustomizeDriver::List(*dialog, "Categories");
    // Row 0 is the first category, whose commands are then read from the commands list.
    categories->setCurrentRow(0);
    EXPECT_EQ(KCustomizeDriver::Texts(*KCustomizeDriver::List(*dialog, "Commands")),
              QStringList({QString::fromUtf8("新建"), QString::fromUtf8("打开..."), QString::fromUtf8("保存"),
                           QString::fromUtf8("另存为..."), QString::fromUtf8("系统设置"),
                           QString::fromUtf8("数字化仪设置..."), QString::fromUtf8("数字化仪连接..."),
                           QString::fromUtf8("退出")}));
    // Every category is scanned, so no id in the 16 ids from kCmdFirstRecent appears anywhere in
    // the dialog.
    for (const KToolBarSet::Category& category : dialog->GetPresenter().GetCategories()) {
        for (const unsigned id : category.ids) {
            EXPECT_FALSE(id >= CMainFrame::kCmdFirstRecent && id < CMainFrame::kCmdFirstRecent + 16)
                << category.name.toStdString() << " " << id;
        }
    }
    dialog->close();
}

// Each button of the main toolbar shows its picture, not its name; pointing
// at it puts its name in the status bar.
TEST_F(TraceboardMainWindow, ToolbarButtonsShowPicturesAndTheirPrompts) {
    QToolBar* toolBar = m_window->GetToolBar();
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator()) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->icon().isNull());
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // The width limit keeps buttons icon sized: a 24 high button may be at most 48 wide.
        EXPECT_LE(button->width(), 2 * button->height());
        const QPoint at = button->rect().center();
        // The enter event has the point inside the button in local, window and global coordinates.
        QEnterEvent enter(at, button->mapTo(m_window.get(), at), button->mapToGlobal(at));
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(m_window->statusBar()->currentMessage(), KToolbarPainter::NameOf(action->text()));
        // Leaving each button before the next one is entered keeps one button's status text from
        // carrying over to the next.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }
    // The picture is on screen: the new-file button is not blank.
    QCoreApplication::processEvents();
    const QImage shot = toolBar->widgetForAction(m_window->FindAction(CMainFrame::kCmdNew))->grab().toImage();
    // Pixels that differ from the top-left pixel are counted; a button of one flat colour gives 0,
    // so more than 20 means something is drawn.
    const QRgb corner = shot.pixel(0, 0);
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) differing += shot.pixel(x, y) != corner;
    }
    EXPECT_GT(differing, 20);
}

// The piece pane's one tab stands under its list.
TEST_F(TraceboardMainWindow, ThePiecePaneHasItsTabAtTheBottom) {
    auto* tabs = m_window->GetPiecePane()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
    QCoreApplication::processEvents();
    const QTabBar* bar = tabs->tabBar();
    // Both origins are mapped into the tab widget so the tab bar and the page can be compared.
    const QPoint tab = bar->mapTo(tabs, QPoint(0, 0));
    const QPoint list = tabs->widget(0)->mapTo(tabs, QPoint(0, 0));
    // The tab bar must begin below the page's last row: a page at y 0 and 300 high needs a tab bar
    // at y 300 or more.
    EXPECT_GT(tab.y(), list.y() + tabs->widget(0)->height() - 1);
    EXPECT_TRUE(bar->isVisible());
}
