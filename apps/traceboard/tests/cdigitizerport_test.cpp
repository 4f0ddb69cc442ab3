// The tablet's port against a pseudo-terminal mapped as COM2. Every test here
// starts the reader thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "apps/traceboard/port/cdigitizerport.h"
#include "apps/traceboard/widgets/traceboardguiposter.h"
#include "digitizer/testing/kpseudoterminal.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Keeps the bytes and the thread each came on.
class RecordingOwner : public CDigitizerPortOwner {
public:
    // The thread is checked on every byte, so a single byte delivered off the GUI thread fails the
    // test.
    void OnPortByte(char byte) override {
        bytes += byte;
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) offGuiThread = true;
    }
    std::string bytes;
    bool offGuiThread = false;
};

// Runs the event loop until the condition holds or the time is up.
template <typename Condition>
bool PumpUntil(Condition done, int waitMs = 3000) {
    // Pumps in slices of at most 20 ms. The final check lets a condition that turned true on the
    // last slice still pass; with a condition that never holds it just pumps for the whole time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

void MapPort(const KTraceFolder& folder, int port, const std::string& device) {
    // Rewriting this file remaps the port for the next Open, which
    // MissingPortAnswersZeroWithoutABox relies on.
    std::ofstream ini(folder.Path() / "SysData" / "ports.ini");
    ini << "[Ports]\nCOM" << port << "=" << device << "\n";
}

}  // namespace

class CDigitizerPortThreads : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // A skipped base test leaves nothing to set up.
        if (IsSkipped()) return;
        ASSERT_TRUE(m_device.IsOpen());
        MapPort(m_folder, 2, m_device.SlavePath());
    }
    int Open(CDigitizerPort& port, char parity = 'N', int dataBits = 8) {
        // 9600 baud and 1 stop bit. The event mask 0 and the buffer size 4096 are ignored by the
        // port.
        return port.Open(&m_owner, 2, 9600, parity, dataBits, 1, 0, 4096);
    }

    KTraceFolder m_folder{"traceboard-port"};
    KPseudoTerminal m_device;
    KRecordingPrompt m_prompt;
    RecordingOwner m_owner;
};

TEST_F(CDigitizerPortThreads, BytesWrittenInPiecesArriveInOrderOnTheGuiThread) {
    CDigitizerPort port(TraceboardGuiPoster());
    ASSERT_EQ(Open(port), 1);
    EXPECT_EQ(port.StartReader(), 1);
    EXPECT_TRUE(port.IsOpen());
    std::string sent;
    for (int piece = 0; piece < 20; ++piece) {
        // Example: piece 3 writes 1,111, followed by CR LF.
        const std::string bytes = "1," + std::to_string(piece * 37) + ",\r\n";
        ASSERT_TRUE(m_device.Write(bytes));
        sent += bytes;
        // Pausing after pieces 0, 5, 10 and 15 lets the reader take the stream in several chunks,
        // so order is checked across posted tasks.
        if (piece % 5 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(PumpUntil([&] { return m_owner.bytes.size() >= sent.size(); }));
    EXPECT_EQ(m_owner.bytes, sent);
    EXPECT_FALSE(m_owner.offGuiThread);
    EXPECT_TRUE(m_prompt.Messages().empty());
    // Nothing is ever sent to the tablet.
    EXPECT_EQ(m_device.Read(1, 100), "");
}

TEST_F(CDigitizerPortThreads, MissingPortAnswersZeroWithoutABox) {
    CDigitizerPort port(TraceboardGuiPoster());
    ASSERT_EQ(Open(port), 1);
    MapPort(m_folder, 2, (m_folder.Path() / "no-such-device").string());
    // Open ends the running reader before it resolves the device, so the failed second Open also
    // leaves the port closed.
    EXPECT_EQ(Open(port), 0);
    EXPECT_FALSE(port.IsOpen());
    // Pumps the whole 100 ms so that any box posted by the ended reader would be counted.
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(m_prompt.Messages().empty());
}

TEST_F(CDigitizerPortThreads, ASecondOpenEndsTheFirstReader) {
    CDigitizerPort port(TraceboardGuiPoster());
    ASSERT_EQ(Open(port), 1);
    ASSERT_TRUE(m_device.Write("old"));
    // Gives the reader time to post the old bytes before the reopen.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Reopened before the first reader's bytes were delivered: those go
    // nowhere, and the device is free for the second reader.
    ASSERT_EQ(Open(port), 1);
    ASSERT_TRUE(m_device.Write("new\r"));
    EXPECT_TRUE(PumpUntil([&] { return m_owner.bytes.size() >= 4; }));
    EXPECT_EQ(m_owner.bytes, "new\r");
}

TEST_F(CDigitizerPortThreads, ShutdownWhileBytesStreamAndTheGuiThreadIsBusyReturns) {
    CDigitizerPort port(TraceboardGuiPoster());
    ASSERT_EQ(Open(port), 1);
    std::atomic<bool> stop{false};
    std::thread tablet([&] {
        while (!stop) m_device.Write(std::string(64, 'x'), 20);
    });
    // The GUI thread does not pump while the reader posts.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Must return even though the reader keeps posting and the GUI thread has run none of its
    // tasks for 200 ms.
    port.SignalShutdown();
    EXPECT_FALSE(port.IsOpen());
    stop = true;
    tablet.join();
    // What was posted before the shutdown goes nowhere.
    PumpUntil([] { return false; }, 100);
    // The queued tasks run during the pump above but find their session gone.
    EXPECT_TRUE(m_owner.bytes.empty());
}

TEST_F(CDigitizerPortThreads, ALineThePortCannotTakeShowsABoxAndAnswersZero) {
    CDigitizerPort port(TraceboardGuiPoster());
    // Parity X with 9 data bits is refused before any reader starts.
    EXPECT_EQ(Open(port, 'X', 9), 0);
    EXPECT_FALSE(port.IsOpen());
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    // rfind at position 0 checks that the message starts with the prefix.
    EXPECT_EQ(m_prompt.Messages()[0].rfind("WARNING:  SetCommState() Failed with the following error: \n", 0), 0u);
    EXPECT_NE(m_prompt.Messages()[0].find("\nPort: 2\n"), std::string::npos);
    EXPECT_EQ(m_prompt.Captions()[0], "Application Error");
    EXPECT_EQ(m_prompt.Icons()[0], KPrompt::IconEnum::Error);
}

TEST_F(CDigitizerPortThreads, AHangUpIsReportedOnceAndEndsTheReader) {
    CDigitizerPort port(TraceboardGuiPoster());
    ASSERT_EQ(Open(port), 1);
    ASSERT_TRUE(m_device.Write("12\r"));
    EXPECT_TRUE(PumpUntil([&] { return m_owner.bytes == "12\r"; }));
    // Closing the master end hangs up the slave end the reader holds.
    m_device.CloseMaster();
    EXPECT_TRUE(PumpUntil([&] { return !m_prompt.Messages().empty(); }));
    // Pumps 200 ms more so a second report, if one were posted, would be counted.
    PumpUntil([] { return false; }, 200);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0].rfind("WARNING:  ReadFile() Failed with the following error: \n", 0), 0u);
    EXPECT_FALSE(port.IsOpen());
}

TEST(CDigitizerPortText, ErrorTextHoldsAnyLength) {
    // A 500 character reason is kept whole in the text.
    const std::string reason(500, 'r');
    EXPECT_EQ(CDigitizerPort::ErrorText("ReadFile()", reason, 12),
              "WARNING:  ReadFile() Failed with the following error: \n" + reason + "\nPort: 12\n");
}
