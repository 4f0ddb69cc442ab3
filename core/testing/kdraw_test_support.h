#pragma once

// Shared by the drawing and geometry tests: a drawing context over a small
// surface, the set of painted pixels, and an object's saved record.

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/base/kobject.h"
#include "core/model/base/kreaddata.h"
#include "platform/surface/ksurface.h"

namespace draw_test {

using Pixel = std::pair<int, int>;

// A context at scale 1 without blending: world millimetres are pixels (plus
// the half pixel of the transform).
struct PixelContext {
    PixelContext() : surface(200, 200), dc(&surface) {
        dc.SetScale(1.0);
        dc.Attach(&surface);
        dc.SetDrawMode(0);
    }
    KSurface surface;
    KDC dc;
};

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

inline std::string SaveRecord(const KObject& object) {
    KFile file;
    KReadData data;
    EXPECT_TRUE(object.Save(&file, &data));
    return file.Bytes();
}

}  // namespace draw_test
