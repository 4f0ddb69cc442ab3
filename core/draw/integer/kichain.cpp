/*
 * Integer geometry over a pair of coordinate arrays read as one chain, with Shape choosing how the
 * points join into segments. Count, SegmentCount and SegmentEnds turn the arrays and Shape into
 * index pairs that PtInRect, GetLength and IntersectPoint walk. MapPoint snaps a point onto the
 * chain, and the two intercept routines use it to cut out the stretch between two snapped points:
 * one along the indexes, the other round the wrap past index 0. Nothing is kept between calls, and
 * the transforms change the passed arrays in place.
 */
#include "core/draw/integer/kichain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/draw/integer/kiline.h"
#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpointlist.h"

namespace {

// The IntersectPoint mode that keeps only crossings lying within A-B itself.
constexpr int kOnLine = 0;

// Pushes to both arrays together, so the outputs keep equal lengths.
void Append(KIChain::Coords& outX, KIChain::Coords& outY, int32_t px, int32_t py) {
    outX.push_back(px);
    outY.push_back(py);
}

}  // namespace

// Routines that go through this count ignore entries past the end of the shorter array.
int KIChain::Count(const Coords& x, const Coords& y) {
    return static_cast<int>(std::min(x.size(), y.size()));
}

int KIChain::SegmentCount(const Coords& x, const Coords& y, Shape shape) {
    const int n = Count(x, y);
    switch (shape) {
    case Shape::Open:
        return n < 2 ? 0 : n - 1;
    case Shape::Closed:
        // Closed counts the closing edge, so 3 points give 3 segments, and a single point gives
        // one segment back to itself.
        return n;
    case Shape::Pairs:
        return n / 2;
    }
    return 0;
}

void KIChain::SegmentEnds(int count, Shape shape, int i, int& a, int& b) {
    if (shape == Shape::Pairs) {
        a = 2 * i;
        b = 2 * i + 1;
    } else {
        a = i;
        // The modulo only matters for Closed's last segment, which joins count-1 back to 0; Open
        // never reaches it.
        b = (i + 1) % count;
    }
}

void KIChain::Move(Coords& x, Coords& y, int32_t dx, int32_t dy) {
    if (dx != 0) {
        // The sum is formed in double so it cannot wrap as int32 addition would before Trunc turns
        // it back into an integer.
        for (int32_t& v : x) v = KIPoint::Trunc(static_cast<double>(v) + dx);
    }
    if (dy != 0) {
        for (int32_t& v : y) v = KIPoint::Trunc(static_cast<double>(v) + dy);
    }
}

void KIChain::Rotate(Coords& x, Coords& y, int32_t cx, int32_t cy, double a) {
    const int n = Count(x, y);
    if (a == 0 || n == 0) return;
    // Each point is read by value and written back through pointers to the same element, so it
    // rotates in place.
    for (int i = 0; i < n; ++i) KIPoint::Rotate(&x[i], &y[i], x[i], y[i], cx, cy, a);
}

void KIChain::Symmetry(Coords& x, Coords& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int n = Count(x, y);
    for (int i = 0; i < n; ++i) KIPoint::GetSymmetryPoint(&x[i], &y[i], x1, y1, x2, y2, x[i], y[i]);
}

void KIChain::Rect(const Coords& x, const Coords& y, int32_t& l, int32_t& t, int32_t& r,
                   int32_t& b) {
    const int n = Count(x, y);
    if (n == 0) return;
    l = r = x[0];
    t = b = y[0];
    for (int i = 1; i < n; ++i) {
        l = std::min(l, x[i]);
        r = std::max(r, x[i]);
        t = std::min(t, y[i]);
        b = std::max(b, y[i]);
    }
}

void KIChain::GetCenter(const Coords& x, const Coords& y, int32_t* cx, int32_t* cy) {
    const int n = Count(x, y);
    if (n == 0) return;
    // The sums are int64 so many large coordinates don't overflow; the division truncates toward
    // zero, so x = {-1, -2} gives -1.
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (int i = 0; i < n; ++i) {
        sumX += x[i];
        sumY += y[i];
    }
    *cx = static_cast<int32_t>(sumX / n);
    *cy = static_cast<int32_t>(sumY / n);
}

int KIChain::FindPoint(const Coords& x, const Coords& y, int32_t px, int32_t py) {
    const int n = Count(x, y);
    for (int i = 0; i < n; ++i) {
        // When a point repeats, the first match wins.
        if (x[i] == px && y[i] == py) return i;
    }
    return -1;
}

bool KIChain::PtInRect(const Coords& x, const Coords& y, Shape shape, int32_t l, int32_t t,
                       int32_t r, int32_t b) {
    const int n = Count(x, y);
    const int segments = SegmentCount(x, y, shape);
    for (int i = 0; i < segments; ++i) {
        int a = 0;
        int e = 0;
        SegmentEnds(n, shape, i, a, e);
        if (KILine(x[a], y[a], x[e], y[e]).PtInRect(l, t, r, b)) return true;
    }
    return false;
}

void KIChain::Swap(Coords& x, Coords& y) {
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
}

void KIChain::Trim(Coords& x, Coords& y) {
    const int n = Count(x, y);
    // Walking backwards means erase shifts only indexes already visited. Only adjacent repeats go,
    // so {A, A, B, A} becomes {A, B, A}.
    for (int i = n - 1; i >= 1; --i) {
        if (x[i] == x[i - 1] && y[i] == y[i - 1]) {
            x.erase(x.begin() + i);
            y.erase(y.begin() + i);
        }
    }
}

double KIChain::GetLength(const Coords& x, const Coords& y, Shape shape) {
    const int n = Count(x, y);
    const int segments = SegmentCount(x, y, shape);
    double length = 0;
    for (int i = 0; i < segments; ++i) {
        int a = 0;
        int b = 0;
        SegmentEnds(n, shape, i, a, b);
        length += KILine::Distance(x[a], y[a], x[b], y[b]);
    }
    return length;
}

int KIChain::MapPoint(const Coords& x, const Coords& y, Shape shape, int32_t* px,
                      int32_t* py) {
    const int n = Count(x, y);
    if (n < 2) return -1;
    // Vertex 0 is the first candidate. Each later step compares either the distance to the segment
    // or the distance to its end vertex, using a strict <, so a tie keeps the earlier find.
    double best = KILine::Distance(*px, *py, x[0], y[0]);
    bool onSegment = false;
    int index = 0;
    // For Closed, the extra step i = n checks the closing edge from n-1 to 0, whose end vertex is
    // 0 again.
    const int last = shape == Shape::Closed ? n : n - 1;
    for (int i = 1; i <= last; ++i) {
        const int a = i - 1;
        const int b = i % n;
        if (KILine::PtInLine(*px, *py, x[a], y[a], x[b], y[b], false)) {
            // The distance to the segment is taken as an absolute value before it is compared.
            const double d = std::fabs(KILine::Distance(*px, *py, x[a], y[a], x[b], y[b]));
            if (d < best) {
                best = d;
                onSegment = true;
                index = a;
            }
        } else {
            const double d = KILine::Distance(*px, *py, x[b], y[b]);
            if (d < best) {
                best = d;
                onSegment = false;
                index = b;
            }
        }
    }
    // When onSegment is set, index is a segment start, so a closing-edge result projects between
    // x[n-1] and x[0].
    if (onSegment) {
        KILine::MapPoint(px, py, x[index], y[index], x[(index + 1) % n], y[(index + 1) % n]);
    } else {
        *px = x[index];
        *py = y[index];
    }
    return index;
}

int KIChain::InterceptPolyline(const Coords& x, const Coords& y, Shape shape, int32_t x1,
                               int32_t y1, int32_t x2, int32_t y2, Coords& outX, Coords& outY) {
    const int i = MapPoint(x, y, shape, &x1, &y1);
    const int m = MapPoint(x, y, shape, &x2, &y2);
    if (i < 0 || m < 0) return 0;
    outX.clear();
    outY.clear();
    Append(outX, outY, x1, y1);
    // Forward from i = 1 to m = 4 adds x[2], x[3], x[4]; backward from i = 4 to m = 1 adds x[4],
    // x[3], x[2]. Equal indexes give just the two snapped points.
    if (i < m) {
        for (int k = i + 1; k <= m; ++k) Append(outX, outY, x[k], y[k]);
    } else if (i > m) {
        for (int k = i; k >= m + 1; --k) Append(outX, outY, x[k], y[k]);
    }
    Append(outX, outY, x2, y2);
    // -1 says the vertices came out in falling index order; this path never crosses the wrap at
    // index 0.
    return i > m ? -1 : 1;
}

bool KIChain::RevrseInterceptPolyline(const Coords& x, const Coords& y, Shape shape, int32_t x1,
                                      int32_t y1, int32_t x2, int32_t y2, Coords& outX,
                                      Coords& outY) {
    const int i = MapPoint(x, y, shape, &x1, &y1);
    const int m = MapPoint(x, y, shape, &x2, &y2);
    if (i < 0 || m < 0) return false;
    const int n = Count(x, y);
    outX.clear();
    outY.clear();
    Append(outX, outY, x1, y1);
    if (i < m) {
        // Goes the other way round, through the wrap: with n = 6, i = 1 and m = 3 the result is
        // x1, x[1], x[0], x[5], x[4], x2; with i = 4 and m = 1 it is x1, x[5], x[0], x[1], x2.
        for (int k = i; k >= 0; --k) Append(outX, outY, x[k], y[k]);
        for (int k = n - 1; k >= m + 1; --k) Append(outX, outY, x[k], y[k]);
    } else if (i > m) {
        for (int k = i + 1; k <= n - 1; ++k) Append(outX, outY, x[k], y[k]);
        for (int k = 0; k <= m; ++k) Append(outX, outY, x[k], y[k]);
    }
    Append(outX, outY, x2, y2);
    return true;
}

void KIChain::ParallelPolyline(const Coords& x, const Coords& y, Shape shape, Coords& outX,
                               Coords& outY, double d0, double d1) {
    const int n = Count(x, y);
    // Only the first n points take part, so the two copies have equal length.
    const KPointList::Coords xs(x.begin(), x.begin() + n), ys(y.begin(), y.begin() + n);
    // The offset grows over the whole length (a polygon's closing edge
    // counts) although only the open chain is moved.
    KPointList::ParallelPolicy policy;
    policy.spread = n > 2 ? GetLength(x, y, shape) : 0;
    // Coincident points give zero length, and the outputs are then left untouched.
    if (n > 2 && policy.spread == 0) {
        return;
    }
    // Every point made lands on whole units before it is used further, as
    // integer geometry computes them.
    policy.snap = [](double v) { return static_cast<double>(KIPoint::Trunc(v)); };
    KPointList::Coords offX, offY;
    KPointList::Parallel(xs, ys, offX, offY, d0, d1, policy);
    // An empty result leaves the outputs as they were. The exception is fewer than 2 points with
    // both offsets zero, where the resize below empties them.
    if (offX.empty() && !(n < 2 && d0 == 0 && d1 == 0)) {
        return;
    }
    outX.resize(offX.size());
    outY.resize(offY.size());
    for (size_t i = 0; i < offX.size(); ++i) {
        outX[i] = KIPoint::Trunc(offX[i]);
        outY[i] = KIPoint::Trunc(offY[i]);
    }
}

bool KIChain::IntersectPoint(const Coords& x, const Coords& y, Shape shape, int32_t* ox,
                             int32_t* oy, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                             int mode) {
    const int n = Count(x, y);
    const int segments = SegmentCount(x, y, shape);
    bool found = false;
    double best = 0;
    for (int i = 0; i < segments; ++i) {
        int a = 0;
        int b = 0;
        SegmentEnds(n, shape, i, a, b);
        int32_t cx = 0;
        int32_t cy = 0;
        const int flags = KILine::IntersectPoint(&cx, &cy, ax, ay, bx, by, x[a], y[a], x[b], y[b]);
        // A flag value of 0 means no crossing was found.
        if (flags == 0) continue;
        if ((flags & (KMath::kBeforeSecond | KMath::kBeyondSecond)) != 0) continue;
        if (mode == kOnLine && (flags & (KMath::kBeforeFirst | KMath::kBeyondFirst)) != 0) continue;
        if (mode == kNotBeforeA && (flags & KMath::kBeforeFirst) != 0) continue;
        // A strict < keeps the earlier segment when two crossings are equally near B.
        const double d = KILine::Distance(cx, cy, bx, by);
        if (!found || d < best) {
            found = true;
            best = d;
            *ox = cx;
            *oy = cy;
        }
    }
    return found;
}

int64_t KIChain::RingSum(const int32_t* xs, const int32_t* ys, int n) {
    if (xs == nullptr || ys == nullptr || n <= 0) return 0;
    // Over a closed ring the sum does not change when the points are moved,
    // so it is taken relative to point 0 to keep the terms small.
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        // j wraps to 0, so the closing edge is part of the sum.
        const int j = (i + 1) % n;
        const int64_t yi = static_cast<int64_t>(ys[i]) - ys[0];
        const int64_t yj = static_cast<int64_t>(ys[j]) - ys[0];
        // For the square (0,0), (1,0), (1,1), (0,1) in that order, only the edge from point 2 to
        // point 3 adds anything: (1+1)*(0-1) = -2, twice its area of 1.
        sum += (yi + yj) * (static_cast<int64_t>(xs[j]) - xs[i]);
    }
    return sum;
}
