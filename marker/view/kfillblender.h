#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KDC;
class KSurface;

// Translucent piece fills: while the bed draws its pieces, the blender keeps
// a copy of the pixels being drawn on, mixes each fill into the copy and
// writes the copy back once, instead of drawing translucent fills through
// the surface. The controller owns one; it is active while the controller's
// alpha flag is set.
class KFillBlender {
public:
    // The weight of the old pixel the bed's fills keep.
    static constexpr double kPieceWeight = 0.4;

    // Discards the previous copy and copies the pixels of the context's
    // surface; without a surface the blender stays empty.
    void TakeCopy(KDC* dc);
    // Writes the copy back into the surface it was taken from.
    void WriteBack();
    // A copy is held.
    bool IsReady() const;
    // Mixes the colour (0x00BBGGRR) into the copy inside the polygon of
    // device pixels (winding rule): each channel becomes
    // trunc(w * old + trunc((1 - w) * colour)).
    void Blend(const std::vector<KDevicePoint>& region, KColorRef color, double weight);
    // Frees the copy.
    void Discard();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;  // rows of m_width pixels, blue in the low byte
    KSurface* m_surface = nullptr;   // not owned
};
