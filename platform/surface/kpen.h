#pragma once

#include "platform/surface/kdevicetypes.h"

// A pen: its style number (the values stored in files as line types), its
// width in pixels and its colour.
struct KPen {
    static constexpr int kSolid = 0;
    static constexpr int kDash = 1;
    static constexpr int kDot = 2;
    static constexpr int kDashDot = 3;
    static constexpr int kDashDotDot = 4;
    static constexpr int kNull = 5;
    static constexpr int kInsideFrame = 6;

    int style = kSolid;
    int width = 1;
    KColorRef color = kColorBlack;

    friend bool operator==(const KPen&, const KPen&) = default;
};
