#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/serial/kserialport.h"

struct PortSetting;

// The plotter's serial port: the profile's line and handshake on the port
// named by its Port, opened exclusively, with write time-outs and an event
// thread that tells its owner of received bytes and modem-line changes. A
// port mapped to a plain file writes that file (made when missing outside
// /dev), without line settings.
class SerialPort {
public:
    // Events the owner is told of.
    static constexpr uint32_t kReceivedCharacter = 0x1;
    static constexpr uint32_t kEventCharacter = 0x2;
    static constexpr uint32_t kCtsChange = 0x8;
    static constexpr uint32_t kDsrChange = 0x10;
    static constexpr uint32_t kRlsdChange = 0x20;
    static constexpr uint32_t kBreak = 0x40;
    static constexpr uint32_t kRing = 0x100;
    static constexpr uint32_t kReceiveBufferFull = 0x400;
    // A write gives up after this long a byte plus the constant.
    static constexpr int kWriteMsPerByte = 50;
    static constexpr int kWriteConstantMs = 1000;

    using Owner = std::function<void(uint32_t events)>;

    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    // Port name from Port (1-4 COM1-COM4, 5 LPT1, 6 LPT2, else COM1) and the
    // line settings; 0 without a setting.
    int Init(const PortSetting* setting);
    // 1 when the port opened with its line set and the event thread runs;
    // 0 when already open or when it fails.
    int Open();
    void Close();
    bool IsConnected() const { return m_connected; }

    // Bytes written (all of them, or 0 on a failure or time-out).
    size_t Write(const void* bytes, size_t count);
    // At most the bytes waiting, never more than count.
    size_t Read(void* buffer, size_t count);

    // Told on the event thread; set before Open. After a received-character
    // notice no other comes until the owner calls SetFlowEvent.
    void SetOwner(Owner owner) { m_owner = std::move(owner); }
    void SetFlowEvent();
    // The modem lines the sender reads: the port's own unless replaced (tests
    // replace them; not owned).
    void SetModemLines(KModemLines* lines) { m_lines = lines; }
    KModemLines& ModemLines() { return m_lines ? *m_lines : m_port; }

    const std::string& GetPortName() const { return m_portName; }
    const KSerialLine& GetLine() const { return m_line; }
    const std::string& GetError() const { return m_port.GetError(); }
    // The open descriptor (tests read its termios); -1 when closed.
    int GetHandle() const { return m_port.GetHandle(); }

    // The line of a port setting: parity letter, stop bits and the handshake
    // (1 XON/XOFF, 2 or 3 hardware, else none).
    static KSerialLine LineOf(const PortSetting& setting);

private:
    void WatchEvents();

    KSerialPort m_port;
    KModemLines* m_lines = nullptr;
    std::string m_portName = "COM1";
    KSerialLine m_line;
    Owner m_owner;
    std::atomic<bool> m_connected = false;
    std::thread m_eventThread;
    int m_wake[2] = {-1, -1};  // wakes the event thread at Close

    std::mutex m_flowMutex;
    std::condition_variable m_flowChanged;
    bool m_flow = true;  // manual reset, set at first
};
