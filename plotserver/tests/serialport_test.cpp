/*
 * Tests the serial port and the plot sender against a pseudo-terminal that stands in for the
 * plotter. SetUp points the program folder at the test folder and writes a ports.ini mapping COM1
 * to the terminal's slave path, so port 1 opens the terminal. The line-settings test reads back
 * the termios the port applied. The notice test drives the owner callback through writes from the
 * plotter side. The byte-mode tests run a PlotSender over fake modem lines and a fake clock, so
 * handshake waits, busy retries and pauses show up as recorded sleeps instead of real time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "platform/system/kprogramfolder.h"
#include "platform/testing/kfakeclock.h"
#include "platform/testing/kfakemodemlines.h"
#include "plotserver/devices/plotsender.h"
#include "plotserver/devices/serialport.h"
#include "plotserver/output/plotjob.h"
#include "plotserver/testing/pseudoterminal.h"
#include "plottestsupport.h"

namespace {

class SerialPortTest : public PlotServerTest {
protected:
    void SetUp() override {
        PlotServerTest::SetUp();
        KProgramFolder::OverrideForTesting(Folder());
        ASSERT_TRUE(m_plotter.IsOpen());
        // Written after the folder override, so the port lookup reads this file.
        std::ofstream(Folder() / "SysData" / "ports.ini") << "[Ports]\nCOM1=" << m_plotter.SlavePath() << "\n";
    }
    void TearDown() override {
        KProgramFolder::OverrideForTesting({});
        PlotServerTest::TearDown();
    }
    // Writes a spool file into the test folder and returns its path. The sender deletes it once
    // the send ends.
    std::string Spool(const std::string& name, const std::string& bytes) {
        WriteAll(Folder() / name, bytes);
        return (Folder() / name).string();
    }
    // Port 1 resolves to COM1, the terminal, through ports.ini.
    static PortSetting Setting(int handshake) {
        PortSetting setting;
        setting.Port = 1;
        setting.Handshake = handshake;
        return setting;
    }

    PseudoTerminal m_plotter;
};

TEST_F(SerialPortTest, LineSettingsReachTheDevice) {
    struct Case {
        int baud;
        int stopBits;
        int handshake;
        speed_t speed;
        bool twoStops;
        bool xonXoff;
        bool rtsCts;
    };
    // Handshake 1 gives XON/XOFF, 3 gives RTS/CTS and 0 gives neither. Stop bits 2 sets CSTOPB,
    // while 0 and 1 do not.
    const Case cases[] = {
        {19200, 2, 1, B19200, true, true, false},
        {9600, 0, 0, B9600, false, false, false},
        {4800, 1, 3, B4800, false, false, true},
    };
    for (const Case& c : cases) {
        PortSetting setting = Setting(c.handshake);
        setting.BaudRate = c.baud;
        setting.StopBits = c.stopBits;
        SerialPort port;
        ASSERT_EQ(port.Init(&setting), 1);
        ASSERT_EQ(port.Open(), 1) << port.GetError();
        // A second Open on a port that is already open returns 0.
        EXPECT_EQ(port.Open(), 0);  // already open
        termios applied{};
        ASSERT_EQ(tcgetattr(port.GetHandle(), &applied), 0);
        EXPECT_EQ(cfgetospeed(&applied), c.speed);
        EXPECT_EQ((applied.c_cflag & CSTOPB) != 0, c.twoStops) << c.baud;
        EXPECT_EQ((applied.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.xonXoff) << c.baud;
        EXPECT_EQ((applied.c_cflag & CRTSCTS) != 0, c.rtsCts) << c.baud;
        if (c.xonXoff) {
            // The start and stop characters are DC1 and DC3, the usual XON and XOFF.
            EXPECT_EQ(applied.c_cc[VSTART], 0x11);
            EXPECT_EQ(applied.c_cc[VSTOP], 0x13);
        }
        // A second port opening the same device is refused while the first holds it.
        SerialPort second;  // exclusive
        second.Init(&setting);
        EXPECT_EQ(second.Open(), 0);
    }
    // Data bits and parity, which a pseudo-terminal does not keep, on the
    // attributes the port builds.
    struct Parity {
        char letter;
        tcflag_t bits;
    };
    // Mark and space parity use CMSPAR. An unknown letter such as 'Q' gives no parity.
    for (const Parity& p : {Parity{'N', 0}, Parity{'O', PARENB | PARODD}, Parity{'E', PARENB},
                            Parity{'M', PARENB | PARODD | CMSPAR}, Parity{'S', PARENB | CMSPAR},
                            Parity{'Q', 0}}) {
        PortSetting setting = Setting(0);
        setting.Parity = p.letter;
        setting.DataBits = 7;
        termios attributes{};
        ASSERT_TRUE(KSerialPort::MakeTermios(SerialPort::LineOf(setting), attributes)) << p.letter;
        EXPECT_EQ(attributes.c_cflag & (PARENB | PARODD | CMSPAR), p.bits) << p.letter;
        EXPECT_EQ(attributes.c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
    }
    PortSetting port5 = Setting(0);
    port5.Port = 9;
    SerialPort other;
    other.Init(&port5);
    EXPECT_EQ(other.GetPortName(), "COM1");
    port5.Port = 6;
    other.Init(&port5);
    EXPECT_EQ(other.GetPortName(), "LPT2");
    // Init refuses a null setting with 0.
    EXPECT_EQ(other.Init(nullptr), 0);
}

// The owner gets one received-character notice and no more until it reads and calls SetFlowEvent,
// which re-arms the next notice.
TEST_F(SerialPortTest, OneReceivedCharacterNoticeUntilTheOwnerHasRead) {
    SerialPort port;
    std::atomic<int> notices = 0;
    std::atomic<bool> reading = false;
    std::atomic<size_t> read = 0;
    port.SetOwner([&](uint32_t events) {
        if (!(events & SerialPort::kReceivedCharacter)) return;
        ++notices;
        if (!reading) return;
        char buffer[100];
        // Each read takes at most 100 bytes, and SetFlowEvent re-arms the notice for the rest.
        read += port.Read(buffer, sizeof buffer);
        port.SetFlowEvent();
    });
    const PortSetting setting = Setting(0);
    ASSERT_EQ(port.Init(&setting), 1);
    ASSERT_EQ(port.Open(), 1);
    // Polls up to about 5000 times at 1 ms each, then reports the final state.
    auto waitFor = [](auto done) {
        for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    };
    ASSERT_TRUE(m_plotter.Write("abc"));
    ASSERT_TRUE(waitFor([&] { return notices == 1; }));
    ASSERT_TRUE(m_plotter.Write("def"));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(notices, 1);  // still unread: no second notice
    reading = true;
    char buffer[100];
    // Both writes are still waiting: 3 + 3 bytes.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 6u);
    ASSERT_TRUE(m_plotter.Write(std::string(150, 'z')));
    // Re-arms the notice, since the read above was made outside the callback.
    port.SetFlowEvent();
    ASSERT_TRUE(waitFor([&] { return read == 150; }));
    // The first notice, plus at least two more for the 150 bytes.
    EXPECT_GE(notices, 3);  // 100 bytes a notice at most
    port.Close();
    EXPECT_FALSE(port.IsConnected());
}

// A send in byte mode (hardware handshake) against fake modem lines.
struct ByteSend {
    // Fake modem lines: status bits, output queue length and a count of status reads.
    KFakeModemLines lines;
    // Records each sleep the sender asks for instead of waiting.
    KFakeClock clock;
    std::unique_ptr<PlotSender> sender;

    // Handshake 2 selects byte mode. A null print file is allowed, as the tests below show.
    bool Start(IIPrintFile* file, const std::string& spool) {
        PortSetting setting;
        setting.Port = 1;
        setting.Handshake = 2;
        sender = std::make_unique<PlotSender>(PlotSender::Kind::Serial, setting, file,
                                              PlotSender::Display{}, clock);
        // The fake lines replace the device's own and must be set before Start.
        sender->GetSerialPort().SetModemLines(&lines);
        sender->AddFile(std::make_shared<PlotJob>(), spool);
        return sender->Start();
    }
};

TEST_F(SerialPortTest, ByteModeWaitsForCtsAndRetriesWhileTheLineIsBusy) {
    ByteSend send;
    // CTS off at the first two reads; then DSR off and a full output queue
    // for a while: those retry at once, without waiting.
    send.lines.modemStatus = 0;
    // A non-zero output queue means the line is busy.
    send.lines.outputQueue = 5;
    // Changes the fake line state by how many status reads the sender has made so far.
    send.lines.OnStatusRead([&](int reads) {
        if (reads == 3) send.lines.modemStatus = KModemLines::kCtsOn;
        if (reads == 6) send.lines.modemStatus = KModemLines::kCtsOn | KModemLines::kDsrOn;
        if (reads == 9) send.lines.outputQueue = 0;
    });
    const std::string spool = Spool("s", "PU0,0;\r\nPD9,9;\r\n");
    ASSERT_TRUE(send.Start(nullptr, spool));
    // The spool's CR LF pairs are not sent: 16 bytes in the file, 12 on the line.
    EXPECT_EQ(m_plotter.Read(12), "PU0,0;PD9,9;");
    send.sender->Wait();
    EXPECT_EQ(send.clock.Sleeps(), std::vector<int>(240, 250));  // 2 x 120 x 250 ms
    EXPECT_EQ(send.lines.StatusReads(), 9 + 11);  // one read a byte once the line is free
    // The spool file is deleted after the send.
    EXPECT_FALSE(std::filesystem::exists(spool));
}

// 400 lines of 99 bytes plus CR LF give 40400 bytes in the spool. With the CR LF pairs not sent,
// 39600 reach the line, crossing 32768 once.
TEST_F(SerialPortTest, ByteModePausesAfterEach32768Bytes) {
    ByteSend send;
    std::string line(99, 'x');
    std::string bytes;
    for (int i = 0; i < 400; ++i) bytes += line + "\r\n";  // 39600 bytes sent
    std::atomic<int> readsAtPause = 0;
    // Records the status-read count at the first sleep, i.e. at the start of the pause.
    send.clock.OnSleep([&](size_t sleeps) {
        if (sleeps == 1) readsAtPause = send.lines.StatusReads();
    });
    const std::string spool = Spool("s", bytes);
    // Reads on another thread so the terminal is drained while the sender writes.
    auto received = std::async(std::launch::async, [&] { return m_plotter.Read(39600).size(); });
    ASSERT_TRUE(send.Start(nullptr, spool));
    EXPECT_EQ(received.get(), 39600u);
    send.sender->Wait();
    // The single pause is 90 sleeps of 250 ms.
    EXPECT_EQ(send.clock.Sleeps(), std::vector<int>(90, 250));
    EXPECT_EQ(readsAtPause, 32769);  // after the byte at position 32768
}

// A Stop during a CTS wait ends the send. The spool is deleted and nothing reaches the line.
// Handshake 3 is used here.
TEST_F(SerialPortTest, StopEndsACtsWait) {
    ByteSend send;
    send.lines.modemStatus = 0;  // CTS never comes
    PlotSender* sender = nullptr;
    send.clock.OnSleep([&](size_t sleeps) {
        // The callback runs on the sender's thread and stops it at the fifth sleep.
        if (sleeps == 5) sender->Stop();
    });
    const std::string spool = Spool("s", "IN;\r\n");
    PortSetting setting;
    setting.Port = 1;
    setting.Handshake = 3;
    send.sender = std::make_unique<PlotSender>(PlotSender::Kind::Serial, setting, nullptr,
                                               PlotSender::Display{}, send.clock);
    // Kept for the sleep callback, which is set before the sender exists.
    sender = send.sender.get();
    sender->GetSerialPort().SetModemLines(&send.lines);
    sender->AddFile(std::make_shared<PlotJob>(), spool);
    ASSERT_TRUE(sender->Start());
    sender->Wait();
    EXPECT_EQ(send.clock.Sleeps().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(spool));
    // Waits 20 ms for a single byte and expects none.
    EXPECT_EQ(m_plotter.Read(1, std::chrono::milliseconds(20)), "");
}

}  // namespace
