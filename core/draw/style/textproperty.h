#pragma once

#include <array>
#include <cstdint>

#include "core/model/registry/klogfont.h"

// A text style as stored: the 60-byte logical font, then three 32-bit values
// that are kept and stored as they are (the first defaults to white).
struct TEXTPROPERTY {
    static constexpr int kBytes = 72;

    KLogFont logFont;
    std::array<int32_t, 3> values{0xFFFFFF, 0, 0};
};
