#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "digitizer/device/cportsetting.h"

class KSerialPort;

// Receives the digitizer's records on a thread of its own. Records end at a
// carriage return or a line feed, which stays at the record's end (decoding
// drops trailing carriage returns and counts a line feed); a lone end byte is
// no record. A line that runs past kMaxRecordBytes is dropped up to its end.
// Nothing is ever sent: the profile's initialisation strings stay unsent.
//
// The handlers run on the reader's thread and must never wait for the
// owner's thread (Close joins the reader). A read error or a hang-up ends the
// reader and is reported once through the end handler; Close reports nothing.
class KDigitLineReader {
public:
    using RecordHandler = std::function<void(const std::string& record)>;
    using EndHandler = std::function<void(const std::string& reason)>;
    // The raw form: each read's bytes as they came, unchanged.
    using BytesHandler = std::function<void(const char* bytes, size_t size)>;

    static constexpr size_t kMaxRecordBytes = 256;

    KDigitLineReader();
    KDigitLineReader(const KDigitLineReader&) = delete;
    KDigitLineReader& operator=(const KDigitLineReader&) = delete;
    ~KDigitLineReader();

    // Opens "COM<port>" with the profile's line and starts reading; false
    // with a reason in GetError when the port cannot be opened.
    bool Open(const CPortSetting& setting, RecordHandler onRecord, EndHandler onEnd);
    bool Open(const std::string& portName, const CPortSetting& setting, RecordHandler onRecord,
              EndHandler onEnd);
    // Opens the port like Open but hands on every read's bytes instead of
    // records.
    bool OpenRaw(const std::string& portName, const CPortSetting& setting, BytesHandler onBytes,
                 EndHandler onEnd);
    // Stops the thread and closes the port.
    void Close();
    bool IsRunning() const { return m_running; }
    std::string GetError() const { return m_error; }

private:
    bool Start(const std::string& portName, const CPortSetting& setting, RecordHandler onRecord,
               BytesHandler onBytes, EndHandler onEnd);
    void Run();
    // Cuts the bytes into records; false when a handler ended the reader.
    void Take(const char* bytes, size_t size);

    std::unique_ptr<KSerialPort> m_port;
    std::thread m_thread;
    int m_wake[2] = {-1, -1};  // Close writes to [1], the thread polls [0]
    std::atomic<bool> m_running{false};
    RecordHandler m_onRecord;
    BytesHandler m_onBytes;
    EndHandler m_onEnd;
    std::string m_record;
    bool m_dropping = false;
    std::string m_error;
};
