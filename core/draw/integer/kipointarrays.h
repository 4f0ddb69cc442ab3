#pragma once

#include <cstdint>
#include <vector>

#include "core/draw/integer/kichain.h"

// Integer points (thousandths of a millimetre) in two open arrays, joined
// into segments by the shape: the operations that do not depend on how the
// points join, or depend on it only through the shape. KIComline,
// KIPolyline and KIPolygon stand on it.
template <KIChain::Shape kShape>
class KIPointArrays {
public:
    KIPointArrays() = default;
    KIPointArrays(const KIPointArrays& other) = default;
    KIPointArrays& operator=(const KIPointArrays& other) = default;
    virtual ~KIPointArrays() = default;

    void Move(int32_t dx, int32_t dy) { KIChain::Move(x, y, dx, dy); }
    void Rotate(int32_t cx, int32_t cy, double a) { KIChain::Rotate(x, y, cx, cy, a); }
    void Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        KIChain::Symmetry(x, y, x1, y1, x2, y2);
    }
    // Bounding box; the outputs are left as they were when there are no points.
    void Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
        KIChain::Rect(x, y, l, t, r, b);
    }
    // Mean of the points (toward zero); nothing written when empty.
    void GetCenter(int32_t* cx, int32_t* cy) const { KIChain::GetCenter(x, y, cx, cy); }
    int FindPoint(int32_t px, int32_t py) const { return KIChain::FindPoint(x, y, px, py); }
    // Whether a segment crosses the rectangle.
    bool PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const {
        return KIChain::PtInRect(x, y, kShape, l, t, r, b);
    }

    std::vector<int32_t> x;
    std::vector<int32_t> y;
};
