#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <termios.h>

#include "platform/serial/kmodemlines.h"

// Flow control of a serial line.
enum class KSerialFlow {
    None,
    XonXoff,   // XON 0x11 and XOFF 0x13 both ways
    Hardware,  // RTS and CTS
};

// The line of a serial port.
struct KSerialLine {
    int baud = 9600;
    char parity = 'N';  // 'N' none, 'E' even, 'O' odd, 'M' mark, 'S' space
    int dataBits = 8;   // 5 to 8
    int stopBits = 1;   // 1 or 2
    KSerialFlow flow = KSerialFlow::None;
    // A parity letter or stop-bit setting outside the above keeps what the
    // device has instead of failing.
    bool keepUnknown = false;
};

// A serial port opened by its port name through the port map: exclusive,
// raw, with the given line; reads never wait, writes send everything.
class KSerialPort : public KModemLines {
public:
    static constexpr char kXon = 0x11;
    static constexpr char kXoff = 0x13;

    KSerialPort() = default;
    KSerialPort(const KSerialPort&) = delete;
    KSerialPort& operator=(const KSerialPort&) = delete;
    ~KSerialPort() override;

    // False (and a reason in GetError) when the name maps to nothing, the
    // device cannot be opened or is in use, or the line is one termios cannot
    // set (a rate it lacks, 9 data bits, parity 'X').
    bool Open(const std::string& portName, const KSerialLine& line);
    // For output: a port may stand for a plain file (or FIFO) as well, made
    // when missing outside /dev and emptied at each open; the line settings
    // apply to a terminal only, and a file always shows CTS and DSR on.
    void SetPlainFileAllowed(bool allowed) { m_plainFileAllowed = allowed; }
    bool IsPlainFile() const { return m_fd >= 0 && m_plainFile; }
    bool OpenDevice(const std::filesystem::path& device, const KSerialLine& line);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor to wait on; -1 when closed.
    int GetHandle() const { return m_fd; }

    // Bytes waiting now: their count, 0 when none, -1 on an error or a
    // hang-up.
    long Read(void* buffer, size_t size);
    // Every byte, waiting for the line as needed; false on an error.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

    const std::string& GetError() const { return m_error; }

    // A write of n bytes gives up after perByteMs * n + constantMs in all;
    // without this each wait for the line may take a few seconds.
    void SetWriteTimeout(int perByteMs, int constantMs) {
        m_writePerByteMs = perByteMs;
        m_writeConstantMs = constantMs;
    }
    // Bytes received and not read yet; 0 when closed.
    size_t InputQueue() const;
    // Modem lines from the device (TIOCMGET) and its output queue (TIOCOUTQ);
    // a terminal tells no error flags.
    bool GetModemStatus(uint32_t& status) override;
    State ClearErrors() override;

    // The raw attributes of a line: false for one termios cannot set.
    static bool MakeTermios(const KSerialLine& line, termios& attributes);
    static speed_t BaudConstant(int baud);

private:
    bool Fail(const std::string& reason);

    int m_fd = -1;
    bool m_plainFileAllowed = false;
    bool m_plainFile = false;
    std::string m_error;
    int m_writePerByteMs = -1;
    int m_writeConstantMs = 0;
};
