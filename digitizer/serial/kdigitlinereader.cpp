/*
 * Reads a serial port on a thread of its own. Start opens the port and a non-blocking wake pipe,
 * then the thread polls both and passes port bytes either straight to the raw handler or through
 * Take, which cuts them into records. Close wakes the thread through the pipe, joins it, and
 * releases the pipe and the port. The thread ends by itself only on a poll failure, a read error
 * or a hang-up, and it reports the reason once through the end handler.
 */
#include "digitizer/serial/kdigitlinereader.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/serial/kportmap.h"
#include "platform/serial/kserialport.h"

KDigitLineReader::KDigitLineReader() = default;

KDigitLineReader::~KDigitLineReader() {
    Close();
}

bool KDigitLineReader::Open(const CPortSetting& setting, RecordHandler onRecord,
                            EndHandler onEnd) {
    return Open(KPortMap::SerialName(setting.port), setting, std::move(onRecord),
                std::move(onEnd));
}

bool KDigitLineReader::Open(const std::string& portName, const CPortSetting& setting,
                            RecordHandler onRecord, EndHandler onEnd) {
    return Start(portName, setting, std::move(onRecord), nullptr, std::move(onEnd));
}

bool KDigitLineReader::Start(const std::string& portName, const CPortSetting& setting,
                             RecordHandler onRecord, BytesHandler onBytes, EndHandler onEnd) {
    // Any earlier session is stopped first, so reopening never leaves two threads running or pipe
    // ends open.
    Close();
    auto port = std::make_unique<KSerialPort>();
    const KSerialLine line{setting.baud, setting.parity, setting.dataBits, setting.stopBits};
    if (!port->Open(portName, line)) {
        m_error = port->GetError();
        return false;
    }
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_error = "no wake-up pipe";
        return false;
    }
    m_port = std::move(port);
    m_onRecord = std::move(onRecord);
    m_onEnd = std::move(onEnd);
    m_onBytes = std::move(onBytes);
    m_record.clear();
    m_dropping = false;
    m_error.clear();
    m_running = true;
    m_thread = std::thread(&KDigitLineReader::Run, this);
    return true;
}

bool KDigitLineReader::OpenRaw(const std::string& portName, const CPortSetting& setting,
                               BytesHandler onBytes, EndHandler onEnd) {
    return Start(portName, setting, nullptr, std::move(onBytes), std::move(onEnd));
}

void KDigitLineReader::Close() {
    if (m_thread.joinable()) {
        const char stop = 1;
        // Retried on EINTR so the wake byte really gets written; the thread sees the read end
        // become readable and returns.
        while (::write(m_wake[1], &stop, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    for (int& fd : m_wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    m_port.reset();
    // Cleared here as well, because a thread stopped by Close returns without clearing it.
    m_running = false;
}

void KDigitLineReader::Take(const char* bytes, size_t size) {
    if (m_onBytes) {
        m_onBytes(bytes, size);
        return;
    }
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        const bool end = c == '\r' || c == '\n';
        if (m_dropping) {
            if (end) m_dropping = false;
            continue;
        }
        // A lone end byte, or the second byte of a CR LF pair, finds the record empty and is
        // dropped, so "12\r\n" yields the single record "12\r".
        if (end) {
            if (!m_record.empty()) {
                m_record += c;
                if (m_onRecord) m_onRecord(m_record);
            }
            m_record.clear();
            continue;
        }
        // A line of exactly 256 bytes still goes through. A 257th byte discards the partial record
        // and skips everything up to the next end byte.
        if (m_record.size() >= kMaxRecordBytes) {
            m_record.clear();
            m_dropping = true;
            continue;
        }
        m_record += c;
    }
}

void KDigitLineReader::Run() {
    std::string reason;
    char buffer[512];
    for (;;) {
        pollfd entries[2] = {{m_wake[0], POLLIN, 0}, {m_port->GetHandle(), POLLIN, 0}};
        const int ready = ::poll(entries, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            reason = "wait failed";
            break;
        }
        // Checked before the port, so a stop request wins even while data is waiting.
        if (entries[0].revents) return;  // Close: nothing to report
        if (entries[1].revents & POLLIN) {
            const long n = m_port->Read(buffer, sizeof buffer);
            if (n > 0) {
                Take(buffer, static_cast<size_t>(n));
                continue;
            }
            // A zero-byte read is no error: it falls through to the hang-up check, and otherwise
            // the loop polls again.
            if (n < 0) {
                reason = m_port->GetError();
                break;
            }
        }
        if (entries[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            reason = "hang-up";
            break;
        }
    }
    // Cleared before the end handler runs, so IsRunning is already false inside it.
    m_running = false;
    if (m_onEnd) m_onEnd(reason);
}
