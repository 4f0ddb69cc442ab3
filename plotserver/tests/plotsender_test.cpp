/*
 * Tests PlotSender, which runs a send in the background between Start and Wait, writing spool
 * files to a parallel port, a serial line or a copy target. It reports commands, progress and
 * messages through a Display and deletes each spool file once it is sent. MapPort writes the
 * ports.ini in the test folder's SysData, which maps port names to devices or plain files. A fake
 * clock records the sleeps between pieces. Recorder captures the callbacks and samples the plot
 * file's PlayState at each progress step, which shows a send holding state 2 and leaving 0, while
 * a failed send keeps the spool file and state 1.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/kprogramfolder.h"
#include "platform/testing/kfakeclock.h"
#include "platform/testing/kfakemodemlines.h"
#include "platform/testing/krecordingprompt.h"
#include "plotserver/devices/plotsender.h"
#include "plotserver/output/plotjob.h"
#include "plotserver/server/iprintfile.h"
#include "plotserver/testing/pseudoterminal.h"
#include "plottestsupport.h"

namespace {

// What a send showed: commands, progress and PlayState at each progress step.
struct Recorder {
    // Guards the vectors, which the sender's callbacks fill while the send runs.
    std::mutex mutex;
    std::vector<int> commands;
    std::vector<int> progress;
    std::vector<int32_t> playStates;
    std::vector<std::string> messages;
    // When set, each progress step also records the file's PlayState; -1 means no file was set.
    IIPrintFile* file = nullptr;

    PlotSender::Display Display() {
        PlotSender::Display display;
        display.command = [this](int id) {
            std::lock_guard lock(mutex);
            commands.push_back(id);
        };
        display.progress = [this](int position) {
            // PlayState is fetched before the lock is taken, so the lock covers only the vectors.
            int32_t state = -1;
            if (file) file->get_PlayState(&state);
            std::lock_guard lock(mutex);
            progress.push_back(position);
            playStates.push_back(state);
        };
        display.message = [this](const std::string& text) {
            std::lock_guard lock(mutex);
            messages.push_back(text);
        };
        return display;
    }
};

class PlotSenderTest : public PlotServerTest {
protected:
    void SetUp() override {
        PlotServerTest::SetUp();
        // The sender reads its port map from this folder; TearDown resets the override.
        KProgramFolder::OverrideForTesting(Folder());
        m_file = Create<IIPrintFile>(CLSID_IPrintFile);
        m_file->put_Name("布局1");
        // State 1 is what a good send must change to 0 and a failed one must keep.
        m_file->put_PlayState(1);
        m_job = std::make_shared<PlotJob>();
        m_job->SetName("布局1");
        m_recorder.file = m_file;
    }
    void TearDown() override {
        if (m_file) m_file->Release();
        KProgramFolder::OverrideForTesting({});
        PlotServerTest::TearDown();
    }

    void MapPort(const std::string& name, const std::string& device) {
        // The file is opened for appending, so each call adds another [Ports] section with one
        // entry.
        std::ofstream ini(Folder() / "SysData" / "ports.ini", std::ios::app);
        ini << "[Ports]\n" << name << "=" << device << "\n";
    }
    std::string Spool(const std::string& name, const std::string& bytes) {
        const auto path = Folder() / name;
        WriteAll(path, bytes);
        return path.string();
    }
    // Handshake defaults to 0; the COM2 case in FilePortIsMadeAndWritten passes 2.
    static PortSetting Port(int port, int handshake = 0) {
        PortSetting setting;
        setting.Port = port;
        setting.Handshake = handshake;
        return setting;
    }
    int32_t PlayState() {
        int32_t state = -1;
        m_file->get_PlayState(&state);
        return state;
    }

    IIPrintFile* m_file = nullptr;
    std::shared_ptr<PlotJob> m_job;
    Recorder m_recorder;
    KFakeClock m_clock;
};

TEST_F(PlotSenderTest, KindAndPortNames) {
    struct Case {
        int outputKind;
        int port;
        bool sends;
        PlotSender::Kind kind;
    };
    // Output kind 0 sends ports 1 and 4 as Serial, and 5 and 0 as Port. Kind 1 sends port 7 as
    // Copy but refuses port 0, and kind 2 is refused.
    const Case cases[] = {
        {0, 1, true, PlotSender::Kind::Serial}, {0, 4, true, PlotSender::Kind::Serial},
        {0, 5, true, PlotSender::Kind::Port},   {0, 0, true, PlotSender::Kind::Port},
        {1, 7, true, PlotSender::Kind::Copy},   {1, 0, false, {}},
        {2, 8, false, {}},
    };
    for (const Case& c : cases) {
        PlotSender::Kind kind{};
        EXPECT_EQ(PlotSender::ChooseKind(c.outputKind, c.port, kind), c.sends) << c.port;
        if (c.sends) EXPECT_EQ(kind, c.kind) << c.port;
    }
    EXPECT_EQ(PlotSender::PortName(2), "COM2");
    EXPECT_EQ(PlotSender::PortName(7), "LPT3");
    EXPECT_EQ(PlotSender::PortName(0), "");  // no "LPT-4"
    EXPECT_EQ(PlotSender::PortName(8), "");
}

TEST_F(PlotSenderTest, PortSendWritesLinesWithoutEndsToAFifo) {
    const auto fifo = Folder() / "plotter.fifo";
    // mkfifo makes a named pipe that only this user can read and write.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    MapPort("LPT1", fifo.string());
    const std::string first = Spool("a", "PU0,0;\r\n\r\nPD1,1;\r\n");
    const std::string second = Spool("b", "SP0;");
    // Lines go out without their "\r\n" and the empty line adds nothing, so the two files join
    // into this string.
    const std::string expected = "PU0,0;PD1,1;SP0;";
    // The reading end is open before the send starts: a FIFO drops what was
    // written once its last writer closes with no reader holding it.
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    // Polls every 50 ms for up to 10 seconds until enough bytes have arrived, so a stalled send
    // fails the comparison instead of hanging.
    auto reader = std::async(std::launch::async, [&] {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.size() < expected.size() && std::chrono::steady_clock::now() < end) {
            pollfd entry{readEnd, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    });
    {
        // The sender lives in this block, so its destructor has run before the reader's result is
        // taken.
        PlotSender sender(PlotSender::Kind::Port, Port(5), m_file, m_recorder.Display(), m_clock);
        sender.AddFile(m_job, first);
        sender.AddFile(m_job, second);
        ASSERT_TRUE(sender.Start());
        sender.Wait();
        EXPECT_EQ(sender.GetJobNameText(), "布局1");
        EXPECT_EQ(sender.GetPercentText(), "100%");
    }
    EXPECT_EQ(reader.get(), expected);  // an empty line does not end the file
    ::close(readEnd);
    // Each spool file is deleted once it is sent.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_EQ(PlayState(), 0);
    // PlayState is 2 at every progress step, and 0 afterwards.
    for (int32_t state : m_recorder.playStates) EXPECT_EQ(state, 2);
    EXPECT_EQ(m_recorder.commands.back(), PlotSender::kDestroy);
}

TEST_F(PlotSenderTest, PiecesOfFiveHundredBytes) {
    // A 500-byte line is a 500-byte piece and an empty one on the port; the
    // serial send skips the empty piece. Line ends count in the length only.
    const std::string line(500, 'x');
    // 500 x's, CRLF, "ab" and CRLF: 506 bytes in all.
    const std::string bytes = line + "\r\nab\r\n";  // 506 bytes
    const auto target = Folder() / "lpt1.out";
    WriteAll(target, "");
    MapPort("LPT1", target.string());
    const std::string spool = Spool("a", bytes);
    {
        PlotSender sender(PlotSender::Kind::Port, Port(5), m_file, m_recorder.Display(), m_clock);
        sender.AddFile(m_job, spool);
        ASSERT_TRUE(sender.Start());
        sender.Wait();
    }
    // The port send records four progress steps: the 500-byte piece, the empty piece, "ab" and the
    // end. It also sleeps 10 after each of the three pieces.
    EXPECT_EQ(m_recorder.progress, (std::vector<int>{98, 98, 99, 100}));
    EXPECT_EQ(m_clock.Sleeps(), (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(ReadAll(target), line + "ab");

    // PseudoTerminal gives a device path to map COM1 to, and an end the test reads as the plotter.
    PseudoTerminal plotter;
    ASSERT_TRUE(plotter.IsOpen());
    MapPort("COM1", plotter.SlavePath());
    Recorder serial;
    const std::string again = Spool("b", bytes);
    PlotSender sender(PlotSender::Kind::Serial, Port(1), m_file, serial.Display(), m_clock);
    sender.AddFile(m_job, again);
    ASSERT_TRUE(sender.Start()) << serial.messages.size();
    // The plotter end is read before Wait, while the send may still run; 502 bytes are the two
    // non-empty pieces without their line ends.
    EXPECT_EQ(plotter.Read(502), line + "ab");
    sender.Wait();
    // With the empty piece skipped, only two progress steps are recorded.
    EXPECT_EQ(serial.progress, (std::vector<int>{98, 99}));
}

TEST_F(PlotSenderTest, CopySendWaitsForNextPageAndStopsDuringThePause) {
    const auto target = Folder() / "lpt2.out";
    // The old content must not survive: after the first page, the file holds only that page's
    // bytes.
    WriteAll(target, "old");
    MapPort("LPT2", target.string());
    const std::string pages[] = {Spool("p1", "IN;\r\nPA;\r\n"), Spool("p2", "SP1;\r\n"), Spool("p3", "IN;\r\n")};
    // Copy appends each file whole, line ends kept, then pauses until NextPage.
    PlotSender sender(PlotSender::Kind::Copy, Port(6), m_file, m_recorder.Display(), m_clock);
    for (const std::string& page : pages) sender.AddFile(m_job, page);
    ASSERT_TRUE(sender.Start());
    auto waitForPause = [&] {
        // Polls every millisecond for up to 5000 tries and gives up early once the sender stops
        // running, so a send that never pauses fails rather than hangs.
        for (int i = 0; i < 5000 && !sender.IsWaitingForNextPage() && sender.IsRunning(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return sender.IsWaitingForNextPage();
    };
    ASSERT_TRUE(waitForPause());
    EXPECT_EQ(ReadAll(target), "IN;\r\nPA;\r\n");  // whole, with its line ends
    EXPECT_EQ(PlayState(), 2);
    sender.NextPage();
    ASSERT_TRUE(waitForPause());
    EXPECT_EQ(ReadAll(target), "IN;\r\nPA;\r\nSP1;\r\n");
    // Stop during the pause ends the send before the third page, yet all three spool files are
    // deleted.
    sender.Stop();
    sender.Wait();
    EXPECT_EQ(ReadAll(target), "IN;\r\nPA;\r\nSP1;\r\n");  // the third never went
    for (const std::string& page : pages) EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_EQ(PlayState(), 0);
    // Two files were sent, each with 100 progress steps and one sleep per step.
    EXPECT_EQ(m_clock.Sleeps().size(), 200u);  // 100 progress steps a file
}

TEST_F(PlotSenderTest, FailedSendKeepsTheSpoolFileAndTheStateAndClosesTheWindow) {
    MapPort("LPT3", (Folder() / "no such folder" / "port").string());
    MapPort("LPT1", "/dev/full");  // every write fails
    struct Case {
        PlotSender::Kind kind;
        int port;
        bool starts;
    };
    // Four cases fail inside Start and one after it. Each gives exactly one kPortFailed message,
    // keeps the spool file and PlayState 1, and still ends with kDestroy.
    const Case cases[] = {
        {PlotSender::Kind::Port, 0, false},   // "LPT-4" has no device
        {PlotSender::Kind::Copy, 8, false},   // only ports 1-7 have devices
        {PlotSender::Kind::Copy, 7, false},   // the mapped file cannot be made
        {PlotSender::Kind::Serial, 3, false}, // nor a serial one
        {PlotSender::Kind::Port, 5, true},    // opens, then the write fails
    };
    for (const Case& c : cases) {
        Recorder recorder;
        // Reset on each pass, since the cases share one plot file.
        m_file->put_PlayState(1);
        const std::string spool = Spool("a", "IN;\r\n");
        {
            PlotSender sender(c.kind, Port(c.port), m_file, recorder.Display(), m_clock);
            sender.AddFile(m_job, spool);
            EXPECT_EQ(sender.Start(), c.starts) << c.port;
            sender.Wait();
        }
        EXPECT_EQ(recorder.messages, std::vector<std::string>{PlotSender::kPortFailed}) << c.port;
        EXPECT_TRUE(std::filesystem::exists(spool)) << c.port;
        std::filesystem::remove(spool);
        EXPECT_EQ(PlayState(), 1) << c.port;
        ASSERT_FALSE(recorder.commands.empty()) << c.port;
        EXPECT_EQ(recorder.commands.back(), PlotSender::kDestroy) << c.port;
    }
    // Without a display of its own the message goes through the prompt.
    KRecordingPrompt prompt;
    PlotSender sender(PlotSender::Kind::Port, Port(0), m_file, {}, m_clock);
    EXPECT_FALSE(sender.Start());
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"端口被占用或设置错误!"});
}

// A port mapped to a file outside /dev writes that file, made when missing
// and emptied first: parallel and serial alike, the serial one with or
// without hardware handshake (a file is always clear to send). A send that
// went through says nothing.
TEST_F(PlotSenderTest, FilePortIsMadeAndWritten) {
    const struct {
        const char* port;
        PlotSender::Kind kind;
        PortSetting setting;
        const char* before;  // the file's bytes before the send; null: none
    } cases[] = {
        {"LPT2", PlotSender::Kind::Port, Port(6), nullptr},
        {"COM1", PlotSender::Kind::Serial, Port(1), nullptr},
        {"COM2", PlotSender::Kind::Serial, Port(2, 2), "an older plot, longer than this one"},
    };
    for (const auto& c : cases) {
        const auto target = Folder() / (std::string(c.port) + ".plt");
        if (c.before) WriteAll(target, c.before);
        MapPort(c.port, target.string());
        const std::string spool = Spool("a", "IN;\r\nPD1;\r\n");
        Recorder recorder;
        {
            PlotSender sender(c.kind, c.setting, m_file, recorder.Display(), m_clock);
            sender.AddFile(m_job, spool);
            EXPECT_TRUE(sender.Start()) << c.port;
            sender.Wait();
        }
        // A send that went through adds no message at all.
        EXPECT_EQ(recorder.messages, std::vector<std::string>{}) << c.port;
        // Line ends are dropped here as for a device, so the file holds just the two commands.
        EXPECT_EQ(ReadAll(target), "IN;PD1;") << c.port;
        EXPECT_FALSE(std::filesystem::exists(spool)) << c.port;
        EXPECT_EQ(PlayState(), 0) << c.port;
    }
}

TEST_F(PlotSenderTest, StopMidFileAndTwoSendsOfOneKindApart) {
    const auto one = Folder() / "lpt1.out";
    const auto two = Folder() / "lpt2.out";
    WriteAll(one, "");
    WriteAll(two, "");
    MapPort("LPT1", one.string());
    MapPort("LPT2", two.string());
    std::string many;
    // Twenty lines, "PD0;" to "PD19;": ten of 4 bytes and ten of 5, which is 90 bytes without line
    // ends.
    for (int i = 0; i < 20; ++i) many += "PD" + std::to_string(i) + ";\r\n";
    const std::string a = Spool("a", many);
    const std::string b = Spool("b", many);
    KFakeClock stopping;
    PlotSender* first = nullptr;
    // The hook receives the running count of sleeps and stops sendA on the third, after three
    // pieces have gone out. first is set before Start, so the hook can reach sendA.
    stopping.OnSleep([&](size_t sleeps) {
        if (sleeps == 3) first->Stop();
    });
    // sendA has no display and its own clock. sendB uses the fixture's clock, so the stop hook
    // sees only sendA's sleeps.
    PlotSender sendA(PlotSender::Kind::Port, Port(5), m_file, {}, stopping);
    first = &sendA;
    Recorder recorderB;
    PlotSender sendB(PlotSender::Kind::Port, Port(6), m_file, recorderB.Display(), m_clock);
    sendA.AddFile(m_job, a);
    sendB.AddFile(m_job, b);
    ASSERT_TRUE(sendA.Start());
    ASSERT_TRUE(sendB.Start());
    sendA.Wait();
    sendB.Wait();
    EXPECT_EQ(ReadAll(one), "PD0;PD1;PD2;");  // stopped after the third piece
    // 20 * 4 + 10 is those 90 bytes, so stopping sendA left sendB running to its end.
    EXPECT_EQ(ReadAll(two).size(), 20u * 4 + 10);  // the other ran to its end
    // A stopped send still deletes its spool file.
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_EQ(recorderB.progress.back(), 100);
}

TEST_F(PlotSenderTest, ReleaseStopAndPlayDuringASendFreeNothingUnderIt) {
    const auto target = Folder() / "lpt1.out";
    WriteAll(target, "");
    MapPort("LPT1", target.string());
    // The concrete IPrintFile is reached so PreparePlotJob can be called.
    auto* own = dynamic_cast<IPrintFile*>(m_file);
    ASSERT_NE(own, nullptr);
    m_file->Add(MakePolyline({{0, 0}, {10, 10}}, 1));
    std::shared_ptr<PlotJob> job = own->PreparePlotJob();
    const std::string p1 = Spool("p1", "IN;\r\n");
    const std::string p2 = Spool("p2", "PA;\r\n");
    auto sender = std::make_unique<PlotSender>(PlotSender::Kind::Copy, Port(5), m_file, PlotSender::Display{},
                                               m_clock);
    sender->AddFile(job, p1);
    sender->AddFile(job, p2);
    // The test drops its own reference, leaving the sender's references as the job's only holders.
    job.reset();
    ASSERT_TRUE(sender->Start());
    // Waits until the Copy send pauses after the first page.
    for (int i = 0; i < 5000 && !sender->IsWaitingForNextPage(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The client lets go of everything while the send pauses.
    m_file->Stop();
    own->PreparePlotJob();
    m_file->Release();
    // Cleared so that TearDown does not release the file a second time.
    m_file = nullptr;
    // Despite the client's Stop, the fresh PreparePlotJob and the release, the paused send resumes
    // and still writes the second page under the job's name.
    sender->NextPage();
    sender->Wait();
    EXPECT_EQ(sender->GetJobNameText(), "布局1");
    EXPECT_EQ(ReadAll(target), "IN;\r\nPA;\r\n");
    sender.reset();  // the last reference to the plot file goes here
}

}  // namespace
