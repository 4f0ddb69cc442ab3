/*
 * Opens a port path as one exclusively held descriptor and writes whole blocks to it. Open closes
 * any earlier descriptor, creates a missing file only outside /dev, takes a non-blocking flock
 * and, on a terminal, sets TIOCEXCL; a regular file is emptied first. Close clears the terminal
 * lock before closing.
 */
#include "plotserver/devices/portdevice.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PortDevice::Open(const std::filesystem::path& path) {
    Close();
    if (path.empty()) return false;
    // lexically_normal folds "/dev/../tmp/x" to "/tmp/x", so such a path is created when missing
    // instead of being treated as a device.
    const bool device = path.lexically_normal().string().starts_with("/dev/");
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | (device ? 0 : O_CREAT), 0666);
    if (m_fd < 0) return false;
    // Exclusive: no other sender of ours (flock), no other opener of a terminal.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        Close();
        return false;
    }
    if (::isatty(m_fd)) ::ioctl(m_fd, TIOCEXCL);
    // A plain file standing for the port receives this send's bytes only.
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(m_fd, 0) != 0) {
        Close();
        return false;
    }
    return true;
}

void PortDevice::Close() {
    if (m_fd < 0) return;
    if (::isatty(m_fd)) ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
}

bool PortDevice::Write(const char* bytes, size_t count) {
    if (m_fd < 0) return false;
    while (count > 0) {
        const ssize_t n = ::write(m_fd, bytes, count);
        // A signal before any byte was written only retries the call.
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as failure, so the loop cannot spin.
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}
