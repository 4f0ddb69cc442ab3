/*
 * Drives a queued plot job from IIPrintManage::Play through the plot dialog to the send window and
 * the bytes written at the configured port. The fixture points the program folder at the test's
 * Folder() and saves one plotter profile per test. Each test writes SysData/ports.ini to bind a
 * port number to a pseudo terminal, a plain file or a missing path, and KScriptedDialogRunner
 * answers the modal dialogs in the order they were queued. The send window is not modal, so tests
 * pump the event loop until it deletes itself or 20 s pass, then check the job's play state and
 * which spool files remain.
 */
#include "plotserver/tests/plottestsupport.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "plotserver/settings/poltobjectarray.h"
#include "plotserver/testing/pseudoterminal.h"
#include "plotserver/widgets/senddlg.h"

namespace {

// Playing a queued job end to end: the plot dialog, the spool file, the send
// window and the bytes at the port.
class PlayJobTest : public PlotServerTest {
protected:
    void SetUp() override {
        PlotServerTest::SetUp();
        VZ_REQUIRE_WIDGET_APPLICATION();
        // Overrides the program folder so that profiles, ports.ini and spool files read or written
        // by the server all live in this test's Folder().
        KProgramFolder::OverrideForTesting(Folder());
    }
    void TearDown() override {
        // Leftover send windows are deleted here. A test that fails before its window closes would
        // otherwise leave it among the top-level widgets, where SendWindow() in the next test
        // would find it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (dynamic_cast<SendDlg*>(widget)) delete widget;
        }
        KProgramFolder::OverrideForTesting({});
        PlotServerTest::TearDown();
    }

    // Saves a one-entry profile list, made current, so the Play path loads exactly this plotter.
    // An ASSERT inside this void helper ends only the helper, not the calling test.
    void SaveProfile(const PoltObject& profile) {
        PoltObjectArray list;
        list.Add(profile);
        list.SetCurrent(0);
        ASSERT_TRUE(list.SaveFile());
    }
    // A queue holding one plot 300 mm long and 200 mm high.
    IIPrintManage* QueueWithPlot() {
        // The caller owns the returned queue and must Release it. The file holds one polyline from
        // (0,0) to (300,0) to (300,200), which gives the plot its 300 by 200 mm extent.
        IIPrintManage* queue = Create<IIPrintManage>(CLSID_IPrintManage);
        IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
        file->put_Name("布局1");
        file->Add(MakePolyline({{0, 0}, {300, 0}, {300, 200}}));
        queue->Add(file);
        return queue;
    }
    static int32_t PlayState(IIPrintManage* queue) {
        // Reads the play state of the queue's first job, or -1 if get_PlayState leaves it unset.
        // Tests expect 0 after a completed send and the earlier value after a failed one.
        IIPrintFile* file = nullptr;
        queue->GetAt(0, &file);
        int32_t state = -1;
        file->get_PlayState(&state);
        return state;
    }
    static SendDlg* SendWindow() {
        // Returns the first top-level SendDlg. A null result is how the tests see that the send
        // window has closed and been deleted.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<SendDlg*>(widget)) return window;
        }
        return nullptr;
    }
    // Files other than the server's own left in its folder.
    std::vector<std::string> SpoolFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            // The regular-file check skips subfolders such as SysData, so ports.ini written there
            // is never counted.
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // Control id 1 is the dialog's OK button.
    static void ClickOk(QDialog& dialog) { FindControl<QPushButton>(&dialog, 1)->click(); }
};

TEST_F(PlayJobTest, PlayingSendsToTheSerialPortAndCleansUp) {
    // A pseudo terminal stands in for the plotter. Its slave path is bound to COM1, and profile
    // port 1 selects that entry.
    PseudoTerminal plotter;
    ASSERT_TRUE(plotter.IsOpen());
    {
        std::ofstream ini(Folder() / "SysData" / "ports.ini");
        ini << "[Ports]\nCOM1=" << plotter.SlavePath() << "\n";
    }
    PoltObject profile;
    profile.DeviceName = "HPGL";
    profile.TypeName = "通用绘图机";
    profile.GetPortSetting()->Port = 1;
    SaveProfile(profile);
    IIPrintManage* queue = QueueWithPlot();

    // One scripted OK answers the plot dialog. The runner records each dialog's title, so exactly
    // one title shows that no other modal dialog came up.
    KScriptedDialogRunner runner;
    runner.Queue(ClickOk);
    EXPECT_EQ(queue->Play(0), S_OK);
    ASSERT_EQ(runner.Titles().size(), 1u);
    EXPECT_EQ(runner.Titles()[0], "绘图");

    SendDlg* window = SendWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "正在发送绘图数据..");
    // The window's control id tells which send path was taken: serial here, copy for a port bound
    // to a plain file. The next-page button stays hidden for a single output.
    EXPECT_EQ(GetControlId(window), SendDlg::kIdSerial);
    EXPECT_FALSE(FindControl<QWidget>(window, SendDlg::kIdNextPage)->isVisible());
    EXPECT_FALSE(window->isModal());

    // The HP-GL arrives at the terminal, then the window goes by itself.
    std::string bytes;
    // Pumps events in 50 ms slices until the window is gone or 20 s pass. DeferredDelete is sent
    // by hand because deleteLater events are not run by processEvents outside a running event
    // loop, so the closed window would otherwise stay listed. Each pass also drains up to 64 KiB
    // from the terminal with a 20 ms wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (SendWindow() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bytes += plotter.Read(1 << 16, std::chrono::milliseconds(20));
    }
    // PU and PD are the HP-GL pen up and pen down commands; on failure the whole received text is
    // printed.
    EXPECT_NE(bytes.find("PU"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("PD"), std::string::npos);
    EXPECT_EQ(SendWindow(), nullptr);
    // A completed play leaves state 0 and removes its spool file.
    EXPECT_EQ(PlayState(queue), 0);
    EXPECT_TRUE(SpoolFiles().empty());
    queue->Release();
}

TEST_F(PlayJobTest, PlayingToAFilePortMakesTheFileOrClosesTheWindowKeepingTheSpoolFile) {
    struct Case {
        std::filesystem::path port;
        bool sent;
    };
    // Port 5 is bound to LPT1. The first path can be created. The second lies under a folder that
    // does not exist, so opening it fails.
    const Case cases[] = {{Folder() / "plot.plt", true}, {Folder() / "no such folder" / "plot.plt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.string());
        {
            std::ofstream ini(Folder() / "SysData" / "ports.ini");
            ini << "[Ports]\nLPT1=" << c.port.string() << "\n";
        }
        PoltObject profile;
        profile.DeviceName = "HPGL";
        profile.GetPortSetting()->Port = 5;
        SaveProfile(profile);
        IIPrintManage* queue = QueueWithPlot();
        const int32_t before = PlayState(queue);
        // The recording prompt captures messages instead of showing them, so the failure text can
        // be compared without a box blocking the test.
        KRecordingPrompt prompt;
        KScriptedDialogRunner runner;
        runner.Queue(ClickOk);
        EXPECT_EQ(queue->Play(0), S_OK);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (SendWindow() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(SendWindow(), nullptr);
        // The port file exists only if the send opened and wrote it.
        EXPECT_EQ(std::filesystem::exists(c.port), c.sent);
        if (c.sent) {
            std::ifstream sent(c.port, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(sent)), std::istreambuf_iterator<char>());
            EXPECT_NE(bytes.find("PD"), std::string::npos) << bytes;
            EXPECT_TRUE(prompt.Messages().empty());
            EXPECT_EQ(PlayState(queue), 0);
        } else {
            // On failure the user is told once, and the job keeps the state it had before Play.
            EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"端口被占用或设置错误!"});
            EXPECT_EQ(PlayState(queue), before);
        }
        // The port file and any spool files are removed here, because the next case reuses the
        // same folder and names.
        std::filesystem::remove(c.port);
        // A failed plot keeps its spool file.
        EXPECT_EQ(SpoolFiles().size(), c.sent ? 0u : 1u) << testing::PrintToString(SpoolFiles());
        for (const std::string& name : SpoolFiles()) std::filesystem::remove(Folder() / name);
        queue->Release();
    }
}

// A port that does not open, as the user meets it: the send window goes at
// once, and the box that tells why stays on screen, over the main window,
// until OK; the job keeps its state and its spool file.
TEST_F(PlayJobTest, APortThatDoesNotOpenIsToldInABoxThatOutlivesTheSendWindow) {
    {
        // COM1 points into a folder that does not exist, so the serial port cannot be opened.
        std::ofstream ini(Folder() / "SysData" / "ports.ini");
        ini << "[Ports]\nCOM1=" << (Folder() / "no such device" / "ttyS0").string() << "\n";
    }
    PoltObject profile;
    profile.DeviceName = "HPGL";
    profile.GetPortSetting()->Port = 1;
    SaveProfile(profile);
    IIPrintManage* queue = QueueWithPlot();
    const int32_t before = PlayState(queue);
    // The shown main window gives the message box a parent to check. KMessageBoxPrompt turns the
    // failure into a real QMessageBox, which the runner meets as its second dialog.
    QMainWindow main;
    main.show();
    KMessageBoxPrompt boxes;
    KPrompt::Install(&boxes);
    KScriptedDialogRunner runner;
    runner.Queue(ClickOk);
    bool boxSeen = false;
    // Runs while the box is modal. The QPointer turns null if the box is deleted, so the checks
    // after the send window ends show that the box outlived it. Ok is clicked only after that.
    runner.Queue([&](QDialog& shown) {
        QPointer<QDialog> box(&shown);
        EXPECT_EQ(static_cast<QMessageBox&>(shown).text().toStdString(), "端口被占用或设置错误!");
        EXPECT_EQ(shown.parentWidget(), &main);
        // The event loop runs on while the box waits: the send window ends.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (SendWindow() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(SendWindow(), nullptr);
        ASSERT_FALSE(box.isNull());
        EXPECT_TRUE(box->isVisible());
        boxSeen = true;
        static_cast<QMessageBox&>(shown).button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(queue->Play(0), S_OK);
    // The window manager makes the new send window the active one, here
    // before the failure is told.
    ASSERT_NE(SendWindow(), nullptr);
    // Activating the send window before the failure is reported means the parent check inside the
    // box handler runs with the send window active.
    QApplication::setActiveWindow(SendWindow());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The box comes from the event loop after Play returns, so events are pumped until the second
    // handler has run or 20 s pass.
    while (!boxSeen && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_TRUE(boxSeen);
    // Two titles, the plot dialog and the box, and no queued handler left unused.
    EXPECT_EQ(runner.Titles().size(), 2u);
    EXPECT_EQ(runner.Pending(), 0);
    EXPECT_EQ(SendWindow(), nullptr);
    // The job is still queued as it was, its spool file kept.
    EXPECT_EQ(PlayState(queue), before);
    // The failed job stays queued: the count is still 1.
    int32_t count = 0;
    queue->get_Count(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(SpoolFiles().size(), 1u) << testing::PrintToString(SpoolFiles());
    // The prompt is uninstalled before the local KMessageBoxPrompt goes out of scope.
    KPrompt::Install(nullptr);
    queue->Release();
}

TEST_F(PlayJobTest, OutOfRangeIndexAndCancelWriteNothing) {
    PoltObject profile;
    profile.DeviceName = "HPGL";
    SaveProfile(profile);
    IIPrintManage* queue = QueueWithPlot();
    KScriptedDialogRunner runner;
    // Index 5 is past the single queued job, so Play returns S_OK without showing a dialog.
    EXPECT_EQ(queue->Play(5), S_OK);
    EXPECT_TRUE(runner.Titles().empty());
    // Cancel in the plot dialog.
    EXPECT_EQ(queue->Play(0), S_OK);
    EXPECT_EQ(runner.Titles().size(), 1u);
    EXPECT_TRUE(SpoolFiles().empty());
    EXPECT_EQ(SendWindow(), nullptr);
    queue->Release();
}

TEST_F(PlayJobTest, PageFilesOfAPlotWiderThanThePageShowTheWidthMessage) {
    PoltObject profile;
    profile.DeviceName = "CUTTER";
    // Cutter profile writing page files. SetPageSize takes length then width, so the page is 500
    // mm long and 100 mm wide, narrower than the plot's 200 mm height.
    profile.OutputKind = 1;
    profile.SingleFile = 0;
    profile.PageFiles = 1;
    profile.SetPageSize(500, 100);
    SaveProfile(profile);
    IIPrintManage* queue = QueueWithPlot();
    KRecordingPrompt prompt;
    KScriptedDialogRunner runner;
    runner.Queue(ClickOk);
    EXPECT_EQ(queue->Play(0), S_OK);
    // The width problem is reported once with its own caption, before any spool file or send
    // window exists.
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "绘图机页面宽度设置错误,请重新设置!");
    EXPECT_EQ(prompt.Captions()[0], "页面宽度设置错误");
    EXPECT_TRUE(SpoolFiles().empty());
    EXPECT_EQ(SendWindow(), nullptr);
    queue->Release();
}

TEST_F(PlayJobTest, PlotFileWithoutQueuePlaysNothing) {
    // A print file created alone, never added to a queue, plays nothing: no dialog and S_OK.
    IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
    file->Add(MakePolyline({{0, 0}, {10, 10}}));
    KScriptedDialogRunner runner;
    EXPECT_EQ(file->Play(), S_OK);
    EXPECT_TRUE(runner.Titles().empty());
    file->Release();
}

TEST_F(PlayJobTest, CopySendShowsNextPageForTwoFiles) {
    // Port 7 maps to a plain file standing for the device.
    const auto device = Folder() / "SysData" / "lp";
    // Port 7 is bound to LPT3, a plain empty file, so the send window takes the copy path.
    WriteAll(device, "");
    {
        std::ofstream ini(Folder() / "SysData" / "ports.ini");
        ini << "[Ports]\nLPT3=" << device.string() << "\n";
    }
    PoltObject profile;
    profile.DeviceName = "CUTTER";
    profile.OutputKind = 1;
    profile.SingleFile = 0;
    profile.PageFiles = 1;
    // The page is 200 mm long, so the 300 mm long plot is split across two page files. Setting
    // XOffset to 0 keeps the plot's extent as drawn. Two files make the next-page button visible.
    profile.SetPageSize(200, 1000);
    profile.GetPortSetting()->Port = 7;
    SaveProfile(profile);
    IIPrintManage* queue = QueueWithPlot();
    queue->put_XOffset(0);
    KScriptedDialogRunner runner;
    runner.Queue(ClickOk);
    EXPECT_EQ(queue->Play(0), S_OK);
    SendDlg* window = SendWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetControlId(window), SendDlg::kIdCopy);
    EXPECT_TRUE(FindControl<QWidget>(window, SendDlg::kIdNextPage)->isVisible());
    // The close box stops; the spool files go.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SendWindow(), nullptr);
    EXPECT_EQ(PlayState(queue), 0);
    queue->Release();
}

}  // namespace
