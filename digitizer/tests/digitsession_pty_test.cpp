// A whole digitizing over a serial line: a pseudo-terminal plays the
// digitizer, the record reader feeds the session as the program does, and
// the traced piece, saved as a digitizer file, reads the same with our
// loader and with the independent python reader (tests/struct_check.py).

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/serial/kdigitlinereader.h"
#include "digitizer/testing/kdigitdescribe.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/testing/kpseudoterminal.h"
#include "digitizer/tools/idigitinputtool.h"

namespace {

// Runs the checker script through the shell with the arguments as given, so callers wrap each path
// in single quotes. Returns the script's standard output. If the pipe cannot be opened, it returns
// a text that none of the expected lines match.
std::string RunStructCheck(const std::string& arguments) {
    const std::string command = "/usr/bin/python3 '" VZ_TRACE_STRUCT_CHECK "' " + arguments;
    // pclose as the deleter closes the pipe and waits for the script on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return "cannot run python";
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

}  // namespace

TEST(DigitSessionOverSerial, EndsInADigitizerFileBothReadersAgreeOn) {
    KDigitSession session("pty");
    KPseudoTerminal device;
    ASSERT_TRUE(device.IsOpen());
    {
        // Names the slave path as COM2 in the session's SysData, before the reader opens the
        // selected profile's port.
        std::ofstream ini(session.Folder().Path() / "SysData" / "ports.ini");
        ini << "[Ports]\nCOM2=" << device.SlavePath() << "\n";
    }
    session.Use(1, std::make_unique<IDigitInputTool>());

    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> records;
    KDigitLineReader reader;
    // The callback runs under the mutex because the wait below checks the records under the same
    // lock.
    ASSERT_TRUE(reader.Open(session.Manager().GetSelDigit()->GetSetting(),
                            [&](const std::string& record) {
                                std::lock_guard lock(mutex);
                                records.push_back(record);
                                arrived.notify_all();
                            },
                            [](const std::string&) {}))
        << reader.GetError();

    // Key 1 a corner, 0 a curve point, a blank key a move, 8 close, E end.
    const std::vector<std::string> sent = {
        KDigitSession::Record('1', 0, 0),     KDigitSession::Record(0, 50, 10),
        KDigitSession::Record('1', 100, 0),   KDigitSession::Record('0', 120, 50),
        KDigitSession::Record('1', 100, 100), KDigitSession::Record('1', 0, 100),
        KDigitSession::Record('8', 1, 1),     KDigitSession::Record('E', 2, 2),
    };
    // Each record gets up to the default 2000 ms to go into the terminal.
    for (const std::string& record : sent) ASSERT_TRUE(device.Write(record));
    {
        std::unique_lock lock(mutex);
        // Waits up to five seconds until at least as many records have arrived as were sent.
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5),
                                     [&] { return records.size() >= sent.size(); }));
    }
    // Closing the reader first stops further callbacks, so the loop below reads the records
    // without the lock.
    reader.Close();
    // Records go to the session on the test thread in the order they arrived.
    for (const std::string& record : records) EXPECT_TRUE(session.DispatchRecord(record)) << record;
    ASSERT_EQ(kddescribe::Layer(session.Layer()), "o7c");
    // The whole session is expected to send exactly one message to the view.
    EXPECT_EQ(session.View().messages.size(), 1u);

    const auto dig = session.Folder().Path() / "traced.dig";
    ASSERT_EQ(session.Layer().SaveFile(dig), 1);
    // The manager's settings file is saved as well, because its path is handed to the script
    // together with the profile file.
    ASSERT_EQ(session.Manager().SaveFile(), 1);
    KDLayer loaded;
    ASSERT_EQ(loaded.LoadFile(dig), 1);
    EXPECT_EQ(kddescribe::Layer(loaded), "o7c");

    const std::string python =
        RunStructCheck("'" + dig.string() + "' '" + DigitalObjectArray::FilePath().string() +
                       "' '" + KDigitManager::FilePath().string() + "'");
    // Each count is matched as a whole output line, including its newline.
    EXPECT_NE(python.find("pieces 1\n"), std::string::npos) << python;
    EXPECT_NE(python.find("points 5\n"), std::string::npos) << python;
    EXPECT_NE(python.find("outline 7\n"), std::string::npos) << python;
    EXPECT_NE(python.find("lines 0\n"), std::string::npos) << python;
}
