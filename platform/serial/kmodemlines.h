#pragma once

#include <cstddef>
#include <cstdint>

// The modem lines, error flags and queues of a serial port. A real port reads
// them from the device; tests put a fake in its place, since pseudo-terminals
// have no modem lines.
class KModemLines {
public:
    // Modem status bits.
    static constexpr uint32_t kCtsOn = 0x10;
    static constexpr uint32_t kDsrOn = 0x20;
    static constexpr uint32_t kRingOn = 0x40;
    static constexpr uint32_t kRlsdOn = 0x80;
    // Error flags.
    static constexpr uint32_t kInputOverflow = 0x1;
    static constexpr uint32_t kTransmitFull = 0x100;

    struct State {
        uint32_t errors = 0;
        size_t outputQueue = 0;
        bool immediatePending = false;  // a character waits to go out ahead of the queue
    };

    virtual ~KModemLines() = default;
    // False when the status cannot be read.
    virtual bool GetModemStatus(uint32_t& status) = 0;
    // Clears the pending errors and tells them with the output queue.
    virtual State ClearErrors() = 0;
};
