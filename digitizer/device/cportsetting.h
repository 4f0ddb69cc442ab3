#pragma once

#include <cstdint>

// The serial line of a digitizer: port number (1 is "COM1"), baud, parity
// ('N', 'E', 'O'), data and stop bits.
struct CPortSetting {
    int32_t port = 2;
    int32_t baud = 9600;
    char parity = 'N';
    int32_t dataBits = 8;
    int32_t stopBits = 1;

    friend bool operator==(const CPortSetting&, const CPortSetting&) = default;
};
