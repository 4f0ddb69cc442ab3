/*
 * Google Test cases that drive the drafting program's main window through its menu, toolbars,
 * docked panes, status-bar buttons, full-screen mode and saved layout, with a view whose only
 * registered tools are two counting ones. The fixture hands `kRows` to the world, so only commands
 * 5018 and 5007 have tools behind them, and opens a fresh window before each test. Tests act
 * through `RunCommand`, key clicks and drags, then read back actions, bars and panes by command id
 * through `FindAction`, `FindToolBar` and `FindPane`. `Reopen` closes and reopens the window so
 * that what was saved is restored. The `Ids` and `Joined` helpers turn action lists and
 * toolbar-set button lists into the same space-separated id strings, so both can be compared
 * against one expected text.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <array>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "apps/draftor/widgets/draftortoolbarcontrols.h"
#include "apps/draftor/exchange/kdxfexport.h"
#include "dxfserver/testing/dxfinprocessclasses.h"
#include "platform/widgets/kcustomizedialog.h"
#include "platform/widgets/kcustomizepresenter.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/ktoolbarset.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommands.h"
#include "core/widgets/view/kviewwidget.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/testing/kaltdrag.h"
#include "platform/testing/kscreenimage.h"
#include "platform/testing/kscriptedlockstate.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/ktoolbarfit.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
// A tool that counts what the window routes to it.
class CountingTool : public KTool {
public:
    // Each override bumps its own counter, so a test can see how many times the window routed that
    // command to the current tool.
    int Delete() override {
        ++deletes;
        return 1;
    }
    int SelectAll() override {
        ++selectAlls;
        return 1;
    }
    // Copy availability is read straight from `canCopy`, so a test can change it without anything
    // telling the window, leaving the copy command's enabled state stale.
    int CanCopy() override { return canCopy ? 1 : 0; }
    void Copy() override { ++copies; }
    // The counters belong to one tool object, and each `MakeCounting` call builds a separate one,
    // so counts seen through the select tool do not carry over to the pen.
    int deletes = 0;
    int selectAlls = 0;
    int copies = 0;
    bool canCopy = false;
};

// Both rows use this factory, and it ignores the document and scroll view it is given.
std::unique_ptr<KTool> MakeCounting(KDocument*, KScrollView*) {
    return std::make_unique<CountingTool>();
}

// Only the select tool and the pen exist.
constexpr std::array<DraftorToolRow, 2> kRows = {{
    {5018, "选择", "CountingTool", 0, MakeCounting},
    {5007, "画笔", "CountingTool", 0, MakeCounting},
}};

// The ids of the visible actions, "-" for a separator.
QStringList Ids(const QList<QAction*>& actions) {
    // Hidden actions are left out, so a separator that is hidden (such as the recent-files one
    // with no recent files) does not appear; each action's object name carries its command id as
    // text.
    QStringList ids;
    for (QAction* action : actions) {
        if (action->isVisible()) {
            ids << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        }
    }
    return ids;
}

// Lets a whole menu or bar be checked against one literal, e.g. "5056 5052 5053 5055".
std::string Joined(const QList<QAction*>& actions) {
    return Ids(actions).join(' ').toStdString();
}

// The same of button ids, as the toolbar set answers them.
std::string Joined(const std::vector<unsigned>& buttons) {
    // The set's separator sentinel becomes "-", matching what `Ids` writes for a separator action,
    // so expected strings read the same for built bars and for buttons the set only stores.
    QStringList ids;
    for (const unsigned button : buttons) {
        ids << (button == KToolBarSet::kSeparator ? QStringLiteral("-") : QString::number(button));
    }
    return ids.join(' ').toStdString();
}
}  // namespace

// The main window's bars, panes and status buttons, with a view whose only
// tools are two counting ones.
class DraftorFrameBars : public DraftorFrameWorld {
protected:
    // Passing `kRows` registers only 5018 and 5007 as tools; every other tool command has no tool
    // to switch to.
    DraftorFrameBars() : DraftorFrameWorld(kRows) {}
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        // Every test starts from a newly opened window built after the world's own setup.
        Open();
    }
    // Uses `isHidden` rather than `isVisible`: a widget counts as shown unless it was hidden
    // itself, whether or not the window is on screen. A missing widget answers false.
    bool Shown(unsigned id) const {
        const QWidget* widget = m_window->findChild<QWidget*>(QString::number(id));
        return widget && !widget->isHidden();
    }
    // The reference `dynamic_cast` throws `std::bad_cast` if the current tool were not a
    // `CountingTool`; with these rows every tool is one.
    CountingTool& Tool() { return dynamic_cast<CountingTool&>(*m_view->GetToolCommands().GetCurrTool()); }
};

TEST_F(DraftorFrameBars, FirstStartShowsTheMenuTheFiveBarsInOneRowAndTheTabbedPanes) {
    // The File menu is found by its object name; the expected ids show the recent-file slots and
    // their separator hidden.
    QMenu* file = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("文件"));
    ASSERT_NE(file, nullptr);
    // No recent files yet: their separator is hidden too.
    EXPECT_EQ(Joined(file->actions()),
              "57600 57601 57603 57604 32895 32899 32900 32920 32957 - 32919 32916 32917 32918 - "
              "57607 57609 57606 - 57665");
    EXPECT_TRUE(m_window->FindAction(32920)->isEnabled());
    EXPECT_TRUE(m_window->FindAction(57600)->isEnabled());

    // One expected toolbar: its id, title, whether it shows at start, and its buttons as `Joined`
    // writes them.
    struct BarCase {
        unsigned id;
        const char* title;
        bool shown;
        const char* buttons;
    };
    const BarCase bars[] = {
        {32785, "基本工具", true, "57600 57601 57603 57643 57644 5199 32973 32879 5020"},
        {32781, "绘图工具", true, "5001 5003 5002 5007 5008 5009 5011 5012 5013 5016 5014 5015 5018 5306"},
        {32782, "变换工具", true, "5052 5053 5054 5055 5056"},
        {32783, "裁片工具", true, "5004 5102 5103 5104 5105 5106 5107 5114 5109 5110 5111 5112 5113"},
        {32784, "放码工具", true, "5101 5305 5301 5304 5115"},
        {32777, "数字化工具", false, "5119 5126 5124 5125 5120 5121 5122 5123 5127 5128"},
        {32780, "格式工具", false, "32882 32883 32946 - 32884 32885 32886"},
        {32786, "符号工具", false, "32929 32930 5129"},
        {32787, "修正工具", false, "5133 5134 5108"},
        {32788, "部件制作工具", false, "5117"},
    };
    // The first shown bar fixes the row's y, and each later shown bar must share it, so the five
    // bars shown at start sit in one row.
    int firstRowTop = -1;
    for (const BarCase& bar : bars) {
        SCOPED_TRACE(bar.title);
        QToolBar* toolBar = m_window->FindToolBar(bar.id);
        ASSERT_NE(toolBar, nullptr);
        EXPECT_EQ(toolBar->windowTitle(), QString::fromUtf8(bar.title));
        EXPECT_EQ(!toolBar->isHidden(), bar.shown);
        // A bar hidden at start gets its buttons when it first shows; until
        // then the set answers them.
        EXPECT_EQ(Joined(toolBar->actions()), bar.shown ? bar.buttons : "");
        // Even for a bar not built yet, the toolbar set answers its full button list.
        EXPECT_EQ(Joined(m_window->GetToolBars().GetButtons(bar.id)), bar.buttons);
        if (bar.shown) {
            firstRowTop = firstRowTop < 0 ? toolBar->y() : firstRowTop;
            EXPECT_EQ(toolBar->y(), firstRowTop);
        }
    }
    EXPECT_EQ(m_window->FindAction(5001)->toolTip(), "矩形框");

    // The bar list: toggles in order, checked while shown, then the customising.
    std::unique_ptr<QMenu> list(m_window->createPopupMenu());
    // The popup lists the bar toggles in this order, then a separator and the customise command
    // 32771.
    EXPECT_EQ(Joined(list->actions()),
              "32772 32785 32781 32782 32783 32784 32780 32777 32786 32787 32788 32779 32774 32775 "
              "32776 - 32771");
    // Only toggles for bars and panes shown at start are checked; 32780, 32777, 32786, 32787 and
    // 32788 are absent because those bars start hidden.
    QStringList checked;
    for (QAction* toggle : list->actions()) {
        if (toggle->isChecked()) {
            checked << toggle->objectName();
        }
    }
    EXPECT_EQ(checked.join(' '), "32772 32785 32781 32782 32783 32784 32779 32774 32775 32776");
    // Toggle text and bar title differ: the toggle for 32785 reads 标准工具 while the bar's title is
    // 基本工具, and the toggle for 32781 reads 基本工具.
    EXPECT_EQ(m_window->FindAction(32785)->text(), "标准工具");
    EXPECT_EQ(m_window->FindAction(32781)->text(), "基本工具");

    // Four panes tabbed at the bottom of the left dock area, 文档 active.
    QStringList tabs;
    // The pane tab bar is picked as the one holding four tabs; if several did, the last one found
    // would win.
    QTabBar* tabBar = nullptr;
    for (QTabBar* bar : m_window->findChildren<QTabBar*>()) {
        if (bar->count() == 4) {
            tabBar = bar;
        }
    }
    ASSERT_NE(tabBar, nullptr);
    for (int i = 0; i < tabBar->count(); ++i) {
        tabs << tabBar->tabText(i);
    }
    EXPECT_EQ(tabs, (QStringList{"任务", "文档", "测量表", "款式图"}));
    EXPECT_EQ(tabBar->tabText(tabBar->currentIndex()), "文档");
    EXPECT_EQ(m_window->dockWidgetArea(m_window->FindPane(32779)), Qt::LeftDockWidgetArea);
    // Pane 32779 cannot float while 32775 can, so floatability is set per pane.
    EXPECT_FALSE(m_window->FindPane(32779)->features() & QDockWidget::DockWidgetFloatable);
    EXPECT_TRUE(m_window->FindPane(32775)->features() & QDockWidget::DockWidgetFloatable);

    // Toggles: a hidden bar is shown, a shown pane hidden and shown again.
    ASSERT_TRUE(m_window->RunCommand(32780));
    EXPECT_TRUE(Shown(32780));
    ASSERT_TRUE(m_window->RunCommand(32776));
    EXPECT_FALSE(Shown(32776));
    ASSERT_TRUE(m_window->RunCommand(32776));
    EXPECT_TRUE(Shown(32776));
    // The toggle's checked state is read only after `UpdateActions` has brought the actions up to
    // date.
    m_window->UpdateActions();
    EXPECT_TRUE(m_window->FindAction(32780)->isChecked());
    // 32772 is the first toggle in the list; running it hides the menu-bar host.
    ASSERT_TRUE(m_window->RunCommand(32772));
    EXPECT_TRUE(m_window->GetMenuBarHost()->isHidden());
}

// From 1366 pixels wide the first row shows every button and control, each
// button its picture with its name as tooltip and status-bar prompt; the
// buttons of the bars hidden at start carry pictures too.
TEST_F(DraftorFrameBars, FirstRowFitsFrom1366PixelsWithPicturesAndNames) {
    // The window is resized to 1366 by 768 and events are processed so the bars are laid out at
    // that width before they are inspected.
    m_window->resize(1366, 768);
    QApplication::processEvents();
    for (const DraftorBarTable::Bar& bar : DraftorBarTable::ToolBars()) {
        SCOPED_TRACE(bar.title);
        const QToolBar* toolBar = m_window->FindToolBar(bar.id);
        ASSERT_NE(toolBar, nullptr);
        if (bar.shownAtStart) {
            // Fit faults are checked only for bars shown at start; the others are not laid out in
            // the first row.
            EXPECT_EQ(ToolbarFaults(*toolBar), std::vector<std::string>{});
        }
        for (const DraftorBarTable::Item& item : bar.buttons) {
            // Separators and controls are skipped because only plain buttons carry a picture,
            // tooltip and status prompt.
            if (item.id == DraftorBarTable::kSeparator || DraftorBarTable::IsControl(item.id)) {
                continue;
            }
            const QAction* action = m_window->FindAction(item.id);
            ASSERT_NE(action, nullptr) << item.id;
            EXPECT_FALSE(action->icon().isNull()) << item.id;
            EXPECT_EQ(action->toolTip(), QString::fromUtf8(item.text)) << item.id;
            EXPECT_EQ(action->statusTip(), QString::fromUtf8(item.text)) << item.id;
        }
    }
    // The pointer over a button puts its name in the status bar.
    QWidget* scissors = m_window->FindToolBar(32783)->widgetForAction(m_window->FindAction(5004));
    ASSERT_NE(scissors, nullptr);
    // Hovering the scissors button must put its status tip, 剪刀, into the status bar.
    QTest::mouseMove(scissors);
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "剪刀");
    // The grabbed window is saved into the test output directory for a person to look at.
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString((TestOutputDir() / "draftor_bars_1366.png").string())));
}

TEST_F(DraftorFrameBars, ToolButtonsAreEnabledForRegisteredToolsAndCheckedForTheCurrent) {
    // Tool buttons are checkable whether or not a tool is registered for them (5001 and 5301 are
    // not in `kRows`).
    for (const unsigned id : {5018u, 5007u, 5001u, 5301u}) {
        EXPECT_TRUE(m_window->FindAction(id)->isCheckable()) << id;
    }
    EXPECT_TRUE(m_window->FindAction(5018)->isChecked());
    // 5001 has no registered tool, so its action is disabled and running it reports failure.
    EXPECT_FALSE(m_window->FindAction(5001)->isEnabled());
    EXPECT_FALSE(m_window->RunCommand(5001));
    // Switching to the pen checks 5007 and unchecks 5018, so only the current tool's button is
    // checked.
    ASSERT_TRUE(m_window->RunCommand(5007));
    EXPECT_TRUE(m_window->FindAction(5007)->isChecked());
    EXPECT_FALSE(m_window->FindAction(5018)->isChecked());
    // The controls' commands work once the controls stand on the bars.
    EXPECT_TRUE(m_window->FindAction(5304)->isEnabled());
}

TEST_F(DraftorFrameBars, DeleteAndSelectAllGoToTheCurrentToolAndLettersStayInLineEdits) {
    // Key clicks reach the focused widget only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    m_window->GetViewWidget()->setFocus();
    // At start the select tool is current, so Delete and Ctrl+A reach its counters.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_Delete);
    EXPECT_EQ(Tool().deletes, 1);
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Tool().selectAlls, 1);
    // Y switches the current tool to the pen, which then shows checked.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_Y);
    EXPECT_TRUE(m_window->FindAction(5007)->isChecked());

    // A line edit is placed in pane 32774 to check that keys typed there stay in the editor.
    auto* edit = new QLineEdit(m_window->FindPane(32774));
    m_window->FindPane(32774)->setWidget(edit);
    edit->setFocus();
    // Delete and the letter f stay in the edit: the pen's delete count stays 0, the edit holds
    // "f", and the pen stays current instead of f acting as a tool key.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QStringLiteral("f"));
    EXPECT_EQ(Tool().deletes, 0);  // the pen is current now, and got nothing
    EXPECT_EQ(edit->text(), "f");
    EXPECT_TRUE(m_window->FindAction(5007)->isChecked());
}

// A command's state follows the tool up to the moment its key is matched,
// also where the key is typed in a floating bar.
TEST_F(DraftorFrameBars, AKeyTypedInAFloatingBarFindsItsCommandUpToDate) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QToolBar* bar = m_window->FindToolBar(32784);
    ASSERT_NE(bar, nullptr);
    // The 放码工具 bar is floated so that keys are typed into a separate top-level window.
    FloatToolBar(*bar, QPoint(240, 360));
    ASSERT_TRUE(bar->isFloating());
    QAction* copy = m_window->FindAction(DraftorView::kCmdCopy);
    // After this refresh copy is disabled, because the tool's `canCopy` is still false.
    m_window->UpdateActions();
    ASSERT_FALSE(copy->isEnabled());

    // The tool can copy now; nothing brought the command up to date.
    Tool().canCopy = true;
    // The floating bar must be the active window for the key to be typed there.
    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar));
    // Ctrl+C while the copy action still shows disabled: one copy proves the command's state was
    // refreshed when the key was matched.
    QTest::keyClick(bar, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Tool().copies, 1);
}

TEST_F(DraftorFrameBars, StatusButtonsShowTheSizeColumnAndTheShrinkage) {
    // A piece is added to the layer and put in a group, so that group shrinkage can be shown;
    // `design` keeps the frame selected before any case runs.
    KSizeGroup& sizes = m_process->GetSizeTable().GetSizeGroup();
    KLayer* layer = m_doc->GetLayer();
    auto owned = std::make_unique<KPattern>();
    KPattern* piece = owned.get();
    layer->AddPattern(std::move(owned));
    auto group = std::make_unique<KPatternGroup>();
    group->AddPattern(piece);
    KPatternGroup* pieceGroup = group.get();
    layer->AddPatternGroup(std::move(group));
    KFrame* design = layer->GetSelFrame();

    // One status-bar case: the frame to select, the size column name to make current (null for
    // none), the group's warp and weft shrinkage, and the expected captions.
    struct Case {
        const char* name;
        KFrame* frame;
        const char* column;  // null: no current column
        double warp, weft;
        const char* size;
        const char* shrink;
    };
    const Case cases[] = {
        {"no frame", nullptr, "M", 1.5, 2, "无", ""},
        {"no current column", piece, nullptr, 0, 0, "无", ""},
        {"empty column name", piece, "", 0, 0, "无", ""},
        {"both", piece, "M", 1.5, 2, "M", "  缩水:X1.5%,Y2%"},
        {"warp only", piece, "M", 1.5, 0, "M", "  缩水:X1.5%,Y0%"},
        {"none", piece, "M", 0, 0, "M", ""},
        {"design frame", design, "M", 1.5, 2, "M", ""},
    };
    // Each case clears the current column, makes column 0 current only when a name is given
    // (adding it the first time), sets the group's shrinkage, then sends command 14 to refresh
    // both captions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->SetSelFrame(c.frame);
        sizes.SetCurrCol(nullptr);
        if (c.column) {
            // Only one column is ever added; later cases rename that same column.
            if (sizes.GetColCount() == 0) {
                sizes.AddCol(KSizeCol(c.column));
            }
            sizes.GetAtCol(0)->SetColName(c.column);
            sizes.SetCurrCol(sizes.GetAtCol(0));
        }
        // Shrinkage is set on the piece's group in every case, but it is shown only for the piece:
        // e.g. 1.5 and 2 give "  缩水:X1.5%,Y2%" with the piece selected and an empty caption with
        // the design frame.
        pieceGroup->SetShrink(c.warp, c.weft);
        KCommand::SendCommand(static_cast<KCommandEnum>(14));
        // The size caption is the current column's name, or 无 when there is no frame, no current
        // column or an empty name.
        EXPECT_EQ(m_window->GetSizeButton()->text(), QString::fromUtf8(c.size));
        EXPECT_EQ(m_window->GetShrinkButton()->text(), QString::fromUtf8(c.shrink));
    }
    layer->SetSelFrame(design);
    // Without a system size table, command 1 makes the size caption 无尺寸表; the table is put back
    // afterwards for the remaining checks.
    KGlobalData::SetSysSizeTable(nullptr);
    KCommand::SendCommand(static_cast<KCommandEnum>(1));
    EXPECT_EQ(m_window->GetSizeButton()->text(), "无尺寸表");
    KGlobalData::SetSysSizeTable(&m_process->GetSizeTable());
    // The size button carries id 5308 as its object name and is 50 pixels wide.
    EXPECT_EQ(m_window->GetSizeButton()->objectName(), "5308");
    EXPECT_EQ(m_window->GetSizeButton()->width(), 50);
}

TEST_F(DraftorFrameBars, CommandsReachThePanesInOrderAndSkipTheirSender) {
    std::vector<std::string> seen;
    for (const unsigned id : {32774u, 32775u, 32776u}) {
        // Each of the three panes records which commands reach it, tagged with its own id.
        m_window->FindPane(id)->SetCommandHandler([&seen, id](const KCommand& command) {
            seen.push_back(std::to_string(id) + ":" + std::to_string(static_cast<int>(command.Command)));
        });
    }
    // A broadcast command reaches the panes in the order 32774, 32775, 32776.
    KCommand::SendCommand(static_cast<KCommandEnum>(18));
    EXPECT_EQ(seen, (std::vector<std::string>{"32774:18", "32775:18", "32776:18"}));
    seen.clear();
    // A command whose sender is pane 32775 is passed to every other pane but not back to 32775.
    m_window->PassCommandToPanes(KCommand(static_cast<KCommandEnum>(13), m_window->FindPane(32775)));
    EXPECT_EQ(seen, (std::vector<std::string>{"32774:13", "32776:13"}));

    // 1, 2 and 14 refresh the captions; 18 does not.
    m_window->GetSizeButton()->setText(QStringLiteral("stale"));
    // Command 18 leaves a stale caption alone, while 1, 2 and 14 each rewrite it.
    KCommand::SendCommand(static_cast<KCommandEnum>(18));
    EXPECT_EQ(m_window->GetSizeButton()->text(), "stale");
    for (const int command : {1, 2, 14}) {
        m_window->GetSizeButton()->setText(QStringLiteral("stale"));
        KCommand::SendCommand(static_cast<KCommandEnum>(command));
        EXPECT_NE(m_window->GetSizeButton()->text(), "stale") << command;
    }
}

TEST_F(DraftorFrameBars, FullScreenRestoresEveryBarAndTheGeometry) {
    // A normal, known geometry is set, and one bar is shown and one pane hidden, so the restore
    // has something other than the start layout to put back.
    m_window->showNormal();
    m_window->setGeometry(40, 50, 1000, 700);
    ASSERT_TRUE(m_window->RunCommand(32780));  // 格式工具 shown
    ASSERT_TRUE(m_window->RunCommand(32775));  // 测量表 hidden
    const QRect before = m_window->geometry();
    std::map<unsigned, bool> shown;
    // What was shown before full screen is recorded for bars and panes, both shown and hidden.
    for (const unsigned id : {32785u, 32781u, 32780u, 32777u, 32779u, 32774u, 32775u, 32776u}) {
        shown[id] = Shown(id);
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // Full screen is entered with F12 twice: left first with Esc, then with F12 again.
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Esc" : "F12");
        QTest::keyClick(m_window->GetViewWidget(), Qt::Key_F12);
        ASSERT_TRUE(m_window->IsFullScreenMode());
        EXPECT_TRUE(m_window->GetMenuBarHost()->isHidden());
        EXPECT_FALSE(Shown(32785));
        EXPECT_FALSE(Shown(32774));
        // While full screen is on, the menu bar, bars and panes are hidden and action 32896 is
        // checked.
        EXPECT_TRUE(m_window->FindAction(32896)->isChecked());
        // Focus is set on the view again before the leaving key is sent.
        m_window->GetViewWidget()->setFocus();
        QTest::keyClick(m_window->GetViewWidget(), byEscape ? Qt::Key_Escape : Qt::Key_F12);
        ASSERT_FALSE(m_window->IsFullScreenMode());
        EXPECT_FALSE(m_window->GetMenuBarHost()->isHidden());
        for (const auto& [id, visible] : shown) {
            EXPECT_EQ(Shown(id), visible) << id;
        }
        // Leaving restores each recorded bar and pane as it was, and the same geometry.
        EXPECT_EQ(m_window->geometry(), before);
    }
    // Closing leaves full screen first.
    m_window->ShowFullScreen(true);
    // Closing the window while in full screen ends full-screen mode.
    ASSERT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->IsFullScreenMode());
}

// Buttons moved with Alt and a drag, within a bar, onto a user toolbar and a
// combo onto another bar, and the menu bar docked on the left side: a
// restart keeps all of it, as it keeps what the customising dialog does.
TEST_F(DraftorFrameBars, AltDragMovesButtonsAndTheMenuBarDocksAndARestartKeepsBoth) {
    KToolBarSet& bars = m_window->GetToolBars();
    // The first user toolbar gets id 32793.
    const unsigned user = bars.NewUserBar(QStringLiteral("我的工具"));
    ASSERT_EQ(user, 32793u);
    QCoreApplication::processEvents();
    // The widget of a bar's button or control by its command id.
    const auto button = [this](unsigned bar, unsigned id) -> QWidget* {
        QToolBar* toolBar = m_window->FindToolBar(bar);
        for (QAction* action : toolBar->actions()) {
            if (action->objectName().toUInt() == id) {
                return toolBar->widgetForAction(action);
            }
        }
        return nullptr;
    };
    // A point one pixel inside the left edge of a button, at half its height; dropping there puts
    // the dragged item before that button.
    const auto before = [&button](unsigned bar, unsigned id) {
        QWidget* target = button(bar, id);
        return target->mapToGlobal(QPoint(1, target->height() / 2));
    };
    QToolBar* userBar = m_window->FindToolBar(user);
    // 5054 is dropped in the middle of the empty user bar, leaving 变换工具 without it.
    AltDrag(*button(32782, 5054), userBar->mapToGlobal(userBar->rect().center()));
    QCoreApplication::processEvents();
    // 5056 dropped before 5052 makes that bar "5056 5052 5053 5055".
    AltDrag(*button(32782, 5056), before(32782, 5052));
    QCoreApplication::processEvents();
    QWidget* combo = button(32784, 5304);
    ASSERT_NE(qobject_cast<QComboBox*>(combo), nullptr);
    // The 5304 combo moves from 放码工具 to 32785, in front of 5199.
    AltDrag(*combo, before(32785, 5199));
    QCoreApplication::processEvents();
    EXPECT_EQ(Joined(m_window->GetBarButtons(32782)), "5056 5052 5053 5055");
    EXPECT_EQ(Joined(m_window->GetBarButtons(user)), "5054");
    EXPECT_EQ(Joined(m_window->GetBarButtons(32784)), "5101 5305 5301 5115");
    EXPECT_EQ(Joined(m_window->GetBarButtons(32785)), "57600 57601 57603 57643 57644 5304 5199 32973 32879 5020");
    // The moved combo is the same widget object on its new bar, not a rebuilt one.
    EXPECT_EQ(button(32785, 5304), combo);
    // The moved button shows its picture on the user toolbar at once.
    const QImage shown = ScreenImage(*button(user, 5054));
    // A centre pixel unlike the corner pixel shows the moved button painted its picture at once.
    EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2),
              shown.pixelColor(0, 0));

    KMenuBarHost* host = m_window->GetMenuBarHost();
    EXPECT_EQ(host->windowTitle(), "菜单");
    EXPECT_EQ(m_window->toolBarArea(host), Qt::TopToolBarArea);
    EXPECT_TRUE(host->isMovable() && host->isFloatable());
    EXPECT_EQ(host->GetMenuBar(), m_window->menuBar());
    // Docking the menu-bar host on the left is the layout change the restart must keep.
    m_window->addToolBar(Qt::LeftToolBarArea, host);
    // After `Reopen`, the menu bar stays on the left, the moved buttons and combo stay where they
    // were dropped, and the user bar keeps 5054.
    Reopen();
    EXPECT_EQ(m_window->toolBarArea(m_window->GetMenuBarHost()), Qt::LeftToolBarArea);
    EXPECT_TRUE(m_window->GetMenuBarHost()->isVisible());
    EXPECT_EQ(Joined(m_window->GetBarButtons(32782)), "5056 5052 5053 5055");
    EXPECT_EQ(Joined(m_window->GetBarButtons(32793)), "5054");
    EXPECT_EQ(Joined(m_window->GetBarButtons(32785)), "57600 57601 57603 57643 57644 5304 5199 32973 32879 5020");
    EXPECT_NE(qobject_cast<QComboBox*>(button(32785, 5304)), nullptr);
    // Full screen leaves the menu bar out, wherever it docks.
    m_window->ShowFullScreen(true);
    // Full screen hides the menu bar docked on the left as it does at the top, and leaving shows
    // it again.
    EXPECT_TRUE(m_window->GetMenuBarHost()->isHidden());
    m_window->ShowFullScreen(false);
    EXPECT_FALSE(m_window->GetMenuBarHost()->isHidden());
}

// A layout kept with the menu bar, a toolbar and a pane floating comes back
// into the window shown maximised with each of them the window's transient,
// mapped and raised after it, so they show above it.
TEST_F(DraftorFrameBars, FloatingBarsComeBackAboveTheMaximisedWindow) {
    // The menu bar, one toolbar and the document pane are made floating before the layout is saved
    // by reopening.
    FloatToolBar(*m_window->GetMenuBarHost(), QPoint(200, 300));
    FloatToolBar(*m_window->FindToolBar(32784), QPoint(240, 360));
    m_window->FindPane(CMainFrame::kDocumentPane)->setFloating(true);
    QCoreApplication::processEvents();
    // The stacking log is created before the reopen so it records how the floating windows are
    // mapped and raised.
    KStackingLog log;
    Reopen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window->isMaximized());
    // All three floating windows come back, with no stacking fault recorded against the maximised
    // window.
    EXPECT_EQ(KStackingLog::CountFloating(*m_window), 3);
    EXPECT_EQ(log.FloatingFaults(*m_window), std::vector<std::string>{});
    // Out of full screen they come above the window again.
    m_window->ShowFullScreen(true);
    QCoreApplication::processEvents();
    // A second log records only what happens on leaving full screen; each floating window must be
    // a visible window raised in that log.
    KStackingLog back;
    m_window->ShowFullScreen(false);
    QCoreApplication::processEvents();
    for (const QWidget* bar : std::initializer_list<const QWidget*>{
             m_window->GetMenuBarHost(), m_window->FindToolBar(32784), m_window->FindPane(CMainFrame::kDocumentPane)}) {
        EXPECT_TRUE(bar->isWindow() && bar->isVisible()) << bar->windowTitle().toStdString();
        EXPECT_TRUE(back.Raised(bar)) << bar->windowTitle().toStdString();
    }
}

// The pane group comes back into the maximised window as wide as it was
// left, though the layout is restored while the window still has its small
// size from before it was maximised.
TEST_F(DraftorFrameBars, PaneGroupComesBackAsWideIntoTheMaximisedWindow) {
    // The window is shrunk to its minimum before maximising, so its normal geometry is narrower
    // than the pane width to restore.
    m_window->resize(m_window->minimumSizeHint());
    m_window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
    constexpr int kWide = 420;
    // These checks make sure a pane 420 wide fits the maximised window but not its normal size, so
    // a restore into the small size would lose the width.
    ASSERT_GT(m_window->width(), kWide + 200);
    ASSERT_LT(m_window->normalGeometry().width(), kWide + 100);
    // The document pane is sized to 420 pixels; the assertion after processing events confirms the
    // dock accepted that width.
    m_window->resizeDocks({m_window->FindPane(CMainFrame::kDocumentPane)}, {kWide}, Qt::Horizontal);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window->FindPane(CMainFrame::kDocumentPane)->width(), kWide);

    Reopen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window->isMaximized());
    // After the reopen the pane is again 420 wide in the maximised window.
    EXPECT_EQ(m_window->FindPane(CMainFrame::kDocumentPane)->width(), kWide);
    // The width is put back once: the user's next change holds.
    m_window->resizeDocks({m_window->FindPane(CMainFrame::kDocumentPane)}, {300}, Qt::Horizontal);
    m_window->resize(m_window->width() - 10, m_window->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window->FindPane(CMainFrame::kDocumentPane)->width(), 300);
}

// The three lock panes at the status bar's right end, after the size and
// shrinkage buttons: empty where the display tells nothing (offscreen), and
// otherwise showing each lock that is on as its key is pressed.
TEST_F(DraftorFrameBars, LockPanesShowTheLocksThatAreOnAsTheKeysArePressed) {
    KLockIndicators* locks = KLockIndicators::Find(*m_window);
    ASSERT_NE(locks, nullptr);
    // The lock panes must start right of the status button panel and each right of the one before
    // it.
    const QWidget* buttons = m_window->statusBar()->findChild<QWidget*>(QStringLiteral("StatusPane1"));
    int left = buttons->geometry().right();
    for (const unsigned id : {59137u, 59138u, 59139u}) {
        auto* pane = m_window->statusBar()->findChild<QLabel*>(QString::number(id));
        ASSERT_NE(pane, nullptr) << id;
        // Offscreen the display reports no lock state, so each lock pane starts empty.
        EXPECT_TRUE(pane->text().isEmpty()) << id;
        EXPECT_GT(pane->geometry().left(), left) << id;
        left = pane->geometry().right();
    }
    QLabel* caps = locks->FindPane(KLockIndicators::Lock::kCaps);
    // The empty caps pane's image is kept to compare against after it gets text.
    const QImage empty = ScreenImage(*caps);
    // A scripted lock source replaces the display's; the shared `state` decides what it reports at
    // the next key press.
    auto [source, state] = KScriptedLockState::Make();
    locks->SetSource(std::move(source));
    *state = KLockState{true, false, true};
    // A lock key press makes the panes reread: caps and scroll show CAP and SCRL, num stays empty.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_CapsLock);
    EXPECT_EQ(caps->text(), "CAP");
    EXPECT_EQ(locks->FindPane(KLockIndicators::Lock::kNum)->text(), "");
    EXPECT_EQ(locks->FindPane(KLockIndicators::Lock::kScroll)->text(), "SCRL");
    EXPECT_NE(ScreenImage(*caps), empty);
    *state = KLockState{};
    // With every lock off again the caps pane is empty and looks as it did at first.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_CapsLock);
    EXPECT_EQ(caps->text(), "");
    EXPECT_EQ(ScreenImage(*caps), empty);
}

TEST_F(DraftorFrameBars, TimerOnlyForAPositiveInterval) {
    // Each setting reopens the window; the interval is minutes times 60000, so 5 gives 300000 ms
    // and 0 or -1 give 0, meaning no timer.
    for (const int minutes : {5, 0, -1}) {
        m_process->GetSystemSetting().AutoSaveTime = minutes;
        Open();
        EXPECT_EQ(m_window->GetAutoSaveInterval(), minutes > 0 ? minutes * 60000 : 0) << minutes;
    }
}

TEST_F(DraftorFrameBars, DxfItemFollowsItsHook) {
    QMenu* file = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("文件"));
    bool available = false;
    // The hook's answer is read each time the File menu is about to show.
    m_window->SetDxfAvailability([&available] { return available; });
    for (const bool on : {true, false, true}) {
        available = on;
        // Emitting `aboutToShow` rebuilds the menu without opening it.
        emit file->aboutToShow();
        const QStringList ids = Ids(file->actions());
        const qsizetype at = ids.indexOf(QStringLiteral("32957"));
        // When available, 32982 sits right after 32957; the true, false, true order also checks
        // that it appears once after being removed and added back.
        EXPECT_EQ(ids.value(at + 1) == "32982", on);
        EXPECT_EQ(ids.count(QStringLiteral("32982")), on ? 1 : 0);
    }
    EXPECT_EQ(m_window->FindAction(32982)->text(), "导入DXF文件...");
}

// The window asks the component itself: without its classes the menu lacks
// the import; with them it shows right under 32957.
TEST_F(DraftorFrameBars, DxfImportIsOfferedOnlyWhereTheComponentIsMade) {
    QMenu* file = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("文件"));
    // With no component classes present, the import is not offered.
    EXPECT_FALSE(KDxfExport::IsDxfAvailable());
    emit file->aboutToShow();
    EXPECT_FALSE(Ids(file->actions()).contains(QStringLiteral("32982")));
    // While this object lives the component can be made, and the import item shows under 32957.
    DxfInProcessClasses classes;
    EXPECT_TRUE(KDxfExport::IsDxfAvailable());
    emit file->aboutToShow();
    const QStringList ids = Ids(file->actions());
    EXPECT_EQ(ids.value(ids.indexOf(QStringLiteral("32957")) + 1), "32982");
}

TEST_F(DraftorFrameBars, LayoutAndUserToolbarsSurviveARestart) {
    // 格式工具 is shown and 放码工具 hidden, so the restart has a changed layout to keep.
    ASSERT_TRUE(m_window->RunCommand(32780));
    ASSERT_TRUE(m_window->RunCommand(32784));
    KCustomizePresenter presenter(m_window->GetToolBars());
    // A new bar becomes the selected bar, getting id 32793.
    ASSERT_TRUE(presenter.NewBar(QStringLiteral("我的工具")));
    const unsigned bar = presenter.GetSelectedBar();
    EXPECT_EQ(bar, 32793u);
    // Edits trace as: add 5007 gives [5007]; 5018 at index 0 gives [5018 5007]; add 32896 gives
    // [5018 5007 32896]; moving index 2 back one gives [5018 32896 5007]; removing index 0 leaves
    // [32896 5007].
    ASSERT_TRUE(presenter.AddButton(5007));
    ASSERT_TRUE(presenter.AddButton(5018, 0));
    ASSERT_TRUE(presenter.AddButton(32896));
    ASSERT_TRUE(presenter.MoveButton(2, -1));
    ASSERT_TRUE(presenter.RemoveButton(0));
    EXPECT_EQ(presenter.GetButtons(), (std::vector<unsigned>{32896, 5007}));
    // Moving the last button one further right is refused.
    EXPECT_FALSE(presenter.MoveButton(1, 1));
    // A built-in bar edited and reset gets its buttons and its reset hook back.
    int hooks = 0;
    // Resetting a built-in bar restores its default buttons and calls its reset hook once.
    m_window->SetResetHook(32784, [&hooks](QToolBar*) { ++hooks; });
    presenter.SelectBar(32784);
    ASSERT_TRUE(presenter.RemoveButton(0));
    presenter.ResetBar();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(m_window->GetBarButtons(32784), (std::vector<unsigned>{5101, 5305, 5301, 5304, 5115}));
    // Renaming is refused for a built-in bar and accepted for the user bar.
    EXPECT_FALSE(presenter.RenameBar(QStringLiteral("x")));  // not a user toolbar
    presenter.SelectBar(bar);
    ASSERT_TRUE(presenter.RenameBar(QStringLiteral("常用")));
    // Removing 32896 leaves the user bar with only 5007.
    ASSERT_TRUE(presenter.RemoveButton(0));

    {
        // The block ends the popup menu's life before the restart.
        std::unique_ptr<QMenu> list(m_window->createPopupMenu());
        EXPECT_TRUE(Ids(list->actions()).contains("32793"));
    }
    EXPECT_EQ(m_window->FindAction(32793)->text(), "常用");

    // After the restart the layout and the renamed user bar come back, and its 5007 button is
    // enabled.
    Reopen();
    EXPECT_TRUE(Shown(32780));
    EXPECT_FALSE(Shown(32784));
    ASSERT_NE(m_window->FindToolBar(32793), nullptr);
    EXPECT_EQ(m_window->FindToolBar(32793)->windowTitle(), "常用");
    EXPECT_EQ(m_window->GetBarButtons(32793), (std::vector<unsigned>{5007}));
    EXPECT_TRUE(m_window->FindAction(5007)->isEnabled());

    KCustomizePresenter again(m_window->GetToolBars());
    again.SelectBar(32793);
    // The user bar is deleted, then ten new ones are accepted and an eleventh refused, as is a
    // blank name.
    ASSERT_TRUE(again.DeleteBar());
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(again.NewBar(QStringLiteral("b%1").arg(i)));
    }
    EXPECT_FALSE(again.NewBar(QStringLiteral("eleventh")));
    EXPECT_FALSE(again.NewBar(QStringLiteral("  ")));
    std::unique_ptr<QMenu> full(m_window->createPopupMenu());
    // 32802 is nine past 32793, and the list is expected to hold a toggle with that id.
    EXPECT_TRUE(Ids(full->actions()).contains("32802"));
}

// A bar hidden at start is built when it first shows, with the buttons set
// while it waited; asking for one of its controls builds it at once, with the
// choice the new document made.
TEST_F(DraftorFrameBars, HiddenBarsAreBuiltWhenFirstShownOrAskedFor) {
    QToolBar* symbols = m_window->FindToolBar(32786);
    QToolBar* format = m_window->FindToolBar(32780);
    ASSERT_NE(symbols, nullptr);
    ASSERT_NE(format, nullptr);
    // Bars hidden at start have no actions until they are built.
    EXPECT_TRUE(symbols->actions().isEmpty());
    EXPECT_TRUE(format->actions().isEmpty());

    // Setting buttons while the bar waits changes only the set's list; the bar stays empty until
    // it is shown.
    m_window->GetToolBars().SetButtons(32786, {5129});
    EXPECT_TRUE(symbols->actions().isEmpty());
    EXPECT_EQ(m_window->GetBarButtons(32786), (std::vector<unsigned>{5129}));
    ASSERT_TRUE(m_window->RunCommand(32786));
    EXPECT_TRUE(Shown(32786));
    EXPECT_EQ(Joined(symbols->actions()), "5129");

    // Asking for a combo's index builds 格式工具 at once with index 7 from the new document, while the
    // bar stays hidden.
    EXPECT_EQ(m_window->GetBarControls().GetComboIndex(DraftorToolbarControls::kFontSize), 7);
    EXPECT_EQ(Joined(format->actions()), "32882 32883 32946 - 32884 32885 32886");
    EXPECT_FALSE(Shown(32780));
}

// A layout saved with 测量表 as the picked tab shows that pane built after a
// restart; the tabs still behind stay empty.
TEST_F(DraftorFrameBars, APaneSavedAsThePickedTabIsBuiltAtTheNextStart) {
    // Raising the 测量表 pane makes it the picked tab; the short wait lets that take effect before
    // the layout is saved.
    m_window->FindPane(32775)->raise();
    QTest::qWait(20);
    Reopen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(20);
    // The picked pane's content, named "1", is built, visible and inside the window.
    const QWidget* list = m_window->FindPane(32775)->findChild<QWidget*>(QStringLiteral("1"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(m_window->rect().contains(QRect(list->mapTo(m_window.get(), QPoint(0, 0)), list->size())));
    // Panes still behind the picked tab have no content built.
    EXPECT_EQ(m_window->FindPane(32779)->findChild<QWidget*>(QStringLiteral("tasks")), nullptr);
    EXPECT_EQ(m_window->FindPane(32776)->findChild<QWidget*>(QStringLiteral("1")), nullptr);
}

TEST_F(DraftorFrameBars, SharedLayoutFileIsImportedAndRewrittenOnlyWhenItExists) {
    // The shared layout lives at SysData/desreg.reg under the test's path.
    const QString shared = QString::fromStdString((Path("SysData") / "desreg.reg").string());
    // With no shared file, the reopen keeps the user's layout and does not create the file.
    ASSERT_TRUE(m_window->RunCommand(32786));  // 符号工具 shown
    Reopen();
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_TRUE(Shown(32786));

    // A shared file holding only an unrelated key exists but has no layout, so the user's layout
    // stays.
    std::filesystem::create_directories(Path("SysData"));
    {
        QSettings file(shared, QSettings::IniFormat);
        file.setValue(QStringLiteral("Other/Kept"), 1);
    }
    // The file exists but has no layout yet: the user's stays; closing writes it.
    Reopen();
    EXPECT_TRUE(Shown(32786));
    // Closing writes Settings/State into the existing shared file and keeps its other keys.
    ASSERT_TRUE(m_window->close());
    {
        QSettings file(shared, QSettings::IniFormat);
        EXPECT_TRUE(file.contains(QStringLiteral("Settings/State")));
        EXPECT_EQ(file.value(QStringLiteral("Other/Kept")).toInt(), 1);
    }
    // A shared layout replaces the user's.
    Open();
    // The layout just written, with 符号工具 shown, is read back from the shared file.
    QByteArray sharedState;
    {
        QSettings file(shared, QSettings::IniFormat);
        sharedState = file.value(QStringLiteral("Settings/State")).toByteArray();
    }
    // Hiding the bar and closing also writes the shared file, so the saved shown state is put back
    // afterwards.
    ASSERT_TRUE(m_window->RunCommand(32786));  // hidden in the user's layout ...
    ASSERT_TRUE(m_window->close());
    {
        QSettings file(shared, QSettings::IniFormat);
        file.setValue(QStringLiteral("Settings/State"), sharedState);  // ... shown in the shared one
    }
    // At open the shared layout replaces the user's, so the bar is shown.
    Open();
    EXPECT_TRUE(Shown(32786));
}

TEST_F(DraftorFrameBars, CustomizeDialogOpensModelessAndTheMaximisedWindowIsUsable) {
    // The customise dialog opens as a modeless child named by its command id.
    ASSERT_TRUE(m_window->RunCommand(32771));
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32771"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "定制界面");
    const auto& categories = dialog->GetPresenter().GetCategories();
    ASSERT_FALSE(categories.empty());
    EXPECT_EQ(categories.front().name, "文件");
    // "其他", then the user's tools.
    ASSERT_GE(categories.size(), 2u);
    EXPECT_EQ(categories.back().name, "用户工具");
    EXPECT_EQ(categories[categories.size() - 2].name, "其他");
    const std::vector<unsigned>& others = categories[categories.size() - 2].ids;
    for (const unsigned id : {5019u, 32952u, 32881u, 5308u}) {
        EXPECT_NE(std::ranges::find(others, id), others.end()) << id;
    }
    dialog->close();

    // The maximised window must fit the screen's available area; the check accepts either the
    // frame lying inside it or the client geometry matching it, and the window must exceed its
    // minimum size.
    m_window->showMaximized();
    QTest::qWait(50);
    const QRect screen = m_window->screen()->availableGeometry();
    EXPECT_TRUE(m_window->isMaximized());
    EXPECT_TRUE(screen.contains(m_window->frameGeometry()) || m_window->geometry() == screen);
    EXPECT_GT(m_window->width(), m_window->minimumSizeHint().width());
    EXPECT_GT(m_window->height(), m_window->minimumSizeHint().height());
    const QImage shot = m_window->grab().toImage();
    // The grabbed image is the window size scaled by the device pixel ratio before it is saved for
    // inspection.
    EXPECT_EQ(shot.size(), m_window->size() * shot.devicePixelRatio());
    EXPECT_TRUE(shot.save(QString::fromStdString((TestOutputDir() / "draftor_main_window_maximized.png").string())));
}
