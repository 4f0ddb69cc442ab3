#pragma once

#include "platform/surface/kdevicetypes.h"

// A brush for fills: solid, hollow or hatched.
struct KBrush {
    static constexpr int kSolid = 0;
    static constexpr int kNull = 1;
    static constexpr int kHatched = 2;

    // Hatch patterns of a hatched brush.
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr int kForwardDiagonal = 2;   // top left to bottom right
    static constexpr int kBackwardDiagonal = 3;  // bottom left to top right
    static constexpr int kCross = 4;
    static constexpr int kDiagonalCross = 5;

    int style = kSolid;
    KColorRef color = kColorWhite;
    int hatch = kHorizontal;

    friend bool operator==(const KBrush&, const KBrush&) = default;
};
