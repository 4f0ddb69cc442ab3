/*
 * Integer segment geometry: a segment stored as two end points, plus static routines on raw
 * coordinates that the member methods call with the segment's own ends. Differences and products
 * go through Diff so they are formed in 64 bits. Every result that becomes a coordinate again
 * passes through KIPoint::Trunc, which truncates toward zero and holds values at the 32-bit
 * limits. Rotation and mirroring are done one end at a time by KIPoint, whose mirroring calls back
 * into MapPoint here, so the two files depend on each other. Distances, angles and coordinate
 * look-ups are handed to KMath.
 */
#include "core/draw/integer/kiline.h"

#include <algorithm>
#include <cmath>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"

namespace {

// Differences and products of coordinates are formed in 64 bits: a 32-bit
// product overflows once a difference passes 46,340 units (46 mm).
int64_t Diff(int32_t a, int32_t b) {
    // Widening a before subtracting keeps the difference exact: INT32_MAX - INT32_MIN is
    // 4294967295, which does not fit in 32 bits.
    return static_cast<int64_t>(a) - b;
}

}  // namespace

// The arguments come as A then B in (x, y) pairs, but the fields are grouped by axis, so ax goes
// to x0, bx to x1, ay to y0 and by to y1.
KILine::KILine(int32_t ax, int32_t ay, int32_t bx, int32_t by)
    : x0(ax), x1(bx), y0(ay), y1(by) {}

KILine::~KILine() = default;

void KILine::Move(int32_t dx, int32_t dy) {
    // Each sum is taken in double and passed through Trunc, so an end moved past the 32-bit range
    // stops at the limit instead of wrapping around.
    x0 = KIPoint::Trunc(static_cast<double>(x0) + dx);
    x1 = KIPoint::Trunc(static_cast<double>(x1) + dx);
    y0 = KIPoint::Trunc(static_cast<double>(y0) + dy);
    y1 = KIPoint::Trunc(static_cast<double>(y1) + dy);
}

void KILine::Rotate(int32_t cx, int32_t cy, double a) {
    if (a == 0) return;
    KIPoint::Rotate(&x0, &y0, x0, y0, cx, cy, a);
    KIPoint::Rotate(&x1, &y1, x1, y1, cx, cy, a);
}

void KILine::Symmetry(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    // Each end is mirrored on its own. GetSymmetryPoint writes nothing when A equals B, so a
    // mirror line of two equal points leaves the segment unchanged.
    KIPoint::GetSymmetryPoint(&x0, &y0, ax, ay, bx, by, x0, y0);
    KIPoint::GetSymmetryPoint(&x1, &y1, ax, ay, bx, by, x1, y1);
}

// The box is normalised so that l <= r and t <= b, whichever end comes first.
void KILine::Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    l = std::min(x0, x1);
    r = std::max(x0, x1);
    t = std::min(y0, y1);
    b = std::max(y0, y1);
}

bool KILine::PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const {
    // Quick rejection: if both ends lie on or beyond the same side, the segment cannot enter the
    // rectangle. Ends lying exactly on an edge count as beyond it here.
    if ((x0 <= l && x1 <= l) || (x0 >= r && x1 >= r)) return false;
    if ((y0 <= t && y1 <= t) || (y0 >= b && y1 >= b)) return false;
    if (x0 != x1) {
        // The segment's line is evaluated at the left and right edges, with k = dy/dx and y at l
        // equal to y0 + k(l - x0). Example: (0,0)-(10,10) with l = 2 gives yl = 2, which counts
        // when t <= 2 <= b.
        const double k = static_cast<double>(Diff(y1, y0)) / static_cast<double>(Diff(x1, x0));
        const int32_t yl = KIPoint::Trunc(y0 + k * static_cast<double>(Diff(l, x0)));
        if (t <= yl && yl <= b) return true;
        const int32_t yr = KIPoint::Trunc(y0 + k * static_cast<double>(Diff(r, x0)));
        if (t <= yr && yr <= b) return true;
    }
    // This test catches lines that enter through the top or bottom, including vertical ones, which
    // skip the side tests. Example: (5,-10)-(5,20) in the box 0..10 by 0..10 passes the quick
    // rejection, and here dx = 0 gives xt = 5, with 0 <= 5 < 10.
    if (y0 != y1) {
        const double dx = static_cast<double>(Diff(x1, x0));
        const double dy = static_cast<double>(Diff(y1, y0));
        const int32_t xt = KIPoint::Trunc(x0 + dx * (static_cast<double>(Diff(t, y0)) / dy));
        if (l <= xt && xt < r) return true;
        const int32_t xb = KIPoint::Trunc(x0 + dx * (static_cast<double>(Diff(b, y0)) / dy));
        if (l <= xb && xb < r) return true;
    }
    return false;
}

// The ends are summed in 64 bits so that two large coordinates cannot overflow before halving. The
// division truncates toward zero, so x0 = -3 and x1 = 0 give -1.
void KILine::GetCenter(int32_t* x, int32_t* y) const {
    *x = static_cast<int32_t>((static_cast<int64_t>(x0) + x1) / 2);
    *y = static_cast<int32_t>((static_cast<int64_t>(y0) + y1) / 2);
}

double KILine::Distance() const {
    return Distance(x0, y0, x1, y1);
}

// Gives the same value as Distance(): the length between the two ends.
double KILine::GetLength() const {
    return Distance(x0, y0, x1, y1);
}

double KILine::Distance(int32_t px, int32_t py) const {
    return Distance(px, py, x0, y0, x1, y1);
}

// End 0 is checked first, so when both ends equal (x, y) the result is 0.
int KILine::FindPoint(int32_t x, int32_t y) const {
    if (x == x0 && y == y0) return 0;
    if (x == x1 && y == y1) return 1;
    return -1;
}

int KILine::MapPoint(int32_t* px, int32_t* py) const {
    return MapPoint(px, py, x0, y0, x1, y1);
}

int KILine::IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx,
                           int32_t by) const {
    return IntersectPoint(ox, oy, ax, ay, bx, by, x0, y0, x1, y1);
}

bool KILine::PtInLine(int32_t px, int32_t py, bool ends) const {
    return PtInLine(px, py, x0, y0, x1, y1, ends);
}

double KILine::Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return KMath::Distance(x1, y1, x2, y2);
}

double KILine::Distance(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2) {
    return KMath::Distance(px, py, x1, y1, x2, y2);
}

bool KILine::PtInLine(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      bool ends) {
    // A segment of two equal points has no strip, so no point lies in it, not even that point.
    if (x1 == x2 && y1 == y2) return false;
    // Exact end matches are settled here so that the `ends` flag alone decides them.
    if ((px == x1 && py == y1) || (px == x2 && py == y2)) return ends;
    // The position of P along the segment, scaled by its length: the strip
    // between the perpendiculars through the ends is 0 .. length^2. This is
    // exact, where the slope of the perpendiculars would have to be rounded.
    const int64_t dx = Diff(x2, x1);
    const int64_t dy = Diff(y2, y1);
    // Example: A = (0,0), B = (10,0), P = (4,7) gives along = 40 and length2 = 100, so P is in the
    // strip although it lies 7 units off the segment.
    const int64_t along = Diff(px, x1) * dx + Diff(py, y1) * dy;
    const int64_t length2 = dx * dx + dy * dy;
    if (ends) return 0 <= along && along <= length2;
    return 0 < along && along < length2;
}

int KILine::IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx,
                           int32_t by, int32_t cx, int32_t cy, int32_t dx, int32_t dy) {
    // Solves A + s·u = C + t·v with u = B - A and v = D - C. det is the cross product of u and v,
    // and it is zero for parallel lines, for collinear lines and for a segment of two equal
    // points; in all those cases nothing is written.
    const int64_t ux = Diff(bx, ax);
    const int64_t uy = Diff(by, ay);
    const int64_t vx = Diff(dx, cx);
    const int64_t vy = Diff(dy, cy);
    const int64_t det = vy * ux - vx * uy;
    if (det == 0) return 0;
    const int64_t acx = Diff(cx, ax);
    const int64_t acy = Diff(cy, ay);
    // s is the position along A-B (0 at A, 1 at B) and t the position along C-D. Example:
    // (0,0)-(10,0) against (4,-2)-(4,2) gives det = 40, s = 0.4 and t = 0.5, so the crossing is
    // (4, 0).
    const double s = static_cast<double>(acx * vy - acy * vx) / static_cast<double>(det);
    // t only feeds the flags. When C-D is vertical or horizontal, the next lines copy its fixed
    // coordinate instead of computing it, so the crossing lies exactly on C-D despite truncation.
    const double t = static_cast<double>(acx * uy - acy * ux) / static_cast<double>(det);
    *ox = cx == dx ? cx : KIPoint::Trunc(s * static_cast<double>(ux) + ax);
    *oy = cy == dy ? cy : KIPoint::Trunc(s * static_cast<double>(uy) + ay);
    return KMath::GetIntersectFlags(s, t);
}

int KILine::MapPoint(int32_t* px, int32_t* py, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // For lines parallel to an axis the projection just copies the fixed coordinate. With A = B
    // the branch below also sets y, so P becomes A.
    if (x1 == x2) {
        *px = x1;
        if (y1 == y2) *py = y1;
        return 1;
    }
    if (y1 == y2) {
        *py = y1;
        return 1;
    }
    const int64_t dx = Diff(x2, x1);
    const int64_t dy = Diff(y2, y1);
    // t is the cross product of B - A and P - A divided by |B - A|², and moving P by t·(dy, -dx)
    // removes its offset from the line. Example: A = (0,0), B = (10,10), P = (10,0) gives t =
    // -0.5, and P maps to (5, 5).
    const double t = static_cast<double>(Diff(*py, y1) * dx - Diff(*px, x1) * dy) /
                     static_cast<double>(dy * dy + dx * dx);
    const double x = *px;
    const double y = *py;
    *px = KIPoint::Trunc(t * static_cast<double>(dy) + x);
    *py = KIPoint::Trunc(y - t * static_cast<double>(dx));
    return 1;
}

void KILine::GetExtendPoint(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2, int32_t px, int32_t py, double len) {
    double x = 0;
    double y = 0;
    // The point that KMath::LengthPoint finds from A toward B is truncated and re-based on P, so
    // the result is P plus (that point - A).
    KMath::LengthPoint(x, y, x1, y1, x2, y2, len);
    *ox = KIPoint::Trunc(static_cast<double>(KIPoint::Trunc(x)) + static_cast<double>(Diff(px, x1)));
    *oy = KIPoint::Trunc(static_cast<double>(KIPoint::Trunc(y)) + static_cast<double>(Diff(py, y1)));
}

void KILine::GetVertPoint(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                          int32_t y2, int32_t px, int32_t py, double d) {
    Displacement(ox, oy, px, py, x1, y1, x2, y2, 0, d);
}

void KILine::Displacement(int32_t* ox, int32_t* oy, int32_t px, int32_t py, int32_t x1,
                          int32_t y1, int32_t x2, int32_t y2, double along, double across) {
    const int64_t dx = Diff(x2, x1);
    const int64_t dy = Diff(y2, y1);
    if (dx == 0 && dy == 0) {
        *ox = px;
        *oy = py;
    } else if (dx == 0) {
        // For a vertical line the unit direction is (0, sy): along moves y by sy and across moves
        // x by sy, which is the same perpendicular as in the general case.
        const int sy = KMath::Sign(static_cast<double>(dy));
        *ox = KIPoint::Trunc(across * sy + px);
        *oy = KIPoint::Trunc(along * sy + py);
    } else if (dy == 0) {
        // For a horizontal line the direction is (sx, 0), and across moves y by -sx, which matches
        // the general formula with 1/w = 0.
        const int sx = KMath::Sign(static_cast<double>(dx));
        *ox = KIPoint::Trunc(px + sx * along);
        *oy = KIPoint::Trunc(py - across * sx);
    } else {
        // 1/w and 1/c are the components of the unit direction.
        const double r = static_cast<double>(dy * dy) / static_cast<double>(dx * dx);
        // Example: A-B from (0,0) to (3,4) gives r = 16/9, w = 1.25 and c = 5/3, so the unit
        // direction is (0.6, 0.8). An along of 5 moves P by (3, 4), and an across of 5 moves it by
        // (4, -3).
        const double w = KMath::Sign(static_cast<double>(dy)) * std::sqrt(1 / r + 1);
        const double c = KMath::Sign(static_cast<double>(dx)) * std::sqrt(r + 1);
        *ox = KIPoint::Trunc(px + (across / w + along / c));
        *oy = KIPoint::Trunc(py + along / w - across / c);
    }
}

void KILine::Displacement(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                          int32_t y2, double along, double across) {
    Displacement(ox, oy, x1, y1, x1, y1, x2, y2, along, across);
}

bool KILine::GetCoordinateX(int32_t* ox, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t y) {
    double x = 0;
    // x starts at 0, so *ox is 0 if KMath leaves x unset.
    const bool found = KMath::GetCoordinateX(&x, x1, y1, x2, y2, y);
    *ox = KIPoint::Trunc(x);
    return found;
}

bool KILine::GetCoordinateY(int32_t* oy, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t x) {
    double y = 0;
    // y starts at 0, which is what *oy receives if KMath leaves y unset.
    const bool found = KMath::GetCoordinateY(&y, x1, y1, x2, y2, x);
    *oy = KIPoint::Trunc(y);
    return found;
}

int KILine::Direct(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    // Minus the sign of the ring sum (x2 - x1)(y1 + y2) + ... over the three
    // points, which equals the sign of the cross product of B - A and C - A;
    // that form keeps every factor a difference.
    const int64_t cross = Diff(x2, x1) * Diff(y3, y1) - Diff(x3, x1) * Diff(y2, y1);
    // Example: A = (0,0), B = (10,0), C = (0,10) gives cross = 100, so the result is 1.
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

double KILine::Angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return KMath::Angle(static_cast<double>(x1), static_cast<double>(y1),
                        static_cast<double>(x2), static_cast<double>(y2));
}

double KILine::Angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    // Side lengths are truncated to whole units before the law of cosines is applied, so
    // (0,0)-(10,10), whose length is 14.14, counts as 14.
    const auto side = [](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
        const int64_t dx = Diff(bx, ax);
        const int64_t dy = Diff(by, ay);
        return KIPoint::Trunc(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    };
    const double x = Angle(side(x1, y1, x2, y2), side(x1, y1, x3, y3), side(x2, y2, x3, y3));
    // The angle is negated when A, B, C turn with Direct = 1, so its sign follows the turn from
    // A-B to A-C.
    return Direct(x1, y1, x2, y2, x3, y3) == 1 ? -x : x;
}

double KILine::Angle(int32_t a, int32_t b, int32_t c) {
    // When a side meeting at the vertex is zero the angle is undefined, and 0 is returned.
    if (a == 0 || b == 0) return 0;
    // The sides are widened so that their squares cannot overflow. x is the cosine (a² + b² - c²)
    // / (2ab).
    const int64_t wa = a;
    const int64_t wb = b;
    const int64_t wc = c;
    const double x = static_cast<double>(wa * wa + wb * wb - wc * wc) /
                     static_cast<double>(2 * wa * wb);
    // An exact zero, as for sides 3, 4, 5 (9 + 16 - 25 = 0), returns the constant instead of
    // calling acos.
    if (x == 0) return kHalfPi;
    // Sides that do not form a triangle fall to the nearer of 0 and pi.
    if (x >= 1) return 0;
    if (x <= -1) return kPi;
    // The clamping above keeps the argument inside acos's domain of [-1, 1].
    return std::acos(x);
}
