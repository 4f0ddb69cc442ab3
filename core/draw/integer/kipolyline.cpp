/*
 * Length-based queries on an open integer chain: positions given as a fraction or a length along
 * the chain become points, and points become lengths again by projecting them onto a segment.
 * MapScalePoint and MapLengthPoint return the end vertices directly, extend past the ends along
 * the first or last segment with GetExtendPoint, and hand interior positions to WalkTo, which adds
 * up segment lengths. The tangent queries return a pair of chain points that gives a direction.
 */
#include "core/draw/integer/kipolyline.h"

#include <cmath>

#include "core/draw/integer/kichain.h"
#include "core/draw/integer/kiline.h"

namespace {
constexpr KIChain::Shape kPolylineShape = KIChain::Shape::Open;
}

KIPolyline::~KIPolyline() = default;

bool KIPolyline::IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx,
                                int32_t by, int mode) const {
    *ox = ax;
    *oy = ay;
    return KIChain::IntersectPoint(x, y, kPolylineShape, ox, oy, ax, ay, bx, by, mode);
}

void KIPolyline::WalkTo(int32_t* px, int32_t* py, double e) const {
    const int n = KIChain::Count(x, y);
    double g = 0;
    // g is the length walked to the end of segment i. An exact hit returns the vertex itself;
    // otherwise the point is e minus the earlier length along segment i. Example: segments of 10
    // and 10 with e = 15 give g = 20 > 15, so the point lies 5 units along the second segment. If
    // g never reaches e, nothing is written.
    for (int i = 0; i + 1 < n; ++i) {
        const double segment = KILine::Distance(x[i], y[i], x[i + 1], y[i + 1]);
        g += segment;
        if (g == e) {
            *px = x[i + 1];
            *py = y[i + 1];
            return;
        }
        if (g > e) {
            KILine::GetExtendPoint(px, py, x[i], y[i], x[i + 1], y[i + 1], x[i], y[i],
                                   e - (g - segment));
            return;
        }
    }
}

bool KIPolyline::MapScalePoint(int32_t* px, int32_t* py, double t, int clamp) const {
    *px = 0;
    *py = 0;
    const int n = KIChain::Count(x, y);
    if (n < 2) return false;
    if (clamp != 0) {
        // !(t >= 0) also catches NaN, which becomes 0.
        if (!(t >= 0)) t = 0;
        if (t > 1) t = 1;
    }
    const double length = GetLength();
    // A t of exactly 0 or 1 returns the end vertex itself instead of a computed, truncated point.
    if (t == 0) {
        *px = x[0];
        *py = y[0];
    } else if (t == 1) {
        *px = x[n - 1];
        *py = y[n - 1];
    } else if (t < 0) {
        // A negative t gives a negative distance along the first segment's direction, measured
        // from the first point. Example: a length of 20 and t = -0.5 move 10 units back.
        KILine::GetExtendPoint(px, py, x[0], y[0], x[1], y[1], x[0], y[0], length * t);
    } else if (t > 1) {
        // Past the end, the excess length*t - length is measured along the last segment, starting
        // from the last point.
        KILine::GetExtendPoint(px, py, x[n - 2], y[n - 2], x[n - 1], y[n - 1], x[n - 1],
                               y[n - 1], length * t - length);
    } else {
        WalkTo(px, py, length * t);
    }
    return true;
}

bool KIPolyline::MapLengthPoint(int32_t* px, int32_t* py, double len, int clamp) const {
    *px = 0;
    *py = 0;
    const int n = KIChain::Count(x, y);
    if (n < 2) return false;
    const double length = GetLength();
    if (clamp != 0) {
        if (!(len >= 0)) len = 0;
        if (len > length) len = length;
    }
    // After clamping, len equals length exactly, so a clamped length at the far end returns the
    // last vertex.
    if (len == 0) {
        *px = x[0];
        *py = y[0];
    } else if (len == length) {
        *px = x[n - 1];
        *py = y[n - 1];
    } else if (len < 0) {
        KILine::GetExtendPoint(px, py, x[0], y[0], x[1], y[1], x[0], y[0], len);
    } else if (len > length) {
        KILine::GetExtendPoint(px, py, x[n - 2], y[n - 2], x[n - 1], y[n - 1], x[n - 1],
                               y[n - 1], len - length);
    } else {
        WalkTo(px, py, len);
    }
    return true;
}

double KIPolyline::ScaleMapPoint(int32_t px, int32_t py) const {
    if (KIChain::Count(x, y) < 2) return 0;
    const double length = GetLength();
    // A chain of coincident points has no length to take a fraction of.
    if (length == 0) return 0;
    return LengthMapPoint(px, py) / length;
}

double KIPolyline::LengthMapPoint(int32_t px, int32_t py) const {
    const int n = KIChain::Count(x, y);
    if (n < 2) return 0;
    int best = -1;
    double bestDistance = 0;
    // Only segments whose strip holds P, ends excluded, are candidates, and the one nearest its
    // line wins; on a tie the earlier segment is kept. A point that lies in no strip gives 0, and
    // so does a point exactly on a vertex.
    for (int i = 0; i + 1 < n; ++i) {
        if (!KILine::PtInLine(px, py, x[i], y[i], x[i + 1], y[i + 1], false)) continue;
        const double d = std::fabs(KILine::Distance(px, py, x[i], y[i], x[i + 1], y[i + 1]));
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) return 0;
    // P is replaced by its foot on the chosen segment. The result adds the lengths of the segments
    // before it to the distance from that segment's start to the foot.
    KILine::MapPoint(&px, &py, x[best], y[best], x[best + 1], y[best + 1]);
    double length = 0;
    for (int i = 0; i < best; ++i) length += KILine::Distance(x[i], y[i], x[i + 1], y[i + 1]);
    return length + KILine::Distance(x[best], y[best], px, py);
}

void KIPolyline::GetTangent(int index, int32_t* sx, int32_t* sy, int32_t* ex,
                            int32_t* ey) const {
    const int n = KIChain::Count(x, y);
    // An index out of range leaves the outputs untouched. Both outputs start at the vertex, so if
    // every point coincides with it the direction has zero length.
    if (index < 0 || index >= n) return;
    *sx = *ex = x[index];
    *sy = *ey = y[index];
    // The nearest point that differs in x or in y: one that differs in a
    // single coordinate still gives a direction (along an axis).
    for (int k = index + 1; k < n; ++k) {
        if (x[k] != x[index] || y[k] != y[index]) {
            *ex = x[k];
            *ey = y[k];
            return;
        }
    }
    // This runs only when no later point differs. The start moves back instead, so the direction
    // still points forward along the chain.
    for (int k = index - 1; k >= 0; --k) {
        if (x[k] != x[index] || y[k] != y[index]) {
            *sx = x[k];
            *sy = y[k];
            return;
        }
    }
}

void KIPolyline::GetTangent(int32_t* sx, int32_t* sy, int32_t* ex, int32_t* ey, int32_t px,
                            int32_t py) const {
    const int n = KIChain::Count(x, y);
    if (n < 2) return;
    // k chooses the segment: k <= 0 gives segment 0, 1 to n - 2 give segment k - 1, and anything
    // larger gives the last segment, n - 2.
    const int k = MapPoint(&px, &py);
    int a = n - 2;
    if (k <= 0) {
        a = 0;
    } else if (k < n - 1) {
        a = k - 1;
    }
    *sx = x[a];
    *sy = y[a];
    *ex = x[a + 1];
    *ey = y[a + 1];
}

int KIPolyline::Direct(const int32_t* xs, const int32_t* ys, int n) {
    const int64_t sum = KIChain::RingSum(xs, ys, n);
    return sum > 0 ? -1 : (sum < 0 ? 1 : 0);
}
