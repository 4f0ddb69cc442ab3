/*
 * Opens and drives a serial line through POSIX termios. Open resolves a port name through KPortMap
 * and passes the path to OpenDevice. OpenDevice builds raw attributes with MakeTermios, opens the
 * device non-blocking and locks it. It then applies the attributes to a terminal or, when allowed,
 * accepts a regular file or FIFO. Read returns at once with whatever is queued, while Write loops
 * until every byte is taken, polling while the line is full. Each failed open leaves the port
 * closed with a reason in m_error.
 */
#include "platform/serial/kserialport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/serial/kportmap.h"

namespace {

// Pairs a numeric baud rate with the termios speed constant that cfsetispeed and cfsetospeed take.
struct Rate {
    int baud;
    speed_t constant;
};

// BaudConstant searches this list linearly; a rate not listed is refused rather than rounded to a
// near one.
constexpr Rate kRates[] = {
    {50, B50},         {75, B75},           {110, B110},         {134, B134},
    {150, B150},       {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},     {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},     {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000}, {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000},
};

// How long a write waits for the line to take more bytes.
constexpr int kWriteWaitMs = 5000;

}  // namespace

KSerialPort::~KSerialPort() {
    Close();
}

speed_t KSerialPort::BaudConstant(int baud) {
    for (const Rate& rate : kRates) {
        if (rate.baud == baud) return rate.constant;
    }
    // B0 is not in the table, so MakeTermios reads it as a rate it cannot set.
    return B0;
}

bool KSerialPort::MakeTermios(const KSerialLine& line, termios& attributes) {
    // Every check comes before cfmakeraw, so a refused line leaves attributes as the caller passed
    // them.
    const speed_t speed = BaudConstant(line.baud);
    if (speed == B0) return false;
    tcflag_t size = 0;
    switch (line.dataBits) {
        case 5: size = CS5; break;
        case 6: size = CS6; break;
        case 7: size = CS7; break;
        case 8: size = CS8; break;
        default: return false;
    }
    tcflag_t parity = 0;
    switch (line.parity) {
        case 'N': break;
        case 'E': parity = PARENB; break;
        case 'O': parity = PARENB | PARODD; break;
        case 'M': parity = PARENB | PARODD | CMSPAR; break;
        case 'S': parity = PARENB | CMSPAR; break;
        default:
            // With keepUnknown an unknown letter leaves parity 0, so no parity bits are set here;
            // OpenDevice later copies the device's own parity bits in.
            if (!line.keepUnknown) return false;
    }
    if (line.stopBits != 1 && line.stopBits != 2 && !line.keepUnknown) return false;

    cfmakeraw(&attributes);
    // The size, parity, stop-bit and hardware-flow bits are cleared first so that nothing from the
    // incoming structure mixes with the new values.
    attributes.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CREAD enables the receiver and CLOCAL ignores the modem control lines.
    attributes.c_cflag |= size | parity | CREAD | CLOCAL;
    if (line.stopBits == 2) attributes.c_cflag |= CSTOPB;
    attributes.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Input parity checking is enabled only when some parity is set.
    if (parity) attributes.c_iflag |= INPCK;
    if (line.flow == KSerialFlow::XonXoff) {
        attributes.c_iflag |= IXON | IXOFF;
        attributes.c_cc[VSTART] = kXon;
        attributes.c_cc[VSTOP] = kXoff;
    } else if (line.flow == KSerialFlow::Hardware) {
        attributes.c_cflag |= CRTSCTS;
    }
    // VMIN 0 and VTIME 0 make read return at once with what is queued, which Read depends on to
    // never wait.
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 0;
    cfsetispeed(&attributes, speed);
    cfsetospeed(&attributes, speed);
    return true;
}

// Returns false so that callers can write "return Fail(...)" in a single step.
bool KSerialPort::Fail(const std::string& reason) {
    m_error = reason;
    Close();
    return false;
}

bool KSerialPort::Open(const std::string& portName, const KSerialLine& line) {
    const std::filesystem::path device = KPortMap::Resolve(portName);
    if (device.empty()) {
        // Close is called here as OpenDevice would, so a name that maps to nothing also leaves the
        // port shut.
        Close();
        m_error = "no device for port " + portName;
        return false;
    }
    return OpenDevice(device, line);
}

bool KSerialPort::OpenDevice(const std::filesystem::path& device, const KSerialLine& line) {
    Close();
    m_error.clear();
    termios attributes{};
    // The line is checked before anything is opened, so a refused setting never touches the
    // device.
    if (!MakeTermios(line, attributes)) {
        m_error = "line settings the port cannot take";
        return false;
    }
    // A file standing for the port outside /dev is made when missing; a
    // device must exist.
    const bool makeFile =
        m_plainFileAllowed && !device.lexically_normal().string().starts_with("/dev/");
    // The makeFile test used the lexically normal path, so "/dev/../tmp/x" counts as /tmp/x and
    // may be created. O_NOCTTY keeps the port from becoming the controlling terminal, and
    // O_NONBLOCK keeps open from waiting on modem lines.
    m_fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (makeFile ? O_CREAT : 0),
                  0666);
    if (m_fd < 0) return Fail(device.string() + ": " + std::strerror(errno));
    // Exclusive: no other program of ours (flock) nor anyone else (TIOCEXCL).
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return Fail(device.string() + ": in use");
    // A non-terminal passes only as a regular file or FIFO and only when plain files are allowed;
    // no line settings are applied to it.
    if (!::isatty(m_fd)) {
        struct stat info {};
        const bool file = ::fstat(m_fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode));
        if (!m_plainFileAllowed || !file) return Fail(device.string() + ": not a serial device");
        // The file receives this open's bytes only.
        if (S_ISREG(info.st_mode) && ::ftruncate(m_fd, 0) != 0) {
            return Fail(device.string() + ": " + std::strerror(errno));
        }
        m_plainFile = true;
        return true;
    }
    ::ioctl(m_fd, TIOCEXCL);
    termios current{};
    if (::tcgetattr(m_fd, &current) != 0) return Fail(device.string() + ": " + std::strerror(errno));
    if (line.keepUnknown) {
        // Settings outside the known ones keep the device's own.
        const bool knownParity = std::string_view("NEOMS").find(line.parity) != std::string_view::npos;
        if (!knownParity) {
            constexpr tcflag_t kParity = PARENB | PARODD | CMSPAR;
            // Only the parity bits and INPCK come from the device. For example, a device set to
            // odd parity keeps PARENB | PARODD while size, speed and flow still come from the
            // line.
            attributes.c_cflag = (attributes.c_cflag & ~kParity) | (current.c_cflag & kParity);
            attributes.c_iflag = (attributes.c_iflag & ~INPCK) | (current.c_iflag & INPCK);
        }
        if (line.stopBits != 1 && line.stopBits != 2) {
            attributes.c_cflag = (attributes.c_cflag & ~CSTOPB) | (current.c_cflag & CSTOPB);
        }
    }
    // Keep the fields the raw setting does not decide (line discipline).
    current.c_iflag = attributes.c_iflag;
    current.c_oflag = attributes.c_oflag;
    current.c_cflag = attributes.c_cflag;
    current.c_lflag = attributes.c_lflag;
    std::memcpy(current.c_cc, attributes.c_cc, sizeof current.c_cc);
    // Speeds go through cfget and cfset because termios keeps them in implementation-defined
    // places.
    cfsetispeed(&current, cfgetispeed(&attributes));
    cfsetospeed(&current, cfgetospeed(&attributes));
    if (::tcsetattr(m_fd, TCSANOW, &current) != 0) {
        return Fail(device.string() + ": " + std::strerror(errno));
    }
    ::tcflush(m_fd, TCIOFLUSH);
    // Raise DTR, and RTS where no hardware flow drives it; a device without
    // modem lines (a pseudo-terminal) refuses, which is fine.
    int lines = TIOCM_DTR | (line.flow == KSerialFlow::Hardware ? 0 : TIOCM_RTS);
    ::ioctl(m_fd, TIOCMBIS, &lines);
    return true;
}

size_t KSerialPort::InputQueue() const {
    int count = 0;
    // A closed port, a failed ioctl and a negative count all read as 0.
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &count) != 0 || count < 0) return 0;
    return static_cast<size_t>(count);
}

bool KSerialPort::GetModemStatus(uint32_t& status) {
    status = 0;
    // A file takes every byte at once: always clear to send.
    if (IsPlainFile()) {
        status = kCtsOn | kDsrOn;
        return true;
    }
    int lines = 0;
    if (m_fd < 0 || ::ioctl(m_fd, TIOCMGET, &lines) != 0) return false;
    // Each modem line that is up sets one flag of status; other lines are dropped.
    if (lines & TIOCM_CTS) status |= kCtsOn;
    if (lines & TIOCM_DSR) status |= kDsrOn;
    if (lines & TIOCM_RNG) status |= kRingOn;
    if (lines & TIOCM_CAR) status |= kRlsdOn;
    return true;
}

KModemLines::State KSerialPort::ClearErrors() {
    // Only the output queue is filled in; the other fields keep State's defaults.
    State state;
    int queued = 0;
    if (m_fd >= 0 && ::ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        state.outputQueue = static_cast<size_t>(queued);
    }
    return state;
}

void KSerialPort::Close() {
    if (m_fd >= 0) {
        // The exclusive mode is cleared before close; closing the descriptor also releases the
        // flock.
        if (!m_plainFile) ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    // The flag is reset even when the port was already closed, so each open starts as a terminal.
    m_plainFile = false;
}

long KSerialPort::Read(void* buffer, size_t size) {
    if (m_fd < 0) return -1;
    const ssize_t n = ::read(m_fd, buffer, size);
    if (n > 0) return static_cast<long>(n);
    // An interrupted or would-block read counts as no data, not as an error.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
    // 0 from a terminal in raw mode with VMIN 0 is "nothing yet"; a hang-up
    // shows as an error or in poll.
    if (n == 0) {
        // A zero-timeout poll only inspects the state and never waits.
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            m_error = "hang-up";
            return -1;
        }
        return 0;
    }
    // A terminal whose other end has gone answers EIO.
    m_error = errno == EIO ? "hang-up" : std::strerror(errno);
    return -1;
}

bool KSerialPort::Write(const void* data, size_t size) {
    if (m_fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    using Clock = std::chrono::steady_clock;
    // A negative per-byte time means no total deadline, so each wait for the line gets
    // kWriteWaitMs.
    const bool total = m_writePerByteMs >= 0;
    // Example: 2 ms per byte, 100 bytes and 50 ms constant give a deadline 250 ms from now.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(m_writePerByteMs) *
                                                     static_cast<long long>(size) +
                                                 m_writeConstantMs);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            int wait = kWriteWaitMs;
            if (total) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                // A deadline already past becomes a wait of 0, so poll only checks whether the
                // line can take bytes right now.
                wait = static_cast<int>(std::max<long long>(0, left.count()));
            }
            pollfd entry{m_fd, POLLOUT, 0};
            // A poll that fails or ends without POLLOUT is reported as a time-out.
            if (::poll(&entry, 1, wait) <= 0 || !(entry.revents & POLLOUT)) {
                m_error = "write timed out";
                return false;
            }
            continue;
        }
        // A write that returns 0 for a non-empty buffer carries no errno, so a fixed message is
        // used.
        m_error = n < 0 ? std::strerror(errno) : "write failed";
        return false;
    }
    return true;
}
