/*
 * Exercises KDigitLineReader against the master end of a pseudo terminal, whose slave path SetUp
 * writes into ports.ini as COM2. The reader's two callbacks feed an Inbox under its mutex. The
 * test thread waits on the Inbox's condition variable for at most five seconds, then checks what
 * arrived. The tests cover how bytes are cut into records, dropping an overlong line, a single
 * hang-up report, closing while data flows, and a port that fails to open.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "digitizer/device/kdigitmanager.h"
#include "digitizer/serial/kdigitlinereader.h"
#include "digitizer/testing/kpseudoterminal.h"
#include "digitizer/testing/ktracefolder.h"

namespace {

// What the reader hands over, gathered for the test's thread.
struct Inbox {
    // Guards both vectors; the test thread locks it before reading them, since the handlers may
    // run on another thread.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> records;
    std::vector<std::string> ends;

    // The lambda captures this, so the Inbox has to outlive the reader; each test's reader is a
    // local, destroyed before this fixture member.
    KDigitLineReader::RecordHandler OnRecord() {
        return [this](const std::string& record) {
            std::lock_guard lock(mutex);
            records.push_back(record);
            changed.notify_all();
        };
    }
    KDigitLineReader::EndHandler OnEnd() {
        return [this](const std::string& reason) {
            std::lock_guard lock(mutex);
            ends.push_back(reason);
            changed.notify_all();
        };
    }
    bool WaitRecords(size_t count) {
        std::unique_lock lock(mutex);
        // The predicate is re-checked on every wake-up. False after five seconds turns a stalled
        // reader into a failed ASSERT rather than a hang.
        return changed.wait_for(lock, std::chrono::seconds(5),
                                [&] { return records.size() >= count; });
    }
    bool WaitEnd() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return !ends.empty(); });
    }
};

class KDigitLineReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.IsOpen());
        // Tests that open a default CPortSetting expect this COM2 entry to lead them to the pseudo
        // terminal.
        std::ofstream ini(folder.Path() / "SysData" / "ports.ini");
        ini << "[Ports]\nCOM2=" << device.SlavePath() << "\n";
    }
    KTraceFolder folder{"reader"};
    KPseudoTerminal device;
    Inbox inbox;
};

TEST_F(KDigitLineReaderTest, RecordsDecodeWhateverWayTheyArrive) {
    KDigitManager manager;
    DigitalObject* profile = manager.GetDigitObjectA().AddData();
    profile->SetFormat("AA XXXXX YYYYY");
    profile->SetAtInitData(0, "never sent");
    manager.GetDigitObjectA().SetCurrData(0);

    KDigitLineReader reader;
    ASSERT_TRUE(reader.Open(profile->GetSetting(), inbox.OnRecord(), inbox.OnEnd()))
        << reader.GetError();
    EXPECT_TRUE(reader.IsRunning());
    // Split in two writes, two merged into one, then with CR LF.
    ASSERT_TRUE(device.Write("0  01000 0"));
    // The pause lets the first half arrive on its own, so the reader has to join one record across
    // two reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(device.Write("2000\r"));
    ASSERT_TRUE(device.Write("1  00500 00250\rB  00010 00020\r"));
    // This record is cut at the carriage return, which DeCode accepts; DeCode rejects a record
    // ending in carriage return and line feed.
    ASSERT_TRUE(device.Write("9  12345 00001\r\n"));
    ASSERT_TRUE(inbox.WaitRecords(4));

    struct Expected {
        char key;
        long function;
        double x, y;
    };
    // Ten counts make a millimetre, so "01000 02000" gives x 100 and y 200, and "12345 00001"
    // gives 1234.5 and 0.1.
    const Expected expected[] = {{'0', 1, 100, 200}, {'1', 2, 50, 25}, {'B', 12, 1, 2},
                                 {'9', 11, 1234.5, 0.1}};
    std::lock_guard lock(inbox.mutex);
    ASSERT_EQ(inbox.records.size(), 4u);  // the lone line feed is no record
    for (size_t i = 0; i < 4; ++i) {
        long function = 0;
        char key = 0;
        double x = 0, y = 0;
        ASSERT_EQ(manager.DeCode(inbox.records[i], function, key, x, y), 1) << i;
        EXPECT_EQ(key, expected[i].key);
        EXPECT_EQ(function, expected[i].function);
        EXPECT_DOUBLE_EQ(x, expected[i].x);
        EXPECT_DOUBLE_EQ(y, expected[i].y);
    }
    EXPECT_EQ(inbox.records[0].back(), '\r');  // the end byte stays
    // Nothing comes back from the device side, so opening did not send the profile's init data.
    EXPECT_EQ(device.Read(1, 100), "");  // nothing was sent
}

TEST_F(KDigitLineReaderTest, AnEndlessLineIsDropped) {
    KDigitLineReader reader;
    ASSERT_TRUE(reader.Open(CPortSetting{}, inbox.OnRecord(), inbox.OnEnd()));
    // This is a run longer than kMaxRecordBytes with no end byte. Its tail up to the next carriage
    // return is dropped with it, and "next\n" shows that a line feed also ends a record.
    ASSERT_TRUE(device.Write(std::string(KDigitLineReader::kMaxRecordBytes + 50, '7')));
    ASSERT_TRUE(device.Write("tail of it\rnext\n"));
    ASSERT_TRUE(inbox.WaitRecords(1));
    std::lock_guard lock(inbox.mutex);
    EXPECT_EQ(inbox.records, std::vector<std::string>{"next\n"});
}

TEST_F(KDigitLineReaderTest, HangUpIsReportedOnce) {
    KDigitLineReader reader;
    ASSERT_TRUE(reader.Open(CPortSetting{}, inbox.OnRecord(), inbox.OnEnd()));
    ASSERT_TRUE(device.Write("last\r"));
    ASSERT_TRUE(inbox.WaitRecords(1));
    device.CloseMaster();
    ASSERT_TRUE(inbox.WaitEnd());
    // Gives the reader time for a second end report, which the check below must not find.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reader.Close();
    std::lock_guard lock(inbox.mutex);
    EXPECT_EQ(inbox.ends, std::vector<std::string>{"hang-up"});
    EXPECT_FALSE(reader.IsRunning());
}

TEST_F(KDigitLineReaderTest, CloseMidStreamIsClean) {
    KDigitLineReader reader;
    ASSERT_TRUE(reader.Open(CPortSetting{}, inbox.OnRecord(), inbox.OnEnd()));
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        while (writing) {
            // A failed write yields and retries until the flag drops.
            if (!device.Write("0  00001 00001\r")) std::this_thread::yield();
        }
    });
    ASSERT_TRUE(inbox.WaitRecords(3));
    // Closing while the writer keeps writing must stop the reader without calling the end handler.
    reader.Close();
    writing = false;
    writer.join();
    EXPECT_FALSE(reader.IsRunning());
    std::lock_guard lock(inbox.mutex);
    EXPECT_TRUE(inbox.ends.empty());
}

TEST_F(KDigitLineReaderTest, PortThatCannotOpen) {
    KDigitLineReader reader;
    CPortSetting setting;
    setting.port = 7;  // /dev/ttyS6: absent or not ours
    setting.baud = 1234;
    // An odd baud rate on a port that cannot open: Open answers false, sets an error text and
    // starts nothing.
    EXPECT_FALSE(reader.Open(setting, inbox.OnRecord(), inbox.OnEnd()));
    EXPECT_FALSE(reader.GetError().empty());
    EXPECT_FALSE(reader.IsRunning());
}

}  // namespace
