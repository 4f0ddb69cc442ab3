#pragma once

#include <cstdint>
#include <vector>

#include "core/draw/integer/kichain.h"
#include "core/draw/integer/kipointarrays.h"

// What an open chain and a closed outline of integer points share: every
// operation that differs only in whether the last point joins the first.
template <KIChain::Shape kShape>
class KIVertexChain : public KIPointArrays<kShape> {
public:
    void Swap() { KIChain::Swap(this->x, this->y); }
    void Trim() { KIChain::Trim(this->x, this->y); }
    // The length, a closing edge included.
    double GetLength() const { return KIChain::GetLength(this->x, this->y, kShape); }
    // Snaps the point onto the chain; the segment's start or the vertex
    // index, -1 with fewer than 2 points.
    int MapPoint(int32_t* px, int32_t* py) const {
        return KIChain::MapPoint(this->x, this->y, kShape, px, py);
    }
    // The part of the chain between the two points: 1 in the chain's
    // direction, -1 against it, 0 when a point cannot be snapped.
    int InterceptPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<int32_t>& xs,
                          std::vector<int32_t>& ys) const {
        return KIChain::InterceptPolyline(this->x, this->y, kShape, x1, y1, x2, y2, xs, ys);
    }
    // The other way along the chain between the same two places.
    bool RevrseInterceptPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 std::vector<int32_t>& xs, std::vector<int32_t>& ys) const {
        return KIChain::RevrseInterceptPolyline(this->x, this->y, kShape, x1, y1, x2, y2, xs, ys);
    }
    // The chain moved sideways, from d0 at the first point to d1 at the last
    // (an outline as its open chain, the rate taken over the whole
    // perimeter).
    void ParallelPolyline(std::vector<int32_t>& xs, std::vector<int32_t>& ys, double d0,
                          double d1) const {
        KIChain::ParallelPolyline(this->x, this->y, kShape, xs, ys, d0, d1);
    }
};
