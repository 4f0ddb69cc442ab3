/*
 * Pairs a pseudo-terminal master with a slave path that serial code can open like a port. If any
 * setup step fails, the slave path stays empty, so IsOpen reports false. The object owns the
 * master descriptor and closes it in the destructor, which is why it cannot be copied.
 */
#pragma once

#include <chrono>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

// A pseudo-terminal standing for a plotter on a serial port: the port opens
// the slave path, the test reads and writes the master.
class PseudoTerminal {
public:
    PseudoTerminal() {
        // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) return;
        char name[128] = {};
        if (::ptsname_r(m_master, name, sizeof name) == 0) m_slave = name;
    }
    ~PseudoTerminal() {
        if (m_master >= 0) ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return m_master >= 0 && !m_slave.empty(); }
    const std::string& SlavePath() const { return m_slave; }
    int Master() const { return m_master; }

    bool Write(const std::string& bytes) {
        // Succeeds only when the whole string goes out in one write call.
        return ::write(m_master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Up to count bytes, waiting at most the time limit for them.
    std::string Read(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        // The time left is worked out again on every pass, so the limit covers the whole call and
        // not each read. With a 10 s limit and 4 s spent so far, the next poll waits at most 6 s.
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd entry{m_master, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
            // Never asks for more than is still missing, so no bytes beyond count are taken from
            // the master.
            const ssize_t n = ::read(m_master, buffer, std::min(sizeof buffer, count - got.size()));
            // An error or end of file ends the loop early, and the bytes gathered so far are
            // returned.
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

private:
    int m_master = -1;
    std::string m_slave;
};
