#pragma once

#include <cstdint>
#include <vector>

#include "core/draw/integer/kichain.h"
#include "core/draw/integer/kivertexchain.h"

// An open chain of integer points (thousandths of a millimetre): points 0 to
// n - 1 joined in order. The arrays are open to users and subclasses.
class KIPolyline : public KIVertexChain<KIChain::Shape::Open> {
public:
    KIPolyline() = default;
    KIPolyline(const KIPolyline& other) = default;
    KIPolyline& operator=(const KIPolyline& other) = default;
    ~KIPolyline() override;

    // The crossing of A-B with the chain nearest to B, (ox, oy) = A first:
    // mode 0 on A-B, 1 not before A, other anywhere on the line.
    bool IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                        int mode) const;

    // The point at fraction t of the length (beyond the ends along the end
    // segments); clamp limits t to [0, 1].
    bool MapScalePoint(int32_t* px, int32_t* py, double t, int clamp) const;
    // The same with a length from the first point.
    bool MapLengthPoint(int32_t* px, int32_t* py, double len, int clamp) const;
    double ScaleMapPoint(int32_t px, int32_t py) const;
    // The length along the chain up to the point's projection.
    double LengthMapPoint(int32_t px, int32_t py) const;
    // The direction at point index: towards the next point that differs
    // from it, else from the previous such point.
    void GetTangent(int index, int32_t* sx, int32_t* sy, int32_t* ex, int32_t* ey) const;
    // The segment nearest the point.
    void GetTangent(int32_t* sx, int32_t* sy, int32_t* ex, int32_t* ey, int32_t px,
                    int32_t py) const;

    // Orientation of the ring of n points: 1 counterclockwise with y up, -1
    // clockwise, 0 none.
    static int Direct(const int32_t* xs, const int32_t* ys, int n);

private:
    // The point at length e along the chain, 0 < e < length.
    void WalkTo(int32_t* px, int32_t* py, double e) const;
};
