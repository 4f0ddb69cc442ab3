/*
 * Implements the plotter's serial port. Init picks the port name and line from a profile setting.
 * Open opens the port, sets write time-outs, makes a wake pipe and starts the event thread. The
 * event thread reports queued bytes to the owner, once per SetFlowEvent, and checks the modem
 * lines every 100 ms. Close clears m_connected, releases any flow wait, writes to the pipe and
 * joins the thread before closing descriptors. The thread and callers share m_connected, which is
 * atomic, and m_flow, which is guarded by m_flowMutex.
 */
#include "plotserver/devices/serialport.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "plotserver/settings/poltobject.h"

namespace {

// How often the event thread looks at the modem lines while nothing arrives.
constexpr int kModemLookMs = 100;

}  // namespace

SerialPort::~SerialPort() { Close(); }

KSerialLine SerialPort::LineOf(const PortSetting& setting) {
    KSerialLine line;
    line.baud = setting.BaudRate;
    line.dataBits = setting.DataBits;
    line.parity = setting.Parity;
    // A stop-bit count of 0 is sent to the line as 1.
    line.stopBits = setting.StopBits == 0 ? 1 : setting.StopBits;
    line.keepUnknown = true;
    switch (setting.Handshake) {
        case 1: line.flow = KSerialFlow::XonXoff; break;
        case 2:
        case 3: line.flow = KSerialFlow::Hardware; break;
        default: line.flow = KSerialFlow::None; break;
    }
    return line;
}

int SerialPort::Init(const PortSetting* setting) {
    if (!setting) return 0;
    {
        std::lock_guard lock(m_flowMutex);
        // Re-arming the flow here means the first received-byte notice after a new Init is not
        // held back by one that was never acknowledged.
        m_flow = true;
    }
    switch (setting->Port) {
        case 1: case 2: case 3: case 4: m_portName = "COM" + std::to_string(setting->Port); break;
        case 5: m_portName = "LPT1"; break;
        case 6: m_portName = "LPT2"; break;
        default: m_portName = "COM1"; break;
    }
    m_line = LineOf(*setting);
    return 1;
}

int SerialPort::Open() {
    if (m_connected) return 0;
    // The port may be mapped to a file, as the parallel ports may.
    m_port.SetPlainFileAllowed(true);
    if (!m_port.Open(m_portName, m_line)) return 0;
    m_port.SetWriteTimeout(kWriteMsPerByte, kWriteConstantMs);
    // The pipe is non-blocking and its read end is polled by the event thread, so Close can end a
    // poll at once. On failure the port is closed again, so nothing is left half open.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_port.Close();
        return 0;
    }
    // This must be set before the thread starts, because WatchEvents loops only while it is true.
    m_connected = true;
    m_eventThread = std::thread([this] { WatchEvents(); });
    return 1;
}

void SerialPort::Close() {
    // The exchange makes a second Close, such as the destructor's after an explicit one, or a
    // Close before Open, do nothing.
    if (!m_connected.exchange(false)) return;
    // This wakes a thread blocked in the flow wait, whose predicate also checks m_connected.
    SetFlowEvent();
    const char wake = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &wake, 1);
    // The thread still polls the pipe and port descriptors, so it is joined before they are
    // closed.
    if (m_eventThread.joinable()) m_eventThread.join();
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_wake[0] = m_wake[1] = -1;
    m_port.Close();
}

size_t SerialPort::Write(const void* bytes, size_t count) {
    if (!m_connected) return 0;
    ModemLines().ClearErrors();
    return m_port.Write(bytes, count) ? count : 0;
}

size_t SerialPort::Read(void* buffer, size_t count) {
    // Only bytes already queued are read, so this never blocks: with count 64 and 10 queued, it
    // reads 10. A negative read gives 0.
    const size_t waiting = std::min(count, m_port.InputQueue());
    if (waiting == 0) return 0;
    const long n = m_port.Read(buffer, waiting);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

void SerialPort::SetFlowEvent() {
    {
        std::lock_guard lock(m_flowMutex);
        m_flow = true;
    }
    m_flowChanged.notify_all();
}

void SerialPort::WatchEvents() {
    // The device's own lines: replaced lines serve the sender only.
    uint32_t last = 0;
    // The status at start is the baseline, so only later changes are reported; if the read fails,
    // the baseline stays 0.
    m_port.GetModemStatus(last);
    auto tell = [this](uint32_t events) {
        if (m_owner) m_owner(events);
    };
    if (m_port.IsPlainFile()) {
        // A file sends nothing back and has no lines: wait for Close only
        // (it would always read as ready).
        pollfd wake{m_wake[0], POLLIN, 0};
        while (m_connected && ::poll(&wake, 1, -1) < 0 && errno == EINTR) {
        }
        return;
    }
    while (m_connected) {
        // Bytes are waiting, so there is one notice per flow event. Clearing m_flow makes the next
        // notice wait for the owner's SetFlowEvent.
        if (m_port.InputQueue() > 0) {
            std::unique_lock lock(m_flowMutex);
            m_flowChanged.wait(lock, [this] { return m_flow || !m_connected; });
            if (!m_connected) break;
            m_flow = false;
            lock.unlock();
            tell(kReceivedCharacter);
            continue;
        }
        pollfd entries[2] = {{m_port.GetHandle(), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(entries, 2, kModemLookMs);
        // An interrupted poll leaves revents at 0 and falls through to the modem-line check.
        if (ready < 0 && errno != EINTR) break;
        if (entries[1].revents) break;
        if (entries[0].revents & (POLLERR | POLLNVAL)) break;
        if (entries[0].revents & POLLHUP) {
            // The other end has gone: nothing more will come.
            break;
        }
        uint32_t now = 0;
        if (!m_port.GetModemStatus(now)) continue;
        // XOR keeps the lines that flipped either way: if last is 0 and CTS comes on, kCtsChange
        // is told.
        const uint32_t changed = now ^ last;
        if (changed & KModemLines::kCtsOn) tell(kCtsChange);
        if (changed & KModemLines::kDsrOn) tell(kDsrChange);
        if (changed & KModemLines::kRlsdOn) tell(kRlsdChange);
        // Ring is told only when it comes on, not when it goes off.
        if ((changed & now) & KModemLines::kRingOn) tell(kRing);
        last = now;
    }
}
