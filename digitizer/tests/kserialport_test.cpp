/*
 * Tests for port naming and serial setup. KPortMap::Resolve looks a name up in SysData/ports.ini
 * inside the current trace folder before falling back to the usual device paths.
 * KSerialPort::MakeTermios turns a KSerialLine (baud, parity, data bits, stop bits) into termios
 * flags. Open resolves a name, applies those flags and holds the device exclusively. A
 * pseudo-terminal's slave end is mapped as COM2 so reads and writes can be checked from its master
 * end, and a plain file can be mapped for output only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "digitizer/testing/kpseudoterminal.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/serial/kportmap.h"
#include "platform/serial/kserialport.h"

namespace {

// Rewrites ports.ini from scratch with a single [Ports] entry, so each call replaces any earlier
// mapping.
void MapPort(const KTraceFolder& folder, const std::string& name, const std::string& device) {
    std::ofstream ini(folder.Path() / "SysData" / "ports.ini");
    ini << "[Ports]\n" << name << "=" << device << "\n";
}

TEST(KPortMap, SettingFirstThenTheUsualDevices) {
    KTraceFolder folder("portmap");
    // Names are matched without regard to case, and port n maps to device n - 1. Number 0, a
    // non-numeric suffix or an unknown prefix resolves to an empty string.
    EXPECT_EQ(KPortMap::Resolve("COM1"), "/dev/ttyS0");
    EXPECT_EQ(KPortMap::Resolve("lpt2"), "/dev/usb/lp1");
    EXPECT_EQ(KPortMap::Resolve("COM0"), "");
    EXPECT_EQ(KPortMap::Resolve("COMX"), "");
    EXPECT_EQ(KPortMap::Resolve("FILE"), "");
    MapPort(folder, "com2", "/tmp/plotter.out");
    // The entry was written as "com2" but is found for "COM2", and it wins over the usual
    // /dev/ttyS1.
    EXPECT_EQ(KPortMap::Resolve("COM2"), "/tmp/plotter.out");
    EXPECT_EQ(KPortMap::SerialName(2), "COM2");
}

TEST(KSerialPort, LinesTermiosCanSet) {
    struct Case {
        KSerialLine line;
        bool ok;
        tcflag_t size;
        tcflag_t parity;
        bool twoStops;
    };
    const Case cases[] = {
        {{9600, 'N', 8, 1}, true, CS8, 0, false},
        {{4800, 'E', 7, 2}, true, CS7, PARENB, true},
        {{115200, 'O', 5, 1}, true, CS5, PARENB | PARODD, false},
        {{1234, 'N', 8, 1}, false, 0, 0, false},  // a rate termios lacks
        {{9600, 'N', 9, 1}, false, 0, 0, false},
        {{9600, 'X', 8, 1}, false, 0, 0, false},
        {{9600, 'N', 8, 3}, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        termios t{};
        ASSERT_EQ(KSerialPort::MakeTermios(c.line, t), c.ok) << c.line.baud;
        if (!c.ok) continue;
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parity);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(cfgetospeed(&t), KSerialPort::BaudConstant(c.line.baud));
        // Every accepted line is raw: canonical mode and echo are cleared, whatever the other
        // settings.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);  // raw
    }
}

TEST(KSerialPort, OpensAMappedPseudoTerminal) {
    KTraceFolder folder("serial");
    KPseudoTerminal device;
    ASSERT_TRUE(device.IsOpen());
    MapPort(folder, "COM2", device.SlavePath());

    KSerialPort port;
    // An unsupported rate fails Open and leaves the port closed, so the next Open starts clean.
    EXPECT_FALSE(port.Open("COM2", {1234, 'N', 8, 1}));
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(port.Open("COM2", {4800, 'E', 7, 2})) << port.GetError();
    termios applied{};
    ASSERT_EQ(tcgetattr(port.GetHandle(), &applied), 0);
    EXPECT_EQ(cfgetispeed(&applied), B4800);
    EXPECT_NE(applied.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(applied.c_lflag & ICANON, 0u);  // (a pty keeps 8 bits and no parity)

    KSerialPort second;
    // The first port holds the device, so a second Open on the same name fails.
    EXPECT_FALSE(second.Open("COM2", {9600, 'N', 8, 1}));  // exclusive

    char buffer[16];
    // Read answers 0 at once when nothing is waiting. The loop below therefore polls, up to 200
    // times with 5 ms pauses.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);  // nothing yet: no waiting
    ASSERT_TRUE(device.Write("ab\r"));
    std::string got;
    for (int i = 0; i < 200 && got.size() < 3; ++i) {
        const long n = port.Read(buffer, sizeof buffer);
        ASSERT_GE(n, 0);
        got.append(buffer, static_cast<size_t>(n));
        if (n == 0) usleep(5000);
    }
    EXPECT_EQ(got, "ab\r");  // raw: the carriage return stays
    ASSERT_TRUE(port.Write("PA0,0;\n"));
    EXPECT_EQ(device.Read(7), "PA0,0;\n");

    KSerialPort unmapped;
    // An unmapped name that is not a usual device fails, and GetError then has a message.
    EXPECT_FALSE(unmapped.Open("NOPORT", {9600, 'N', 8, 1}));
    EXPECT_FALSE(unmapped.GetError().empty());
}

// A port mapped to a plain file: refused for reading a tablet; for output it
// is made when missing (never under /dev), emptied, written and always
// clear to send.
TEST(KSerialPort, APlainFileServesOutputOnly) {
    // Each opening uses a fresh trace folder, so the COM3 mapping made here applies only within
    // this test.
    KTraceFolder folder("serialfile");
    const std::filesystem::path file = folder.Path() / "plotter.out";
    MapPort(folder, "COM3", file.string());
    const KSerialLine line{9600, 'N', 8, 1};

    KSerialPort reading;
    // Without SetPlainFileAllowed, a file mapping is refused and no file is created.
    EXPECT_FALSE(reading.Open("COM3", line));
    EXPECT_FALSE(std::filesystem::exists(file));

    // Run once with no file and once with longer old content, to show the file is created when
    // missing and emptied before writing.
    for (const char* before : {"", "an older and longer plot"}) {
        if (*before) std::ofstream(file) << before;
        KSerialPort output;
        output.SetPlainFileAllowed(true);
        ASSERT_TRUE(output.Open("COM3", line)) << output.GetError();
        EXPECT_TRUE(output.IsPlainFile());
        uint32_t status = 0;
        ASSERT_TRUE(output.GetModemStatus(status));
        // A plain file has no modem lines, yet it reports CTS and DSR as on, so output waiting for
        // clear-to-send goes ahead.
        EXPECT_EQ(status & (KModemLines::kCtsOn | KModemLines::kDsrOn), KModemLines::kCtsOn | KModemLines::kDsrOn);
        ASSERT_TRUE(output.Write("IN;PD1;"));
        output.Close();
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "IN;PD1;") << before;
    }

    KSerialPort device;
    device.SetPlainFileAllowed(true);
    // Paths under /dev are never created, even with plain files allowed.
    EXPECT_FALSE(device.OpenDevice("/dev/vz-no-such-port", line));
    EXPECT_FALSE(std::filesystem::exists("/dev/vz-no-such-port"));
}

}  // namespace
