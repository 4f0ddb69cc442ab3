/*
 * Intersects segments given in thousandths of a millimetre. KMSegmentCross solves both lines in
 * parametric form, in millimetres, and reports as bit flags where the crossing falls along each
 * segment. KMSegmentCrossOutline runs it over the edges of a closed outline and stops at the first
 * crossing that lies strictly inside both.
 */
#include "marker/model/cut/kmsegmentcross.h"

#include <cmath>

#include "core/draw/integer/kipoint.h"
#include "core/draw/integer/kipolygon.h"

namespace {

constexpr double kParallel = 1e-6;

// A value of exactly 0 or 1 counts as the segment's start or end, not its inside, so a crossing
// computed exactly at an end gets a Start or End bit.
int PositionBits(double s, int before, int after, int start, int end, int inside) {
    if (s < 0) return before;
    if (s > 1) return after;
    if (s == 0) return start;
    if (s == 1) return end;
    return inside;
}

}  // namespace

int KMSegmentCross(int32_t& ox, int32_t& oy, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   int32_t x3, int32_t y3, int32_t x4, int32_t y4) {
    const double d1x = (x2 - static_cast<double>(x1)) * 0.001;
    const double d1y = (y2 - static_cast<double>(y1)) * 0.001;
    const double d2x = (x4 - static_cast<double>(x3)) * 0.001;
    const double d2y = (y4 - static_cast<double>(y3)) * 0.001;
    const double ex = (x3 - static_cast<double>(x1)) * 0.001;
    const double ey = (y3 - static_cast<double>(y1)) * 0.001;
    // Example: (0,0)-(2000,0) against (1000,-1000)-(1000,1000) gives d1 (2,0), d2 (0,2) and e
    // (1,-1). Then det is 4, t and u are both 0.5, the code is 768 and the point is (1000, 0).
    const double det = d1x * d2y - d1y * d2x;
    if (std::fabs(det) < kParallel) return 0;
    const double t = (ex * d2y - ey * d2x) / det;
    const double u = (ex * d1y - ey * d1x) / det;
    const int code = PositionBits(t, kCrossTBefore, kCrossTAfter, kCrossTStart, kCrossTEnd,
                                  kCrossTInside) |
                     PositionBits(u, kCrossUBefore, kCrossUAfter, kCrossUStart, kCrossUEnd,
                                  kCrossUInside);
    // A vertical or horizontal second segment gives its coordinate exactly.
    const double x = d2x != 0 ? x1 * 0.001 + d1x * t : x3 * 0.001;
    const double y = d2y != 0 ? y1 * 0.001 + d1y * t : y3 * 0.001;
    ox = KIPoint::Trunc(std::trunc(x * 1000));
    oy = KIPoint::Trunc(std::trunc(y * 1000));
    return code;
}

int KMSegmentCrossOutline(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t x1,
                          int32_t y1, int32_t x2, int32_t y2, const KIPolygon& outline) {
    const size_t n = outline.x.size();
    // Edges run 0-1, then 1-2, and last the closing edge n-1 to 0. An empty outline checks nothing
    // and returns the current size of xs.
    for (size_t i = 1; i <= n; ++i) {
        const size_t from = i - 1;
        const size_t to = i % n;
        int32_t px = 0, py = 0;
        const int code = KMSegmentCross(px, py, x1, y1, x2, y2, outline.x[from], outline.y[from],
                                        outline.x[to], outline.y[to]);
        if ((code & kCrossTInside) && (code & kCrossUInside)) {
            xs.push_back(px);
            ys.push_back(py);
            return 1;
        }
    }
    return static_cast<int>(xs.size());
}
