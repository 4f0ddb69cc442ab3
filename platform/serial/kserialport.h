#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <termios.h>

// The line of a serial port.
struct KSerialLine {
    int baud = 9600;
    char parity = 'N';  // 'N' none, 'E' even, 'O' odd
    int dataBits = 8;   // 5 to 8
    int stopBits = 1;   // 1 or 2
};

// A serial port opened by its port name through the port map: exclusive,
// raw, with the given line; reads never wait, writes send everything.
class KSerialPort {
public:
    KSerialPort() = default;
    KSerialPort(const KSerialPort&) = delete;
    KSerialPort& operator=(const KSerialPort&) = delete;
    ~KSerialPort();

    // False (and a reason in GetError) when the name maps to nothing, the
    // device cannot be opened or is in use, or the line is one termios cannot
    // set (a rate it lacks, 9 data bits, parity 'X').
    bool Open(const std::string& portName, const KSerialLine& line);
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

    // The raw attributes of a line: false for one termios cannot set.
    static bool MakeTermios(const KSerialLine& line, termios& attributes);
    static speed_t BaudConstant(int baud);

private:
    bool Fail(const std::string& reason);

    int m_fd = -1;
    std::string m_error;
};
