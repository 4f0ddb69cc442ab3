// The plot manager's window under the offscreen platform, driven by command
// ids, over the real plotting server, none, or a plot queue of the tests'
// own that records what is played.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/tests/plotdesktestworld.h"
#include "apps/plotdesk/view/plotdeskviewcore.h"
#include "apps/plotdesk/widgets/kfilelistview.h"
#include "apps/plotdesk/widgets/plotdeskshell.h"
#include "apps/plotdesk/widgets/plotdeskview.h"
#include "core/model/values/klenunittable.h"
#include "marker/model/bed/kmbed.h"
#include "marker/output/kbedprintfile.h"
#include "marker/testing/kmsamplepieces.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/text/knumbertext.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/testing/kaltdrag.h"
#include "platform/testing/klaterstart.h"
#include "platform/testing/kscriptedlockstate.h"
#include "platform/testing/kstackinglog.h"

namespace T = PlotdeskTitles;

namespace {

// Runs the window over the real plotting server; the restart helper leaves the test a second frame
// built on the layout the first one kept.
class PlotdeskWindow : public PlotdeskWorld {
protected:
    void SetUp() override { Start(Server::kReal); }
    // The menu bar and the toolbar floated, the window closed as the user
    // closes it, and a new one made on that layout, not shown yet.
    void RestartWithBarsFloating() {
        // Both bars float at fixed screen points: the menu bar's host and the toolbar the bar set
        // holds under 128.
        FloatToolBar(*m_window->GetMenuBarHost(), QPoint(200, 300));
        FloatToolBar(*m_window->GetToolBars().Find(128), QPoint(240, 360));
        // Pending events are handled before the close, so the floating state is in place when the
        // frame closes.
        QApplication::processEvents();
        ASSERT_TRUE(m_window->close());
        // The old frame is destroyed before the new one is built on the same document.
        m_window.reset();
        m_window = std::make_unique<CMainFrame>(m_document);
    }
};

class PlotdeskWithoutServer : public PlotdeskWorld {
protected:
    void SetUp() override {
        // Any server library that earlier tests loaded and no longer use is dropped before the
        // frame starts without a server.
        CoFreeUnusedLibraries();
        Start(Server::kNone);
    }
};

class PlotdeskQueue : public PlotdeskWorld {
protected:
    void SetUp() override { Start(Server::kFakeQueue); }
    // What the tests' own queue has recorded, such as the indexes it played.
    KFakePrintQueue::State& Queue() { return m_queue->Get(); }
    // A small job, set to the given play state and added to the queue; the job is returned for
    // later checks.
    IIPrintFile* Job(int32_t state) {
        IIPrintFile* job = MakeJob({{0, {0, 0, 200, 100}}});
        job->put_PlayState(state);
        return AddJob(job);
    }
};

// One entry per action: "-" for a separator, otherwise the object name (the command id) and the
// text; hidden actions are left out.
std::vector<std::string> MenuTexts(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            texts.push_back("-");
        } else if (action->isVisible()) {
            texts.push_back(action->objectName().toStdString() + " " + action->text().toStdString());
        }
    }
    return texts;
}

TEST_F(PlotdeskWindow, OpensWithItsMenuToolbarStatusAndPanes) {
    EXPECT_TRUE(m_prompt.Messages().empty());
    EXPECT_EQ(m_window->windowTitle().toStdString(), "Plotdesk - 绘图管理器");
    // The menu bar holds the single File menu.
    ASSERT_EQ(m_window->menuBar()->actions().size(), 1);
    EXPECT_EQ(m_window->menuBar()->windowTitle().toStdString(), "菜单");
    QMenu* file = m_window->menuBar()->actions()[0]->menu();
    EXPECT_EQ(file->title().toStdString(), "文件(&F)");
    EXPECT_EQ(MenuTexts(file),
              (std::vector<std::string>{"57600 新建(&N)", "57601 打开(&O)...", "57603 保存(&S)",
                                        "57604 另存为(&A)...", "32773 倒入PLT文件",
                                        "32774 输出PLT文件", "-", "32771 绘图设置...",
                                        "32772 绘图...", "57607 打印(&P)...", "57609 打印预览(&V)",
                                        "57606 打印设置(&R)...", "-", "57616 最近文件", "-",
                                        "57665 退出(&X)"}));
    // The toolbar, beside the bar that holds the menu bar.
    QList<QToolBar*> bars = m_window->findChildren<QToolBar*>();
    // The menu bar sits in a toolbar of its own, so it is taken out, leaving the one tool bar.
    bars.removeOne(m_window->GetMenuBarHost());
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->windowTitle().toStdString(), "基本工具");
    std::vector<std::string> buttons;
    for (QAction* action : bars[0]->actions()) {
        buttons.push_back(action->isSeparator() ? "-" : action->objectName().toStdString());
    }
    // Separators read "-"; the others are command ids in button order.
    EXPECT_EQ(buttons, (std::vector<std::string>{"32773", "32772", "-", "6011", "6005", "6006",
                                                 "6007", "-", "6008"}));
    EXPECT_EQ(m_window->FindAction(T::kCmdMirror)->toolTip().toStdString(), "上下镜像");
    EXPECT_EQ(m_window->FindAction(T::kCmdMirror)->statusTip().toStdString(), "镜像");
    EXPECT_EQ(m_window->FindAction(T::kCmdPlot)->toolTip().toStdString(), "绘图...");
    // The status pane named "0" shows the idle text.
    EXPECT_EQ(m_window->findChild<QLabel*>(QStringLiteral("0"))->text().toStdString(), "就绪");
    // The preview comes first in the splitter and the job list second, with five columns ending in
    // the page count.
    const QSplitter* splitter = m_window->GetSplitter();
    EXPECT_EQ(splitter->widget(0), m_window->GetView());
    EXPECT_EQ(splitter->widget(1), m_window->GetListView());
    EXPECT_EQ(m_window->GetListView()->columnCount(), 5);
    EXPECT_EQ(m_window->GetListView()->horizontalHeaderItem(4)->text().toStdString(), "页数");
    // The window's picture is kept among the test output.
    ASSERT_TRUE(m_window->grab().save(QString::fromStdString(
        (TestOutputDir() / "plotdesk_main_window.png").string())));
}

// The toolbar joins the bar set: Alt and a drag move its buttons, and the
// lock panes show the locks (empty offscreen); the menu bar docks at the
// bottom; a restart keeps the buttons and the menu bar's place.
TEST_F(PlotdeskWindow, AltDragMovesButtonsLockPanesFollowAndTheMenuBarDocks) {
    QToolBar* bar = m_window->GetToolBars().Find(128);
    ASSERT_NE(bar, nullptr);
    QWidget* plot = bar->widgetForAction(m_window->FindAction(T::kCmdPlot));
    QWidget* deleteFile = bar->widgetForAction(m_window->FindAction(T::kCmdDeleteFile));
    // Dragging the plot button with Alt onto the right edge of the delete button moves it to the
    // end of the bar.
    AltDrag(*plot, deleteFile->mapToGlobal(QPoint(deleteFile->width() - 1, deleteFile->height() / 2)));
    QApplication::processEvents();
    const std::vector<unsigned> moved{T::kCmdImportPlt, 0, T::kCmdZoomAll, T::kCmdMirror, T::kCmdRotateLeft,
                                      T::kCmdRotateRight, 0, T::kCmdDeleteFile, T::kCmdPlot};
    // GetButtons reports separators as 0, and the moved plot button now comes last.
    EXPECT_EQ(m_window->GetToolBars().GetButtons(128), moved);
    const QWidget* shown = bar->widgetForAction(m_window->FindAction(T::kCmdPlot));
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->x(), bar->widgetForAction(m_window->FindAction(T::kCmdDeleteFile))->x());
    EXPECT_FALSE(m_window->FindAction(T::kCmdPlot)->icon().isNull());

    // Offscreen the three lock panes are empty, joined here by "|".
    EXPECT_EQ(LockPaneTexts(*m_window), "||");
    // No pane shows the fixed lock names.
    for (const char* fixed : {"大写", "数字", "滚动"}) {
        for (const QLabel* label : m_window->statusBar()->findChildren<QLabel*>()) {
            EXPECT_NE(label->text(), QString::fromUtf8(fixed));
        }
    }
    // A scripted lock source with caps and scroll on; the key click makes the panes read it,
    // giving "CAP||SCRL".
    auto [source, state] = KScriptedLockState::Make();
    KLockIndicators::Find(*m_window)->SetSource(std::move(source));
    *state = KLockState{true, false, true};
    QTest::keyClick(m_window.get(), Qt::Key_ScrollLock);
    EXPECT_EQ(LockPaneTexts(*m_window), "CAP||SCRL");

    KMenuBarHost* host = m_window->GetMenuBarHost();
    EXPECT_EQ(host->windowTitle().toStdString(), "菜单");
    // The menu bar is docked at the bottom before the close, so the new frame must bring it back
    // there.
    m_window->addToolBar(Qt::BottomToolBarArea, host);
    ASSERT_TRUE(m_window->close());
    m_window.reset();
    m_window = std::make_unique<CMainFrame>(m_document);
    EXPECT_EQ(m_window->GetToolBars().GetButtons(128), moved);
    EXPECT_EQ(m_window->toolBarArea(m_window->GetMenuBarHost()), Qt::BottomToolBarArea);
}

// A layout kept with the menu bar and the toolbar floating comes back into a
// window shown maximised with both the window's transients, mapped and
// raised after it; Alt+F in the window opens the floating menu bar's menu.
TEST_F(PlotdeskWindow, FloatingBarsComeBackAboveTheMaximisedWindowAndItsMenusInReach) {
    ASSERT_NO_FATAL_FAILURE(RestartWithBarsFloating());
    // The stacking log watches windows from here on, so it sees how the bars come back when the
    // window is shown.
    KStackingLog log;
    m_window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QApplication::processEvents();
    // Both bars come back as floating windows, and the log finds nothing wrong with their stacking
    // over the window.
    EXPECT_EQ(KStackingLog::CountFloating(*m_window), 2);
    EXPECT_EQ(log.FloatingFaults(*m_window), std::vector<std::string>{});
    // Alt+F pressed in the window opens the File menu of the floating menu bar.
    EXPECT_TRUE(AltKeyOpensMenu(*m_window, Qt::Key_F, *m_window->menuBar()->actions().front()->menu()));
}

// Started with the print switch on a layout kept with the menu bar and the
// toolbar floating, the program shows nothing of itself: the window never
// shows, and its floating bars stay off the screen until it does.
TEST_F(PlotdeskWindow, PrintSwitchWithFloatingBarsShowsNothingOfTheProgram) {
    ASSERT_NO_FATAL_FAILURE(RestartWithBarsFloating());
    // An empty jobs.pri and a queued job.pdf for any file the print run asks for.
    std::ofstream(Path("jobs.pri")).close();
    m_chooser.QueuePath(Path("job.pdf").string());
    KShellStart start = TestShellStart("Plotdesk", {"/p", Path("jobs.pri").string()});
    // With "/p" the start does its work and reports something other than kRun, so the program
    // would not enter its event loop.
    EXPECT_NE(start.Run(PlotdeskShell::Actions(*m_window)), KShellStart::kRun);
    QApplication::processEvents();
    QWidget* bars[] = {m_window->GetMenuBarHost(), m_window->GetToolBars().Find(128)};
    // The bars are still floating windows, yet none of the program's windows may be on screen.
    for (const QWidget* bar : bars) ASSERT_TRUE(bar->isWindow()) << "floating";
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(shown->windowHandle() && shown->windowHandle()->isVisible())
            << shown->windowTitle().toStdString() << " on the screen";
    }
    // Once the window is shown, each floating bar must appear with it.
    m_window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QApplication::processEvents();
    for (const QWidget* bar : bars) {
        EXPECT_TRUE(bar->windowHandle()->isVisible()) << bar->windowTitle().toStdString() << " with its window";
    }
}

TEST_F(PlotdeskWindow, TurnIconsTurnTheWayTheirTooltipsSay) {
    // A three-quarter arc from the bottom: the quarter left open lies on the
    // side the arrow turns away from, its head on the other.
    struct Case {
        unsigned id;
        const char* tip;
        bool openOnTheLeft;
    };
    for (const Case& c : {Case{T::kCmdRotateLeft, "向左旋转90度", true},
                          Case{T::kCmdRotateRight, "向右旋转90度", false}}) {
        QAction* action = m_window->FindAction(c.id);
        EXPECT_EQ(action->toolTip().toStdString(), c.tip);
        // The icon is drawn at 16 × 15 and a pixel counts as ink above alpha 100.
        const QImage icon = action->icon().pixmap(16, 15).toImage();
        auto ink = [&icon](int x0, int x1) {
            int count = 0;
            for (int y = 10; y < icon.height(); ++y) {
                for (int x = x0; x < x1; ++x) count += qAlpha(icon.pixel(x, y)) > 100;
            }
            return count;
        };
        const int left = ink(0, 7), right = ink(9, 16);
        EXPECT_EQ(left == 0, c.openOnTheLeft) << c.tip << " " << left << " " << right;
        EXPECT_EQ(right == 0, !c.openOnTheLeft) << c.tip << " " << left << " " << right;
    }
}

// Without a server the frame still shows and says so once; every command, and the timer, then
// leaves the list empty and adds no message.
TEST_F(PlotdeskWithoutServer, SaysSoOnceAndKeepsAnEmptyList) {
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"绘图机初始化失败!"});
    EXPECT_TRUE(m_window->isVisible());
    // A path is queued in case the import asks, though the import returns before the chooser while
    // the queue is unusable.
    m_chooser.QueuePath(Path("a.plt").string());
    for (unsigned id : {T::kCmdImportPlt, T::kCmdPlot, T::kCmdMirror, T::kCmdDeleteFile,
                        T::kCmdZoomAll, T::kCmdPlotSetting}) {
        m_window->RunCommand(id);
    }
    m_window->OnTimer();
    EXPECT_TRUE(List().GetRows().empty());
    EXPECT_EQ(m_window->GetListView()->rowCount(), 0);
    EXPECT_EQ(m_prompt.Messages().size(), 1u);
}

// Opening a document renames the window and adds a recent file; a new document leaves the job and
// its row in place.
TEST_F(PlotdeskWindow, DocumentsLeaveTheQueueAlone) {
    AddJob(MakeJob({{0, {0, 0, 10, 10}}}));
    std::ofstream(Path("a.pri")) << "";
    ASSERT_TRUE(m_window->OpenFile(QString::fromStdString(Path("a.pri").string())));
    EXPECT_EQ(m_window->windowTitle().toStdString(), "a.pri - 绘图管理器");
    m_window->RunCommand(T::kCmdNew);
    EXPECT_EQ(m_window->GetPrinting().GetCount(), 1);
    EXPECT_EQ(List().GetRows().size(), 1u);
    EXPECT_EQ(m_window->GetRecentFiles().size(), 1);
}

// A marker's plot as a PLT file, written by the marker library.
void WriteMarkerPlt(const std::filesystem::path& path) {
    // A bed with one piece laid out, and only output switches 6 and 17 on, written through the
    // marker library.
    KMBed bed;
    bed.GetMaterial().SetMatWidth(200);
    auto group = std::make_unique<KMArrange>();
    group->Add(kmsample::Piece("A", 10000, 20000, 100000, 50000));
    bed.AddArrange(std::move(group));
    KPutOutControl switches;
    for (int i = 0; i < KPutOutControl::kCount; ++i) switches.SetAt(i, i == 6 || i == 17);
    KLenUnitTable units;
    IIPrintFile* file = CreateBedPrintFile(units, bed, switches, 0, 10, 4, 1);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WritePLTFile(file, path.string()));
    ReleasePrintFile(file);
}

TEST_F(PlotdeskWindow, ImportsAMarkersPltAndRefusesAMissingFile) {
    WriteMarkerPlt(Path("bed.plt"));
    m_chooser.QueuePath(Path("bed.plt").string());
    ASSERT_TRUE(m_window->RunCommand(T::kCmdImportPlt));
    // The import adds one kept, unticked row whose name is the file name and whose tooltip is the
    // full path.
    ASSERT_EQ(List().GetRows().size(), 1u);
    const KFileList::Row& row = List().GetRows()[0];
    EXPECT_EQ(row.name, "bed.plt");
    EXPECT_EQ(m_window->GetListView()->item(0, 0)->text().toStdString(), "bed.plt");
    EXPECT_EQ(m_window->GetListView()->item(0, 0)->toolTip().toStdString(), Path("bed.plt").string());
    EXPECT_EQ(row.state, "保留");
    EXPECT_FALSE(row.checked);
    EXPECT_EQ(row.image, 0);
    // The frame of the bed: 110 mm along, 200 across.
    EXPECT_EQ(row.length, "11.00厘米");
    EXPECT_EQ(row.width, "20.00厘米");
    // Only the form of the page count is checked, digits then "页".
    EXPECT_TRUE(std::regex_match(row.pages, std::regex("[0-9]+页"))) << row.pages;
    EXPECT_EQ(m_window->GetListView()->item(0, 2)->text().toStdString(), "11.00厘米");
    // The imported job is current, and the preview scale shows it was fitted.
    EXPECT_EQ(List().GetSelFile(), m_window->GetPrinting().GetAt(0));
    EXPECT_GT(m_window->GetViewCore().GetScale(), 0.002);  // fitted

    // A missing file gives the open failure with its caption and leaves the one job queued.
    m_chooser.QueuePath(Path("missing.plt").string());
    m_window->RunCommand(T::kCmdImportPlt);
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"文件打开失败!"});
    EXPECT_EQ(m_prompt.Captions(), std::vector<std::string>{"打开"});
    EXPECT_EQ(m_window->GetPrinting().GetCount(), 1);
    ASSERT_TRUE(m_window->grab().save(QString::fromStdString(
        (TestOutputDir() / "plotdesk_window_job.png").string())));
}

TEST_F(PlotdeskWindow, PlottingAReadyJobSendsItToThePort) {
    // The plotter's port LPT1 stands for a file that is not there yet.
    KProgramFolder::OverrideForTesting(m_folder);
    std::filesystem::create_directories(m_folder / "SysData");
    std::ofstream(m_folder / "SysData" / "ports.ini") << "[Ports]\nLPT1=" << Path("port.plt").string() << "\n";
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        FindControl<QComboBox>(&dialog, 3001)->setCurrentIndex(4);  // LPT1
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    m_window->RunCommand(T::kCmdPlotSetting);
    WriteMarkerPlt(Path("bed.plt"));
    m_chooser.QueuePath(Path("bed.plt").string());
    ASSERT_TRUE(m_window->RunCommand(T::kCmdImportPlt));
    // A double click readies the kept job so the plot command sends it.
    List().DoubleClick(0);
    ASSERT_EQ(States(), std::vector<std::string>{"就绪"});

    // The plot command's dialog is confirmed with its id 1.
    runner.Queue([](QDialog& dialog) { FindControl<QPushButton>(&dialog, 1)->click(); });
    m_window->RunCommand(T::kCmdPlot);
    // The send is under way while a visible window carries the sending title.
    auto sending = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QStringLiteral("正在发送绘图数据..")) return true;
        }
        return false;
    };
    // Waits up to 20 seconds, handling events and deferred deletions so the progress window, once
    // closed and deleted, stops counting.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sending() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(sending());
    EXPECT_TRUE(m_prompt.Messages().empty()) << testing::PrintToString(m_prompt.Messages());
    std::ifstream port(Path("port.plt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(port)), std::istreambuf_iterator<char>());
    // The port file holds HP-GL, shown by a pen down command, and no message was raised.
    EXPECT_NE(bytes.find("PD"), std::string::npos) << bytes.size();
    KProgramFolder::OverrideForTesting({});
}

// One kept job plays; with two kept jobs nothing plays and a ready job is asked for; once job 1 is
// ready the next run adds index 1 alone.
TEST_F(PlotdeskQueue, PlayTakesOneJobOrTheReadyOnes) {
    Job(0);
    m_window->RunCommand(T::kCmdPlot);
    EXPECT_EQ(Queue().played, std::vector<long>{0});
    Job(0);
    m_window->RunCommand(T::kCmdPlot);
    EXPECT_EQ(Queue().played, std::vector<long>{0});
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"请设置打印文件为就绪状态..."});
    m_window->GetPrinting().GetAt(1)->put_PlayState(1);
    m_window->RunCommand(T::kCmdPlot);
    EXPECT_EQ(Queue().played, (std::vector<long>{0, 1}));
}

// A printing job is neither played nor deleted: plotting prompts instead, the timer refresh adds
// the dots, a double click leaves state 2 but rebuilds and makes it current, and delete is refused
// with an error icon.
TEST_F(PlotdeskQueue, APrintingJobIsNeitherPlayedNorDeleted) {
    IIPrintFile* job = Job(2);
    m_window->RunCommand(T::kCmdPlot);
    EXPECT_TRUE(Queue().played.empty());
    EXPECT_EQ(States(), std::vector<std::string>{"正在打印"});
    m_window->OnTimer();
    EXPECT_EQ(States(), std::vector<std::string>{"正在打印..."});
    List().DoubleClick(0);
    int32_t state = 0;
    job->get_PlayState(&state);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(States(), std::vector<std::string>{"正在打印"});  // rebuilt
    EXPECT_EQ(List().GetSelFile(), job);
    m_window->RunCommand(T::kCmdDeleteFile);
    EXPECT_EQ(m_window->GetPrinting().GetCount(), 1);
    EXPECT_EQ(m_prompt.Messages(),
              (std::vector<std::string>{"正在打印...", "正在打印,不能删除!"}));
    EXPECT_EQ(m_prompt.Captions().back(), "删除");
    EXPECT_EQ(m_prompt.Icons().back(), KPrompt::IconEnum::Error);
}

// A double click readies and ticks the job and makes it current; deleting it empties the queue,
// the rows and the table.
TEST_F(PlotdeskQueue, DoubleClickReadiesAndDeleteEmptiesTheList) {
    IIPrintFile* job = Job(0);
    List().DoubleClick(0);
    EXPECT_EQ(States(), std::vector<std::string>{"就绪"});
    EXPECT_TRUE(List().GetRows()[0].checked);
    EXPECT_EQ(List().GetSelFile(), job);
    m_window->RunCommand(T::kCmdDeleteFile);
    EXPECT_EQ(m_window->GetPrinting().GetCount(), 0);
    EXPECT_TRUE(List().GetRows().empty());
    EXPECT_EQ(m_window->GetListView()->rowCount(), 0);
    // The preview is grey alone.
    const QImage preview = m_window->GetView()->Render();
    // With no job the preview's centre shows the plain grey background.
    EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(192, 192, 192));
}

// hp2xx's extent of a PLT file, plotter units (40 a millimetre). Only the
// extent it reports is wanted: its picture goes nowhere.
void Hp2xxExtent(const std::filesystem::path& plt, double& a, double& b) {
    // hp2xx's picture goes to /dev/null; only its report is parsed.
    std::string output;
    ASSERT_EQ(kplotmodule::RunHp2xx(plt, "/dev/null", output), 0) << output;
    std::smatch range;
    // The report's range "(x1, y1) ... (x2, y2)" gives the extents: (0, 0) ... (8000, 4000) yields
    // a = 8000 and b = 4000.
    const std::regex pattern(
        R"(Coordinate range: \((-?[0-9.]+), (-?[0-9.]+)\) \.\.\. \((-?[0-9.]+), (-?[0-9.]+)\))");
    ASSERT_TRUE(std::regex_search(output, range, pattern)) << output;
    const auto number = [&range](int i) { return KNumberText::ParseDouble(range[i].str()); };
    a = number(3) - number(1);
    b = number(4) - number(2);
}

TEST_F(PlotdeskQueue, MirrorTurnsAndExportReadBackByHp2xx) {
    // The test is skipped when hp2xx is not installed.
    if (!std::filesystem::exists("/usr/bin/hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    IIPrintFile* job = AddJob(MakeJob({{0, {0, 0, 200, 0, 200, 100}}}));
    // The job is made current, so the export and turn commands act on it.
    List().SetSelFile(job);
    double a = 0, b = 0, c = 0, d = 0;
    m_chooser.QueuePath(Path("plain.plt").string());
    m_window->RunCommand(T::kCmdExportPlt);
    Hp2xxExtent(Path("plain.plt"), a, b);
    m_window->RunCommand(T::kCmdRotateLeft);
    m_chooser.QueuePath(Path("left.plt").string());
    m_window->RunCommand(T::kCmdExportPlt);
    Hp2xxExtent(Path("left.plt"), c, d);
    // A quarter turn left swaps the two extents, within 2 units.
    EXPECT_NEAR(a, d, 2);  // a quarter turn swaps the extents
    EXPECT_NEAR(b, c, 2);
    // Turning right undoes the left turn; after the mirror the job's rect is still 200 × 100, and
    // its export has the plain extents.
    m_window->RunCommand(T::kCmdRotateRight);
    m_window->RunCommand(T::kCmdMirror);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    job->GetRect(&x1, &y1, &x2, &y2);
    EXPECT_NEAR(x2 - x1, 200, 1e-6);
    EXPECT_NEAR(y2 - y1, 100, 1e-6);
    m_chooser.QueuePath(Path("mirror.plt").string());
    m_window->RunCommand(T::kCmdExportPlt);
    Hp2xxExtent(Path("mirror.plt"), c, d);
    EXPECT_NEAR(a, c, 2);
    EXPECT_NEAR(b, d, 2);
    EXPECT_TRUE(m_prompt.Messages().empty());
    // A path inside a folder that does not exist fails the write with the save message and
    // caption.
    m_chooser.QueuePath((m_folder / "none" / "x.plt").string());
    m_window->RunCommand(T::kCmdExportPlt);
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"磁盘空间不足或文件路径错误!"});
    EXPECT_EQ(m_prompt.Captions(), std::vector<std::string>{"保存"});
}

}  // namespace

// The list tracks the pointer: the row under it shows highlighted, whole,
// on screen at once, and none once the pointer has left.
TEST_F(PlotdeskQueue, TheRowUnderThePointerShowsHighlighted) {
    // Three kept jobs; colours are sampled 5 pixels inside the right edge of the last column,
    // halfway down a row.
    for (int i = 0; i < 3; ++i) Job(0);
    KFileListView* view = m_window->GetListView();
    ASSERT_EQ(view->rowCount(), 3);
    QWidget* viewport = view->viewport();
    const int x = view->columnViewportPosition(4) + view->columnWidth(4) - 5;
    const auto rowY = [view](int row) { return view->rowViewportPosition(row) + view->rowHeight(row) / 2; };
    // Each sample first handles pending events so the grab shows the latest hover.
    const auto shown = [&](int row) {
        QCoreApplication::processEvents();
        return viewport->grab().toImage().pixelColor(x, rowY(row));
    };
    // Row 2 is never under the pointer, so its colour stands for a plain row.
    const QColor plain = shown(2);
    const QPoint over(view->columnViewportPosition(1) + 5, rowY(1));
    // The pointer moves over column 1 of row 1, yet the sample in column 4 changes too, so the
    // whole row is highlighted.
    QMouseEvent move(QEvent::MouseMove, over, viewport->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(view->GetHoverRow(), 1);
    EXPECT_NE(shown(1), plain);
    EXPECT_EQ(shown(0), plain);
    EXPECT_EQ(shown(2), plain);
    // Leaving the viewport clears the hover row and its highlight.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(view->GetHoverRow(), -1);
    EXPECT_EQ(shown(1), plain);
}
