#pragma once

#include <cstdint>
#include <vector>

#include "core/draw/integer/kichain.h"
#include "core/draw/integer/kivertexchain.h"

// A closed outline of integer points (thousandths of a millimetre): edge i
// runs from point i to point (i + 1) mod n. The arrays are open to users and
// subclasses; the marker's pieces derive from this class.
class KIPolygon : public KIVertexChain<KIChain::Shape::Closed> {
public:
    KIPolygon() = default;
    KIPolygon(const KIPolygon& other) = default;
    KIPolygon& operator=(const KIPolygon& other) = default;
    ~KIPolygon() override;

    // The crossing of the ray from A through B with the outline nearest to B;
    // (ox, oy) = (0, 0) first. The mode is not used.
    bool IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                        int mode) const;
    // The outermost crossings of the infinite line A-B with the outline,
    // ordered by x (by y for a vertical line); false with fewer than two.
    bool IntersectPoint(int32_t* x1, int32_t* y1, int* edge1, int32_t* x2, int32_t* y2,
                        int* edge2, int32_t ax, int32_t ay, int32_t bx, int32_t by) const;

    // Signed area: negative for an outline running counterclockwise with y up.
    double GetArea() const;
    // 2 on the outline (vertices and crossings found by the ray), 1 inside,
    // 0 outside.
    int PtIsIn(int32_t px, int32_t py) const;
};
