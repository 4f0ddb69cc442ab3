#pragma once

#include <cstdint>

// One stroke record of a line style: nine 32-bit fields, stored in this order.
struct LINEPROPERTY {
    static constexpr int kFieldCount = 9;
    static constexpr int32_t kWhite = 0xFFFFFF;

    int32_t reserved = 0;  // stored only
    int32_t segm[2] = {0, 0};
    int32_t width = 1;
    int32_t dis = 1;
    int32_t wenW = 8;  // wave width
    int32_t wenH = 4;  // wave height
    int32_t color = 0;
    int32_t blankColor = kWhite;

    bool operator==(const LINEPROPERTY&) const = default;
};
