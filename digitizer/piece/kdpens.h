/*
 * Colours and pen makers shared by the digitized pieces' drawing code; both pens are one pixel
 * wide, one solid in a given colour and the other dotted black.
 */
#pragma once

#include "platform/surface/kpen.h"

// The pens the digitized pieces draw with.
namespace KDPens {

inline constexpr KColorRef kSelectedRed = KRgb(192, 0, 0);
inline constexpr KColorRef kFreePointRed = KRgb(225, 0, 0);
inline constexpr KColorRef kMarkBlue = KRgb(0, 0, 200);
inline constexpr KColorRef kSelectedMarkBlue = KRgb(0, 0, 255);
inline constexpr KColorRef kStepBlue = KRgb(0, 0, 225);
inline constexpr KColorRef kSelectedSizeRed = KRgb(128, 0, 0);

inline KPen Solid(KColorRef color) {
    return KPen{KPen::kSolid, 1, color};
}

inline KPen DottedBlack() {
    return KPen{KPen::kDot, 1, kColorBlack};
}

}  // namespace KDPens
