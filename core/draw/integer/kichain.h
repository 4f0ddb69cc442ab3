#pragma once

#include <cstdint>
#include <vector>

// The code that KIPolyline, KIPolygon and KIComline share: routines over a
// pair of coordinate arrays, told how the points join into segments. The
// three classes keep their own arrays and forward here.
class KIChain {
public:
    // Open: i to i + 1. Closed: also the last point back to the first.
    // Pairs: (0, 1), (2, 3), ...; an odd last point belongs to no segment.
    enum class Shape { Open, Closed, Pairs };

    using Coords = std::vector<int32_t>;

    // Points held in both arrays.
    static int Count(const Coords& x, const Coords& y);
    static int SegmentCount(const Coords& x, const Coords& y, Shape shape);
    // Indexes of the two ends of segment i.
    static void SegmentEnds(int count, Shape shape, int i, int& a, int& b);

    static void Move(Coords& x, Coords& y, int32_t dx, int32_t dy);
    static void Rotate(Coords& x, Coords& y, int32_t cx, int32_t cy, double a);
    static void Symmetry(Coords& x, Coords& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Leaves the outputs as they were when there are no points.
    static void Rect(const Coords& x, const Coords& y, int32_t& l, int32_t& t, int32_t& r,
                     int32_t& b);
    // Leaves the outputs as they were when there are no points.
    static void GetCenter(const Coords& x, const Coords& y, int32_t* cx, int32_t* cy);
    static int FindPoint(const Coords& x, const Coords& y, int32_t px, int32_t py);
    static bool PtInRect(const Coords& x, const Coords& y, Shape shape, int32_t l, int32_t t,
                         int32_t r, int32_t b);
    static void Swap(Coords& x, Coords& y);
    static void Trim(Coords& x, Coords& y);
    static double GetLength(const Coords& x, const Coords& y, Shape shape);
    // Snaps the point to the nearest place on the chain: the segment's start
    // index or the vertex index, -1 with fewer than 2 points.
    static int MapPoint(const Coords& x, const Coords& y, Shape shape, int32_t* px, int32_t* py);
    static int InterceptPolyline(const Coords& x, const Coords& y, Shape shape, int32_t x1,
                                 int32_t y1, int32_t x2, int32_t y2, Coords& outX, Coords& outY);
    static bool RevrseInterceptPolyline(const Coords& x, const Coords& y, Shape shape, int32_t x1,
                                        int32_t y1, int32_t x2, int32_t y2, Coords& outX,
                                        Coords& outY);
    static void ParallelPolyline(const Coords& x, const Coords& y, Shape shape, Coords& outX,
                                 Coords& outY, double d0, double d1);
    // The crossing of A-B with the chain nearest to B: it must lie on a chain
    // segment, and by mode 0 on A-B, 1 not before A, other anywhere on the
    // line. Writes only when there is one.
    static constexpr int kNotBeforeA = 1;
    static bool IntersectPoint(const Coords& x, const Coords& y, Shape shape, int32_t* ox,
                               int32_t* oy, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                               int mode);
    // The sum over the ring's edges of (y[i] + y[i+1]) * (x[i+1] - x[i]):
    // twice KIPolygon::GetArea, minus the sign of KIPolyline::Direct.
    static int64_t RingSum(const int32_t* xs, const int32_t* ys, int n);
};
