#pragma once

#include <cstdint>

// Small value types of the drawing surface, in device pixels.

// A colour as the stored files and the drawing code hold it: red in the low
// byte, then green, then blue (0x00BBGGRR).
using KColorRef = uint32_t;

inline constexpr KColorRef kColorBlack = 0x000000;
inline constexpr KColorRef kColorWhite = 0xFFFFFF;
// What a pixel query answers outside the surface.
inline constexpr KColorRef kColorInvalid = 0xFFFFFFFF;

inline constexpr KColorRef KRgb(int red, int green, int blue) {
    return static_cast<KColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline constexpr int KRedOf(KColorRef color) {
    return static_cast<int>(color & 0xFF);
}
inline constexpr int KGreenOf(KColorRef color) {
    return static_cast<int>((color >> 8) & 0xFF);
}
inline constexpr int KBlueOf(KColorRef color) {
    return static_cast<int>((color >> 16) & 0xFF);
}

struct KDevicePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const KDevicePoint&, const KDevicePoint&) = default;
};

struct KDeviceSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const KDeviceSize&, const KDeviceSize&) = default;
};

// Right and bottom are exclusive, as everywhere on the surface.
struct KDeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const KDeviceRect&, const KDeviceRect&) = default;
};
