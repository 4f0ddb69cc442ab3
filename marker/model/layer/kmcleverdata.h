#pragma once

#include <cstdint>

// A placement record of the marker file: the source piece's size and area
// and where and how its placed copy lies (thousandths of a millimetre).
struct KMCleverData {
    int32_t width = 0;
    int32_t height = 0;
    double area = 0;
    uint8_t left = 0;
    uint8_t reversed = 0;
    double rotation = 0;
    int32_t x = 0;
    int32_t y = 0;
};
