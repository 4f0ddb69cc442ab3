#pragma once

// A pseudo-terminal standing in for a serial device: the test holds the
// master end, the code under test opens the slave by its path.

#include <cerrno>
#include <chrono>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

class KPseudoTerminal {
public:
    KPseudoTerminal() {
        // Non-blocking, so a write into a full terminal gives up after its
        // wait instead of hanging a test whose reader has stopped.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            char name[128] = {};
            if (::ptsname_r(m_master, name, sizeof name) == 0) m_slave = name;
        }
    }
    ~KPseudoTerminal() { CloseMaster(); }
    KPseudoTerminal(const KPseudoTerminal&) = delete;
    KPseudoTerminal& operator=(const KPseudoTerminal&) = delete;

    bool IsOpen() const { return m_master >= 0 && !m_slave.empty(); }
    const std::string& SlavePath() const { return m_slave; }
    int Master() const { return m_master; }

    // All the bytes within the time, or false.
    bool Write(const std::string& bytes, int waitMs = 2000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        size_t done = 0;
        while (done < bytes.size() && std::chrono::steady_clock::now() < end) {
            pollfd entry{m_master, POLLOUT, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (n > 0) done += static_cast<size_t>(n);
        }
        return done == bytes.size();
    }
    // What arrives within the time, up to size bytes.
    std::string Read(size_t size, int waitMs = 2000) {
        std::string bytes;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (bytes.size() < size && std::chrono::steady_clock::now() < end) {
            pollfd entry{m_master, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }
    void CloseMaster() {
        if (m_master >= 0) ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    std::string m_slave;
};
