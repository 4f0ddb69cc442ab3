/*
 * Blends translucent fills into a copy of a surface's pixels instead of drawing them through the
 * surface. TakeCopy reads the pixel rows while PlainPixels resets the mapping, and Blend mixes
 * each polygon into the copy. WriteBack puts the copy back in one pass, and Discard frees it;
 * Blend and WriteBack do nothing unless IsReady.
 */
#include "marker/view/kfillblender.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

namespace {

// The surface in plain pixels (no mapping) for the length of a scope, so that
// its pixel rows can be read and written directly.
class PlainPixels {
public:
    // The destructor's RestoreDC(-1) brings back the saved state, so mapping, origins and raster
    // mode change only for the scope.
    explicit PlainPixels(KSurface* surface) : m_surface(surface) {
        m_surface->SaveDC();
        m_surface->SetMapMode(KSurface::kMapText);
        m_surface->SetWindowOrg(0, 0);
        m_surface->SetViewportOrg(0, 0);
        m_surface->SetROP2(KSurface::kRopCopyPen);
    }
    ~PlainPixels() { m_surface->RestoreDC(-1); }
    PlainPixels(const PlainPixels&) = delete;
    PlainPixels& operator=(const PlainPixels&) = delete;

private:
    KSurface* m_surface;
};

// One channel: with weight 0.4, old 200 and colour 100, added is trunc(0.6 × 100) = 60 and the
// result is trunc(80 + 60) = 140.
uint8_t Mix(double weight, uint32_t old, int added) {
    return static_cast<uint8_t>(std::trunc(weight * static_cast<double>(old & 0xFF) + added));
}

}  // namespace

void KFillBlender::TakeCopy(KDC* dc) {
    // Discarding first leaves the blender not ready if the copy fails.
    Discard();
    KSurface* surface = dc ? dc->GetDC() : nullptr;
    if (!surface) return;
    PlainPixels plain(surface);
    const KSurface::PixelRows rows = surface->GetPixelRows();
    // A clipped surface gives no direct rows: the fills are drawn solid then.
    if (!rows.bits || rows.width <= 0 || rows.height <= 0) return;
    // The surface is always 32 bits a pixel, so the copy addresses four bytes
    // a pixel as the blend expects.
    static_assert(sizeof(*rows.bits) == 4);
    m_width = rows.width;
    m_height = rows.height;
    m_pixels.resize(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
        // The stride counts pixels, since rows.bits points at 32-bit pixels.
        const auto* from = rows.bits + y * rows.stride;
        std::copy(from, from + m_width, m_pixels.begin() + static_cast<ptrdiff_t>(y) * m_width);
    }
    // The surface is set last, so IsReady holds only once the copy is complete.
    m_surface = surface;
}

void KFillBlender::WriteBack() {
    if (!IsReady()) return;
    PlainPixels plain(m_surface);
    const KSurface::PixelRows rows = m_surface->GetPixelRows();
    if (!rows.bits) return;
    // Only the overlap of the copy and the surface's current size is written.
    const int width = std::min(m_width, rows.width);
    const int height = std::min(m_height, rows.height);
    for (int y = 0; y < height; ++y) {
        const auto from = m_pixels.begin() + static_cast<ptrdiff_t>(y) * m_width;
        std::copy(from, from + width, rows.bits + y * rows.stride);
    }
}

bool KFillBlender::IsReady() const {
    return m_width != 0 && m_height != 0 && !m_pixels.empty() && m_surface;
}

void KFillBlender::Blend(const std::vector<KDevicePoint>& region, KColorRef color, double weight) {
    if (!IsReady() || region.size() < 3) return;
    int left = region[0].x, right = region[0].x, top = region[0].y, bottom = region[0].y;
    for (const KDevicePoint& p : region) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The box is clamped to the copy; right and bottom are exclusive, so pixels run from left to
    // right - 1.
    if (left > m_width || right < 0 || top > m_height || bottom < 0) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    if (right <= left || bottom <= top) return;
    // Which pixels the region holds: the polygon filled on a mask of the box.
    KSurface mask(right - left, bottom - top, kColorWhite);
    // The mask's origin is the box's top left, so the polygon is shifted by the same amount.
    std::vector<KDevicePoint> shifted(region);
    for (KDevicePoint& p : shifted) {
        p.x -= left;
        p.y -= top;
    }
    mask.FillPolygon(shifted, KSurface::kWinding, KBrush{KBrush::kSolid, kColorBlack});
    // The colour's share is worked out once per call, not per pixel.
    const int addRed = static_cast<int>(std::trunc((1 - weight) * KRedOf(color)));
    const int addGreen = static_cast<int>(std::trunc((1 - weight) * KGreenOf(color)));
    const int addBlue = static_cast<int>(std::trunc((1 - weight) * KBlueOf(color)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (mask.GetPixel(x - left, y - top) != kColorBlack) continue;
            uint32_t& pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
            const uint32_t red = Mix(weight, pixel >> 16, addRed);
            const uint32_t green = Mix(weight, pixel >> 8, addGreen);
            const uint32_t blue = Mix(weight, pixel, addBlue);
            // The top byte is kept as it was.
            pixel = (pixel & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
}

void KFillBlender::Discard() {
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    // shrink_to_fit releases the memory, not just the size.
    m_pixels.shrink_to_fit();
    m_surface = nullptr;
}
