#pragma once

#include <set>
#include <utility>

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

// Shared by the drawing, geometry and rule tests: a white surface with a
// drawing context that draws plain pixels in the pen colour (no blending),
// so that pixels can be listed and colours counted.

using Pixel = std::pair<int, int>;

// Every pixel that is not the background, as (x, y).
inline std::set<Pixel> Painted(const KSurface& surface, KColorRef background = kColorWhite) {
    std::set<Pixel> pixels;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            if (surface.GetPixel(x, y) != background) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// At the default scale of 1 a world millimetre is a pixel (plus the half
// pixel of the transform).
struct PixelCanvas {
    explicit PixelCanvas(int width = 200, int height = 200, double scale = 1.0)
        : surface(width, height), dc(&surface) {
        dc.SetScale(scale);
        dc.Attach(&surface);
        dc.SetDrawMode(0);
    }

    // Pixels of the colour, in the whole surface or in the box (inclusive).
    int Count(KColorRef color) const {
        return Count(color, 0, 0, surface.GetWidth() - 1, surface.GetHeight() - 1);
    }
    int Count(KColorRef color, int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                count += surface.GetPixel(x, y) == color ? 1 : 0;
            }
        }
        return count;
    }
    int Inked() const { return surface.GetWidth() * surface.GetHeight() - Count(kColorWhite); }

    KSurface surface;
    KDC dc;
};
