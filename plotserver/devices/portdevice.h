#pragma once

#include <filesystem>
#include <string>

// A port device (or a file or FIFO standing for one) opened exclusively for
// writing whole blocks of bytes. A device under /dev must exist; a file
// standing for a port elsewhere is created when missing.
class PortDevice {
public:
    PortDevice() = default;
    PortDevice(const PortDevice&) = delete;
    PortDevice& operator=(const PortDevice&) = delete;
    ~PortDevice() { Close(); }

    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // Every byte, or false.
    bool Write(const char* bytes, size_t count);

private:
    int m_fd = -1;
};
