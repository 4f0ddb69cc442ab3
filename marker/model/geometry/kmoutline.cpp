/*
 * Gives the marker outline a bounding rectangle and an area kept in step with its points, plus the
 * tests that place one outline against another. Moves shift the rectangle directly; rotation,
 * scaling, expansion and loading recompute it from the points. _IsOverlap decides early on the
 * rectangles and then compares the two rings through kmring. The distance methods work through
 * AxisDistance, which finds the smallest allowed move along X or Y that brings a vertex of one
 * ring onto an edge of the other. Other directions rotate copies so that the direction becomes X.
 */
#include "marker/model/geometry/kmoutline.h"

#include <cmath>
#include <cstdlib>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "marker/model/geometry/kmring.h"

namespace {

// Half of a travel of 100 mm beyond the fixed outline, where _DistanceX
// restarts its search.
constexpr int64_t kRestartGap = 100000;

// The sum is taken in double so a shift near the int32 limits does not wrap before Trunc.
int32_t ShiftedRect(int32_t v, int32_t d) { return KIPoint::Trunc(static_cast<double>(v) + d); }

}  // namespace

KMOutline::~KMOutline() = default;

void KMOutline::_Move(int32_t dx, int32_t dy) {
    KMLineBase::_Move(dx, dy);
    // Moving shifts the bounds by the same amount, so they stay exact without a pass over the
    // points.
    m_left = ShiftedRect(m_left, dx);
    m_right = ShiftedRect(m_right, dx);
    m_top = ShiftedRect(m_top, dy);
    m_bottom = ShiftedRect(m_bottom, dy);
}

void KMOutline::_Rotate(int32_t cx, int32_t cy, double angle) {
    KMLineBase::_Rotate(cx, cy, angle);
    _InitRect();
}

void KMOutline::_Scale(int32_t cx, int32_t cy, double factor) {
    KMLineBase::_Scale(cx, cy, factor);
    _InitRect();
}

void KMOutline::_InitRect() { Rect(m_left, m_top, m_right, m_bottom); }

// Shoelace sum of trapezoids in square millimetres; the absolute value makes either winding
// positive. Example: the square (0,0), (1000,0), (1000,1000), (0,1000) sums to -1, giving area 1.
// An empty outline has area 0.
void KMOutline::_InitArea() {
    const int n = GetPointCount();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        sum += (x[j] * kmcoords::kMillimetresPerUnit - x[i] * kmcoords::kMillimetresPerUnit) *
               (y[i] * kmcoords::kMillimetresPerUnit + y[j] * kmcoords::kMillimetresPerUnit) / 2;
    }
    m_area = std::fabs(sum);
}

// Matches only when the other outline, moved by (dx, dy), has the same points in the same order
// and the same top-left corner. The sums are taken in 64 bits.
bool KMOutline::_IsEqual(const KMOutline* other, int32_t dx, int32_t dy) const {
    const int n = GetPointCount();
    if (other->GetPointCount() != n) return false;
    if (int64_t{other->m_left} + dx != m_left || int64_t{other->m_top} + dy != m_top) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (int64_t{other->x[i]} + dx != x[i] || int64_t{other->y[i]} + dy != y[i]) return false;
    }
    return true;
}

bool KMOutline::_IsOverlap(const KMOutline* other, int32_t dx, int32_t dy) const {
    if (_IsEqual(other, dx, dy)) return true;
    const int64_t mLeft = int64_t{other->m_left} + dx;
    const int64_t mRight = int64_t{other->m_right} + dx;
    const int64_t mTop = int64_t{other->m_top} + dy;
    const int64_t mBottom = int64_t{other->m_bottom} + dy;
    // Rectangles that merely touch still go on to the ring tests.
    if (m_right < mLeft || mRight < m_left || m_bottom < mTop || mBottom < m_top) return false;

    const kmring::Ring self{x, y};
    const kmring::Ring moved{other->x, other->y, dx, dy};
    // A vertex strictly inside the other outline (the rectangle first).
    for (int i = 0; i < moved.Count(); ++i) {
        const int64_t vx = moved.X(i);
        const int64_t vy = moved.Y(i);
        if (m_left < vx && vx < m_right && m_top < vy && vy < m_bottom &&
            kmring::Locate(self, 2 * vx, 2 * vy) == 1) {
            return true;
        }
    }
    for (int i = 0; i < self.Count(); ++i) {
        const int64_t vx = self.X(i);
        const int64_t vy = self.Y(i);
        if (mLeft < vx && vx < mRight && mTop < vy && vy < mBottom &&
            kmring::Locate(moved, 2 * vx, 2 * vy) == 1) {
            return true;
        }
    }
    if (kmring::EdgesCrossProperly(self, moved)) return true;
    // Outlines that meet only at vertices or along common edges can still
    // share area (two rectangles side by side, one moved half its length).
    return kmring::BoundaryEntersInterior(self, moved) ||
           kmring::BoundaryEntersInterior(moved, self);
}

// The cross ranges must overlap strictly. Outlines whose spans only touch, or where either outline
// is empty, get no distance.
bool KMOutline::SpansMeet(const KMOutline& other, Axis axis) const {
    if (GetPointCount() == 0 || other.GetPointCount() == 0) return false;
    if (axis == Axis::X) return other.m_bottom > m_top && other.m_top < m_bottom;
    return other.m_right > m_left && other.m_left < m_right;
}

bool KMOutline::AxisDistance(int32_t& d, const KMOutline& other, int type, Axis axis,
                             int64_t start) const {
    const bool alongX = axis == Axis::X;
    const std::vector<int32_t>& tTravel = alongX ? x : y;
    const std::vector<int32_t>& tCross = alongX ? y : x;
    const std::vector<int32_t>& oTravel = alongX ? other.x : other.y;
    const std::vector<int32_t>& oCross = alongX ? other.y : other.x;
    const int nT = GetPointCount();
    const int nO = other.GetPointCount();

    // Which displacements the type accepts: x type 1 and y type 2 move
    // toward growing coordinates, x type 2 and y type 1 toward falling ones.
    const bool growing = alongX ? type == 1 : type == 2;
    const bool falling = alongX ? type == 2 : type == 1;
    // Type 0 accepts both signs. Any type other than 0, 1 or 2 finds nothing.
    if (type != 0 && !growing && !falling) return false;

    bool found = false;
    int64_t best = 0;
    auto offer = [&](double value) {
        const int64_t c = static_cast<int64_t>(value);  // toward zero
        if (growing && c < 0) return;
        if (falling && c > 0) return;
        if (!found || std::llabs(c) < std::llabs(best)) {
            best = c;
            found = true;
        }
    };
    // The travel coordinate of edge a-b at cross coordinate v, which lies
    // within the edge's closed cross range.
    auto edgeValue = [](double ta, double ca, double tb, double cb, double v) {
        if (v == ca) return ta;
        if (v == cb) return tb;
        if (ta == tb) return ta;
        return ta + (tb - ta) * (v - ca) / (cb - ca);
    };
    // Each edge of one closed ring against each vertex of the other closed
    // ring (the closing vertex included, as the rings are walked closed).
    auto pass = [&](const std::vector<int32_t>& eTravel, const std::vector<int32_t>& eCross,
                    int nE, double eShift, const std::vector<int32_t>& vTravel,
                    const std::vector<int32_t>& vCross, int nV, double vShift, double sign) {
        for (int i = 0; i < nE; ++i) {
            const int j = (i + 1) % nE;
            const double ca = eCross[i];
            const double cb = eCross[j];
            // An edge that is level in the cross direction has no single travel value there, so it
            // is skipped.
            if (ca == cb) continue;
            const double ta = eTravel[i] + eShift;
            const double tb = eTravel[j] + eShift;
            const double lo = std::min(ca, cb);
            const double hi = std::max(ca, cb);
            for (int k = 0; k <= nV; ++k) {
                const int v = k % nV;
                const double vc = vCross[v];
                if (vc < lo || vc > hi) continue;
                const double e = edgeValue(ta, ca, tb, cb, vc);
                offer(sign * (e - (vTravel[v] + vShift)));
            }
        }
    };
    const double s = static_cast<double>(start);
    // Pass one measures how far this outline, already shifted by start, must travel for its vertex
    // to land on an edge of the other. Pass two, with the sign flipped, measures how far it must
    // travel for its edge to land on a vertex of the other.
    pass(oTravel, oCross, nO, 0, tTravel, tCross, nT, s, 1);
    pass(tTravel, tCross, nT, s, oTravel, oCross, nO, 0, -1);
    // Example along X, type 1, start 0: this square spans x 0..1000 and the other x 3000..4000
    // over the same y range. The candidates are 2000, 3000 and 4000, so d is 2000, the move that
    // makes them touch.
    if (!found) return false;
    // start is added back so that d is the move from the current position.
    d = KIPoint::Trunc(static_cast<double>(best + start));
    return true;
}

bool KMOutline::_ConstDistanceX(int32_t& d, const KMOutline* other, int type,
                                KMOutline**) const {
    d = 0;
    if (!SpansMeet(*other, Axis::X)) return false;
    // With no shift, type 1 also needs the other's right edge at or past this left edge, and type
    // 2 needs the other's left edge at or before this right edge.
    if (type == 1 && !(other->m_right >= m_left)) return false;
    if (type == 2 && !(other->m_left <= m_right)) return false;
    return AxisDistance(d, *other, type, Axis::X, 0);
}

bool KMOutline::_ConstDistanceY(int32_t& d, const KMOutline* other, int type,
                                KMOutline**) const {
    d = 0;
    if (!SpansMeet(*other, Axis::Y)) return false;
    if (type == 1 && !(other->m_top <= m_bottom)) return false;
    if (type == 2 && !(other->m_bottom >= m_top)) return false;
    return AxisDistance(d, *other, type, Axis::Y, 0);
}

bool KMOutline::_DistanceX(int32_t& d, const KMOutline* other, int type) const {
    d = 0;
    if (!SpansMeet(*other, Axis::X)) return false;
    int64_t start = 0;
    // The search starts with this outline placed kRestartGap beyond the other's near side, so the
    // result does not depend on where this outline is now. Example, type 1: this spans x
    // 5000..6000 and the other x 3000..4000. Then start is -103000, the best shifted move is
    // 100000, and d is -3000, which leaves this right edge on the other's left edge.
    if (type == 1) start = int64_t{other->m_left} - m_right - kRestartGap;
    if (type == 2) start = int64_t{other->m_right} - m_left + kRestartGap;
    return AxisDistance(d, *other, type, Axis::X, start);
}

bool KMOutline::_DistanceY(int32_t& d, const KMOutline* other, int type) const {
    d = 0;
    if (!SpansMeet(*other, Axis::Y)) return false;
    int64_t start = 0;
    // Along Y the start puts this outline's top on the other's bottom (type 1) or its bottom on
    // the other's top (type 2), with no extra gap.
    if (type == 1) start = int64_t{other->m_bottom} - m_top;
    if (type == 2) start = int64_t{other->m_top} - m_bottom;
    return AxisDistance(d, *other, type, Axis::Y, start);
}

bool KMOutline::DirectionDistance(int32_t& d, const KMOutline* other, int type, int32_t angle,
                                  bool constant) const {
    if (GetPointCount() == 0 || other->GetPointCount() == 0) return false;
    // For the reversed directions 1 becomes 2, and every other type becomes 1.
    const int opposite = type == 1 ? 2 : 1;
    switch (angle) {
        case 0:
            return constant ? _ConstDistanceX(d, other, type) : _DistanceX(d, other, type);
        case 90:
            return constant ? _ConstDistanceY(d, other, type) : _DistanceY(d, other, type);
        case 180:
            return constant ? _ConstDistanceX(d, other, opposite)
                            : _DistanceX(d, other, opposite);
        case 270:
            return constant ? _ConstDistanceY(d, other, opposite)
                            : _DistanceY(d, other, opposite);
        default:
            break;
    }
    // For any other angle, copies of both outlines are turned by minus the angle about this
    // outline's first vertex, so the requested direction becomes X.
    KMOutline self(*this);
    KMOutline fixed(*other);
    const double turn = -KMath::Radian(angle);
    self._Rotate(x[0], y[0], turn);
    fixed._Rotate(x[0], y[0], turn);
    if (!constant) return self._DistanceX(d, &fixed, type);
    if (!self._ConstDistanceX(d, &fixed, type)) return false;
    // A constant search here also rejects a backward result. It rejects a zero result when this
    // left edge lies strictly within the other's X span.
    if (d < 0) return false;
    if (d == 0 && fixed.m_left < self.m_left && self.m_left < fixed.m_right) return false;
    return true;
}

bool KMOutline::_ConstDistance(int32_t& d, const KMOutline* other, int type, int32_t angle,
                               KMOutline**) const {
    return DirectionDistance(d, other, type, angle, true);
}

bool KMOutline::_Distance(int32_t& d, const KMOutline* other, int type, int32_t angle) const {
    return DirectionDistance(d, other, type, angle, false);
}

void KMOutline::_Expand(double distance) {
    if (distance == 0) return;
    KPolygon polygon;
    const int count = GetPointCount();
    for (int i = 0; i <= count && count > 0; ++i) {
        polygon.m_x.push_back(x[i % count] * kmcoords::kMillimetresPerUnit);
        polygon.m_y.push_back(y[i % count] * kmcoords::kMillimetresPerUnit);
    }
    polygon.Trim();
    const std::vector<double>& px = polygon.m_x;
    const std::vector<double>& py = polygon.m_y;
    // A ring with negative KMath::Direct is reversed, so the sign of distance picks the same side
    // for either winding.
    if (px.size() >= 3 &&
        KMath::Direct(px.data(), py.data(), static_cast<int>(px.size())) < 0) {
        polygon.Swap();
    }
    const int n = static_cast<int>(px.size());
    std::vector<double> rx;
    std::vector<double> ry;
    if (n >= 3) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        KMath::GetVertPoint(ax, ay, px[0], py[0], px[1], py[1], px[0], py[0], distance);
        KMath::GetVertPoint(bx, by, px[0], py[0], px[1], py[1], px[1], py[1], distance);
        rx.push_back(ax);
        ry.push_back(ay);
        for (int k = 1; k <= n - 2; ++k) {
            double cx = 0, cy = 0, ex = 0, ey = 0;
            KMath::GetVertPoint(cx, cy, px[k], py[k], px[k + 1], py[k + 1], px[k], py[k],
                                distance);
            KMath::GetVertPoint(ex, ey, px[k], py[k], px[k + 1], py[k + 1], px[k + 1],
                                py[k + 1], distance);
            double ox = 0, oy = 0;
            // Each vertex moves to where the offset lines of its two edges meet. When
            // IntersectPoint reports no meeting point, the end of the previous offset edge is
            // used.
            if (KMath::IntersectPoint(ox, oy, ax, ay, bx, by, cx, cy, ex, ey) != 0) {
                rx.push_back(ox);
                ry.push_back(oy);
            } else {
                rx.push_back(bx);
                ry.push_back(by);
            }
            ax = cx, ay = cy, bx = ex, by = ey;
        }
        rx.push_back(bx);
        ry.push_back(by);
        const size_t last = rx.size() - 1;
        double ox = 0, oy = 0;
        // The closing vertex is settled last, from the first and last offset edges, and written to
        // both ends so the ring stays closed.
        if (KMath::IntersectPoint(ox, oy, rx[0], ry[0], rx[1], ry[1], rx[last - 1], ry[last - 1],
                                  rx[last], ry[last]) != 0) {
            rx[0] = rx[last] = ox;
            ry[0] = ry[last] = oy;
        }
    }
    // With fewer than three points after Trim, rx is empty and the outline is left with no points.
    x.clear();
    y.clear();
    for (size_t i = 0; i < rx.size(); ++i) {
        AddPoint(KIPoint::Trunc(rx[i] * kmcoords::kUnitsPerMillimetre),
                 KIPoint::Trunc(ry[i] * kmcoords::kUnitsPerMillimetre));
    }
    _InitRect();
    _InitArea();
}

// The rectangle and area are not in the record, so they are rebuilt after every successful load.
bool KMOutline::Load(KFile* file, double version) {
    if (!KMLineBase::Load(file, version)) return false;
    _InitRect();
    _InitArea();
    return true;
}
