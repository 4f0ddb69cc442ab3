/*
 * Plane geometry on doubles, shared by the model's objects and rules: directions and angles, feet
 * of perpendiculars, signed distances, line, polyline and circle crossings, snapping, and
 * simplifying polylines. Polylines come as separate X and Y vectors, and every walk over them
 * stops at the shorter one. Most routines take the segment crossing from the line-line
 * IntersectPoint, which reports parallel lines as 0 and otherwise ORs a band for t1 (along the
 * first segment) with a band for t2 (along the second). The polyline and parallel helpers filter
 * on those bands to take the whole line, a ray or a segment. Angles are in radians except where
 * degrees are named, and Angle(x1, y1, x2, y2) counts y upward.
 */
#include "core/model/geometry/kmath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/model/geometry/kangles.h"
#include "core/model/values/kdatastringcomputer.h"
#include "platform/surface/kplanerotation.h"
#include "platform/ui/kprompt.h"

namespace {

// Point lists arrive as two vectors; never index past the shorter one.
std::size_t PointCount(const std::vector<double>& X, const std::vector<double>& Y) {
    return std::min(X.size(), Y.size());
}

// The crossing lies on both segments, ends included.
bool OnBoth(int flags) {
    // True when neither t is below 0 or above 1, so touching at an end counts.
    return (flags & (KMath::kBeforeFirst | KMath::kBeyondFirst | KMath::kBeforeSecond |
                     KMath::kBeyondSecond)) == 0;
}

// Only t2 is checked, so the first segment acts as an unbounded line.
bool OnSecond(int flags) {
    return (flags & (KMath::kBeforeSecond | KMath::kBeyondSecond)) == 0;
}

// Index in (s, e) farthest from the line s-e (first on ties), with its
// distance; -1 when there is no interior index.
int Farthest(const std::vector<double>& X, const std::vector<double>& Y, std::size_t s,
             std::size_t e, double& distance) {
    // Distances are taken as absolute values. When every interior point lies on the chord, the
    // first interior index is still returned, with distance 0.
    int best = -1;
    distance = 0;
    for (std::size_t k = s + 1; k < e; ++k) {
        const double d = std::fabs(KMath::Distance(X[k], Y[k], X[s], Y[s], X[e], Y[e]));
        if (best < 0 || d > distance) {
            best = static_cast<int>(k);
            distance = d;
        }
    }
    return best;
}

// The first segment whose ends differ in `level` and span v, for which the
// one-line routine finds the other coordinate: its index, or -1 with `out`
// untouched. `level` is Y (or X) of the point list.
int FirstSegmentAt(double& out, const std::vector<double>& X, const std::vector<double>& Y,
                   const std::vector<double>& level, double v,
                   bool (*oneLine)(double*, double, double, double, double, double)) {
    const std::size_t n = PointCount(X, Y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Segments flat in level are skipped. They have no single crossing and the one-line
        // routine rejects them.
        if (level[i] == level[i + 1]) continue;
        if (v < std::min(level[i], level[i + 1]) || v > std::max(level[i], level[i + 1])) continue;
        double value = 0;
        if (oneLine(&value, X[i], Y[i], X[i + 1], Y[i + 1], v)) {
            out = value;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KeepPoints(std::vector<double>& X, std::vector<double>& Y, const std::vector<bool>& keep) {
    std::vector<double> keptX;
    std::vector<double> keptY;
    // keep is as long as the shorter vector, so any surplus entries of the longer one are dropped.
    for (std::size_t i = 0; i < keep.size(); ++i) {
        if (keep[i]) {
            keptX.push_back(X[i]);
            keptY.push_back(Y[i]);
        }
    }
    X = std::move(keptX);
    Y = std::move(keptY);
}

}  // namespace

KMath::KMath() = default;

KMath::~KMath() = default;

int KMath::GetIntersectFlags(double t1, double t2) {
    int flags = 0;
    // Exactly one band is added for each parameter, and 0 and 1 are compared exactly. Example: t1
    // = 0.5, t2 = 1.2 gives kInsideFirst + kBeyondSecond.
    if (t1 < 0) flags += kBeforeFirst;
    else if (t1 > 1) flags += kBeyondFirst;
    else if (t1 == 0) flags += kAtFirstStart;
    else if (t1 == 1) flags += kAtFirstEnd;
    else flags += kInsideFirst;
    if (t2 < 0) flags += kBeforeSecond;
    else if (t2 > 1) flags += kBeyondSecond;
    else if (t2 == 0) flags += kAtSecondStart;
    else if (t2 == 1) flags += kAtSecondEnd;
    else flags += kInsideSecond;
    return flags;
}

// A NaN fails both tests and gives 0.
int KMath::Sign(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

double KMath::Radian(double degrees) {
    return degrees * kDegToRad;
}

double KMath::Angle(double radians) {
    return radians * kRadToDeg;
}

bool KMath::PtIsInRect(double x, double y, double left, double top, double right,
                       double bottom) {
    // Bounds are inclusive. If left > right or top > bottom, every point is outside.
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool KMath::CalValue(std::string text, double* value) {
    return KDataStringComputer::EvaluateExpression(text, value);
}

double KMath::Distance(double x1, double y1, double x2, double y2) {
    return std::hypot(std::fabs(x2 - x1), std::fabs(y2 - y1));
}

double KMath::Scale(double px, double py, double x1, double y1, double x2, double y2) {
    // The parameter of P along the segment comes from x, or from y when the segment is vertical,
    // and is 0 when the segment is a point. Example: P (3,0) on (1,0)-(5,0) gives 0.5. P is not
    // projected first.
    if (x1 != x2) return (px - x1) / (x2 - x1);
    if (y1 == y2) return 0;
    return (py - y1) / (y2 - y1);
}

void KMath::ScalePoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                       double t) {
    ox = x1 + t * (x2 - x1);
    oy = y1 + t * (y2 - y1);
}

void KMath::LengthPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                        double d) {
    // d may be negative or longer than the segment; the point then lies on the extension. A
    // zero-length segment has no direction, so P1 is returned.
    const double length = Distance(x1, y1, x2, y2);
    if (length == 0) {
        ox = x1;
        oy = y1;
        return;
    }
    ox = x1 + (x2 - x1) * (d / length);
    oy = y1 + (y2 - y1) * (d / length);
}

void KMath::GetExtendPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                           double px, double py, double d) {
    double x = 0;
    double y = 0;
    LengthPoint(x, y, x1, y1, x2, y2, d);
    // The result is P moved d along the direction from P1 to P2.
    ox = x + (px - x1);
    oy = y + (py - y1);
}

void KMath::Displacement(double& ox, double& oy, double px, double py, double x1, double y1,
                         double x2, double y2, double d1, double d2) {
    // Moves P by d1 along P1->P2 and by d2 along the normal (uy, -ux). Example: P1 (0,0), P2
    // (3,4), d1 = 5, d2 = 0 gives P + (3,4). With dx > 0 and dy = 0, a positive d2 lowers y.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx != 0 && dy == 0) {
        ox = px + Sign(dx) * d1;
        oy = py - Sign(dx) * d2;
    } else if (dx != 0 && dy != 0) {
        // 1/a and 1/b are the components of the unit direction.
        const double r = dy * dy / (dx * dx);
        // r is never 0 in this branch, so 1/r is finite.
        const double a = Sign(dx) * std::sqrt(r + 1);
        const double b = Sign(dy) * std::sqrt(1 / r + 1);
        ox = px + d1 / a + d2 / b;
        oy = py + d1 / b - d2 / a;
    } else if (dy != 0) {
        ox = px + Sign(dy) * d2;
        oy = py + Sign(dy) * d1;
    } else {
        // A zero-length direction leaves P where it is.
        ox = px;
        oy = py;
    }
}

void KMath::Displacement(double& ox, double& oy, double x1, double y1, double x2, double y2,
                         double d1, double d2) {
    Displacement(ox, oy, x1, y1, x1, y1, x2, y2, d1, d2);
}

void KMath::GetVertPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                         double px, double py, double d) {
    Displacement(ox, oy, px, py, x1, y1, x2, y2, 0, d);
}

void KMath::Rotate(double& ox, double& oy, double x, double y, double cx, double cy, double a) {
    // The output may alias the input; KLine::Rotate passes the same variables for both.
    KRotatePoint(ox, oy, x, y, cx, cy, a);
}

void KMath::Vector(double& ox, double& oy, double x, double y, double a, double len) {
    // Uses +sin, so the angle turns toward +y. Angle(x1, y1, x2, y2) instead counts y upward.
    ox = x + len * std::cos(a);
    oy = y + len * std::sin(a);
}

void KMath::ReverseVector(double x1, double y1, double x2, double y2, double* a, double* len) {
    *a = Angle(x1, y1, x2, y2);
    *len = Distance(x1, y1, x2, y2);
}

void KMath::MapPoint(double& ox, double& oy, double px, double py, double x1, double y1,
                     double x2, double y2) {
    // The foot of P on the infinite line. Example: P (0,2) on (0,0)-(2,2) gives t = 0.5 and the
    // foot (1,1). Axis-aligned lines take the shortcut branches, and a zero-length line gives P1.
    if (x1 != x2 && y1 != y2) {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        const double t = ((py - y1) * dx - (px - x1) * dy) / (dx * dx + dy * dy);
        ox = px + t * dy;
        oy = py - t * dx;
    } else if (x1 != x2) {
        ox = px;
        oy = y1;
    } else if (y1 != y2) {
        ox = x1;
        oy = py;
    } else {
        ox = x1;
        oy = y1;
    }
}

void KMath::GetSymmetryPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                             double px, double py) {
    // A line that is a point leaves the outputs untouched.
    if (x1 == x2 && y1 == y2) return;
    double fx = 0;
    double fy = 0;
    MapPoint(fx, fy, px, py, x1, y1, x2, y2);
    ox = 2 * fx - px;
    oy = 2 * fy - py;
}

double KMath::Length(double px, double py, double x1, double y1, double x2, double y2) {
    double fx = 0;
    double fy = 0;
    MapPoint(fx, fy, px, py, x1, y1, x2, y2);
    double s = 0;
    // The sign shows whether the foot lies before P1 (negative) or after it. It is judged on x, or
    // on y for a vertical line, so the distance is signed along the direction P1->P2.
    if (x1 != x2) {
        s = (x2 - x1) * (fx - x1);
    } else if (y1 != y2) {
        s = (y2 - y1) * (fy - y1);
    }
    const double length = Distance(fx, fy, x1, y1);
    return s < 0 ? -length : length;
}

bool KMath::GetCoordinateX(double* x, double x1, double y1, double x2, double y2, double y) {
    *x = 0;
    // A horizontal line has no single x at height y; the result is false with x = 0. The line is
    // unbounded, so y need not lie within the segment.
    if (y1 == y2) return false;
    if (x1 == x2) {
        *x = x1;
    } else {
        const double k = (y2 - y1) / (x2 - x1);
        *x = (y - (y1 - k * x1)) / k;
    }
    return true;
}

bool KMath::GetCoordinateY(double* y, double x1, double y1, double x2, double y2, double x) {
    *y = 0;
    // A vertical line has no single y at x; the result is false with y = 0.
    if (x1 == x2) return false;
    const double k = (y2 - y1) / (x2 - x1);
    *y = k * x + (y1 - k * x1);
    return true;
}

void KMath::Trim(std::vector<double>& X, std::vector<double>& Y) {
    const std::size_t n = PointCount(X, Y);
    // Walks backward so that erasing index i does not shift indexes not yet visited. A run of
    // three equal points becomes one.
    for (std::size_t i = n; i-- > 1;) {
        if (X[i] == X[i - 1] && Y[i] == Y[i - 1]) {
            X.erase(X.begin() + static_cast<std::ptrdiff_t>(i));
            Y.erase(Y.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void KMath::GetClingPoint(double& /*x*/, double& /*y*/, const std::vector<double>& /*X*/,
                          const std::vector<double>& /*Y*/) {
    KPrompt::Message("没有实现");
}

double KMath::Angle(double a, double b, double c) {
    // Law of cosines: the angle opposite side c, in radians. Example: sides 3, 4, 5 give a cosine
    // of 0 and so half pi. A zero side gives 0.
    if (a == 0 || b == 0) return 0;
    const double cosine = (a * a + b * b - c * c) / (2 * a * b);
    if (cosine == 0) return kHalfPi;
    // The cosine is compared in single precision so that nearly straight or
    // nearly folded triangles give exactly 0 or pi. Sides that do not form a
    // triangle fall to the nearer of those.
    const float rounded = static_cast<float>(cosine);
    if (rounded >= 1) return 0;
    if (rounded <= -1) return kPi;
    return std::acos(static_cast<double>(rounded));
}

double KMath::Angle(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    const double dx = x2 - x1;
    // y is flipped, so the angle grows counterclockwise on a y-down screen and lies in [0, 2pi).
    // Example: (0,0)->(1,1) gives atan(-1) + 2pi = 7pi/4.
    const double dy = -(y2 - y1);
    if (dx == 0) {
        if (dy == 0) return 0;
        return dy > 0 ? kHalfPi : kThreeHalfPi;
    }
    const double a = std::atan(dy / dx);
    // atan covers only (-pi/2, pi/2). Adding pi handles both left quadrants, and adding 2pi lifts
    // the lower-right quadrant to a positive angle.
    if (dx < 0) return a + kPi;
    if (dy < 0) return a + kTwoPi;
    return a;
}

double KMath::Angle(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double angle = Angle(Distance(x1, y1, x2, y2), Distance(x1, y1, x3, y3),
                               Distance(x2, y2, x3, y3));
    // The unsigned angle at P1 between P1P2 and P1P3 becomes negative when Direct returns 1.
    return Direct(x1, y1, x2, y2, x3, y3) == 1 ? -angle : angle;
}

double KMath::Distance(double px, double py, double x1, double y1, double x2, double y2) {
    // Signed perpendicular distance. The sign depends on the side of P and flips when the line is
    // reversed. Example: P (0,3) against (0,0)-(4,0) gives -3.
    if (x1 == x2) return Sign(y2 - y1) * (px - x1);
    if (y1 == y2) return Sign(x2 - x1) * (y1 - py);
    const double k = (y2 - y1) / (x2 - x1);
    return Sign(x2 - x1) * ((y1 - py) - (x1 - px) * k) / std::sqrt(k * k + 1);
}

int KMath::PtInLine(double px, double py, double x1, double y1, double x2, double y2,
                    int inclusive) {
    // Only decides whether the foot of P falls within the segment's span; the distance from the
    // line is not checked. Example: P (3,0) against (0,0)-(2,2) gives w = 3 between 0 and 4, so
    // the result is 1 though P is off the line.
    const bool atEnd = (px == x1 && py == y1) || (px == x2 && py == y2);
    // The strict mode rejects the ends and any zero-length segment. The inclusive mode accepts P
    // at an end even on a zero-length segment.
    if (inclusive == 0) {
        if ((x1 == x2 && y1 == y2) || atEnd) return 0;
    } else {
        if (atEnd) return 1;
        if (x1 == x2 && y1 == y2) return 0;
    }
    double w = 0;
    double wa = 0;
    double wb = 0;
    if (x1 == x2) {
        w = py;
        wa = y1;
        wb = y2;
    } else if (y1 == y2) {
        w = px;
        wa = x1;
        wb = x2;
    } else {
        // Intercepts of the lines perpendicular to the segment.
        const double m = -(x1 - x2) / (y1 - y2);
        w = py - m * px;
        wa = y1 - m * x1;
        wb = y2 - m * x2;
    }
    const double low = std::min(wa, wb);
    const double high = std::max(wa, wb);
    if (inclusive == 0) return low < w && w < high ? 1 : 0;
    return low <= w && w <= high ? 1 : 0;
}

int KMath::GetCoordinateX(double& x, const std::vector<double>& X, const std::vector<double>& Y,
                          double y) {
    // Returns the index of the first polyline segment whose span in y holds y, with its x;
    // horizontal segments are skipped.
    return FirstSegmentAt(x, X, Y, Y, y, &KMath::GetCoordinateX);
}

int KMath::GetCoordinateY(double& y, const std::vector<double>& X, const std::vector<double>& Y,
                          double x) {
    // Returns the index of the first segment whose span in x holds x, with its y; vertical
    // segments are skipped.
    return FirstSegmentAt(y, X, Y, X, x, &KMath::GetCoordinateY);
}

int KMath::GetPointSegmentRelationFlag(double px, double py, double x1, double y1, double x2,
                                       double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    // Compares along x, or along y for a vertical segment: 1 before the start, 2 past the end, 3
    // within, ends included, and 0 for a point.
    const bool alongX = x1 != x2;
    const double p = alongX ? px : py;
    const double start = alongX ? x1 : y1;
    const double end = alongX ? x2 : y2;
    const double direction = end > start ? 1 : -1;
    if ((p - start) * direction < 0) return 1;
    if ((p - end) * direction > 0) return 2;
    return 3;
}

int KMath::GetPointLineRelationFlag(double px, double py, double x1, double y1, double x2,
                                    double y2) {
    // A vertical line gives 1 left of it, 2 right of it, 3 on it.
    if (x1 == x2) {
        if (px < x1) return 1;
        if (px > x1) return 2;
        return 3;
    }
    const double k = (y2 - y1) / (x2 - x1);
    const double v = (py - k * px) - (y1 - k * x1);
    // 4 when py exceeds the line's y at px, 3 otherwise.
    return v > 0 ? 4 : 3;
}

int KMath::GetLineLineRelationFlag(double x1, double y1, double x2, double y2, double x3,
                                   double y3, double x4, double y4) {
    const bool firstVertical = x1 == x2;
    const bool secondVertical = x3 == x4;
    // 0 for the same line, 1 for distinct parallels, 2 for perpendicular, 3 for any other. Slopes
    // are compared exactly, so rounding can turn a near-perpendicular pair into 3. A zero-length
    // first segment counts as vertical.
    if (firstVertical && secondVertical) return x1 == x3 ? 0 : 1;
    if (firstVertical && y3 == y4) return 2;
    if (secondVertical && y1 == y2) return 2;
    if (firstVertical || secondVertical) return 3;
    const double k1 = (y2 - y1) / (x2 - x1);
    const double k2 = (y4 - y3) / (x4 - x3);
    if (k1 == k2) return (y1 - k1 * x1) == (y3 - k2 * x3) ? 0 : 1;
    if (k1 * k2 == -1) return 2;
    return 3;
}

void KMath::RelativePoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                          double x3, double y3, double x4, double y4, double px, double py) {
    const double l1 = Distance(x1, y1, x2, y2);
    const double l2 = Distance(x3, y3, x4, y4);
    // A zero-length first frame has no scale or direction, so P is only moved by P3 - P1.
    if (l1 == 0) {
        ox = px + (x3 - x1);
        oy = py + (y3 - y1);
        return;
    }
    // The offset of P from P1 is scaled by l2/l1 and placed at P3. It is then turned about P3 by
    // the angle from P1P2, moved to start at P3, to P3P4.
    const double sx = x3 + (px - x1) * (l2 / l1);
    const double sy = y3 + (py - y1) * (l2 / l1);
    const double tx = x2 + (x3 - x1);
    const double ty = y2 + (y3 - y1);
    Rotate(ox, oy, sx, sy, x3, y3, Angle(x3, y3, tx, ty, x4, y4));
}

int KMath::IntersectPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                          double x3, double y3, double x4, double y4) {
    const double dx1 = x2 - x1;
    const double dy1 = y2 - y1;
    const double dx2 = x4 - x3;
    const double dy2 = y4 - y3;
    // The 2x2 determinant. Below kParallelEpsilon the lines count as parallel, 0 is returned and
    // the outputs are left untouched.
    const double det = dy2 * dx1 - dx2 * dy1;
    if (std::fabs(det) < kParallelEpsilon) return 0;
    const double t1 = (dy2 * (x3 - x1) - dx2 * (y3 - y1)) / det;
    const double t2 = ((x3 - x1) * dy1 - (y3 - y1) * dx1) / det;
    // An axis-aligned second segment gives its exact x or y, so no rounding comes from t1.
    // Example: (0,0)-(2,0) against (1,-1)-(1,1) gives det 4, t1 = t2 = 0.5 and (1, 0).
    ox = dx2 == 0 ? x3 : x1 + t1 * dx1;
    oy = dy2 == 0 ? y3 : y1 + t1 * dy1;
    return GetIntersectFlags(t1, t2);
}

int KMath::IntersectPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                          const std::vector<double>& X, const std::vector<double>& Y,
                          int mode) {
    const std::size_t n = PointCount(X, Y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double x = 0;
        double y = 0;
        const int flags = IntersectPoint(x, y, x1, y1, x2, y2, X[i], Y[i], X[i + 1], Y[i + 1]);
        if (flags == 0 || !OnSecond(flags)) continue;
        // Mode 1 keeps the ray from P1 through P2, mode 2 the ray from P2 back through P1, and any
        // other mode the whole line. The crossing must lie on the polyline segment, ends included.
        if (mode == 1 && (flags & kBeforeFirst) != 0) continue;
        if (mode == 2 && (flags & kBeyondFirst) != 0) continue;
        ox = x;
        oy = y;
        return static_cast<int>(i);
    }
    return -1;
}

int KMath::IntersectPoint(std::vector<double>& OX, std::vector<double>& OY, double x1,
                          double y1, double x2, double y2, const std::vector<double>& X,
                          const std::vector<double>& Y) {
    const std::size_t n = PointCount(X, Y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double x = 0;
        double y = 0;
        const int flags = IntersectPoint(x, y, x1, y1, x2, y2, X[i], Y[i], X[i + 1], Y[i + 1]);
        // Crossings are appended and OX is not cleared, so the count includes entries already
        // there. A crossing at a shared vertex is found by both of its segments and listed twice.
        if (flags != 0 && OnBoth(flags)) {
            OX.push_back(x);
            OY.push_back(y);
        }
    }
    return static_cast<int>(OX.size());
}

int KMath::IntersectPoint(double& ox, double& oy, const std::vector<double>& AX,
                          const std::vector<double>& AY, const std::vector<double>& BX,
                          const std::vector<double>& BY, int /*unused*/) {
    const std::size_t na = PointCount(AX, AY);
    const std::size_t nb = PointCount(BX, BY);
    // Only the first crossing in order of A's segments, then B's, is taken, and the index returned
    // is A's segment.
    for (std::size_t i = 0; i + 1 < na; ++i) {
        for (std::size_t j = 0; j + 1 < nb; ++j) {
            double x = 0;
            double y = 0;
            const int flags = IntersectPoint(x, y, AX[i], AY[i], AX[i + 1], AY[i + 1], BX[j],
                                             BY[j], BX[j + 1], BY[j + 1]);
            if (flags != 0 && OnBoth(flags)) {
                ox = x;
                oy = y;
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

int KMath::IntersectPoint(std::vector<double>& OX, std::vector<double>& OY,
                          const std::vector<double>& AX, const std::vector<double>& AY,
                          const std::vector<double>& BX, const std::vector<double>& BY) {
    const std::size_t na = PointCount(AX, AY);
    const std::size_t nb = PointCount(BX, BY);
    for (std::size_t i = 0; i + 1 < na; ++i) {
        for (std::size_t j = 0; j + 1 < nb; ++j) {
            double x = 0;
            double y = 0;
            const int flags = IntersectPoint(x, y, AX[i], AY[i], AX[i + 1], AY[i + 1], BX[j],
                                             BY[j], BX[j + 1], BY[j + 1]);
            // Appends, does not clear, and lists a crossing at a shared vertex more than once.
            if (flags != 0 && OnBoth(flags)) {
                OX.push_back(x);
                OY.push_back(y);
            }
        }
    }
    return static_cast<int>(OX.size());
}

bool KMath::IntersectPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                           double cx, double cy, double r) {
    // The line through the two points is unbounded. Of two crossings, the one with the larger y is
    // returned, since t > 0.
    if (y1 != y2) {
        // The line (y1 - y2) x + (x2 - x1) y + m = 0 solved for y.
        const double a = y1 - y2;
        const double b = x2 - x1;
        const double m = x1 * y2 - x2 * y1;
        const double t = a * a + b * b;
        const double rr = b * (m + a * cx) - cy * a * a;
        const double d = rr * rr - t * (a * a * (cx * cx + cy * cy - r * r) + 2 * cx * a * m + m * m);
        if (d < 0) return false;
        const double y = (std::sqrt(d) - rr) / t;
        ox = -(m + b * y) / a;
        oy = y;
        return true;
    }
    // A horizontal line gives the crossing to the right of the centre.
    const double h = r * r - (cy - y1) * (cy - y1);
    if (h < 0) return false;
    ox = cx + std::sqrt(h);
    oy = y1;
    return true;
}

int KMath::IntersectPoint(std::vector<double>& OX, std::vector<double>& OY, double cx,
                          double cy, double x1, double y1, double x2, double y2, double r) {
    // The result always holds at least one point. A tangent gives one, and a line that misses
    // gives one.
    OX.clear();
    OY.clear();
    double xp = 0;
    double yp = 0;
    double xm = 0;
    double ym = 0;
    if (x1 != x2) {
        const double k = (y2 - y1) / (x2 - x1);
        const double c = y1 - k * x1;
        const double a = 1 + k * k;
        const double w = 2 * k * c - 2 * cx - 2 * k * cy;
        const double cc = c * c + cx * cx + cy * cy - r * r - 2 * c * cy;
        // A line that misses the circle gives its point nearest the centre.
        const double d = std::max(0.0, w * w - 4 * a * cc);
        xp = (std::sqrt(d) - w) / (2 * a);
        yp = k * xp + c;
        xm = (-std::sqrt(d) - w) / (2 * a);
        ym = k * xm + c;
    } else {
        const double d = std::max(0.0, r * r - (x1 - cx) * (x1 - cx));
        xp = x1;
        yp = cy + std::sqrt(d);
        xm = x1;
        ym = cy - std::sqrt(d);
    }
    OX.push_back(xp);
    OY.push_back(yp);
    // The second root is added only when it differs from the first, so a tangent is listed once.
    if (xm != xp || ym != yp) {
        OX.push_back(xm);
        OY.push_back(ym);
    }
    return static_cast<int>(OX.size());
}

int KMath::IntersectPoint(std::vector<double>& OX, std::vector<double>& OY, double cx,
                          double cy, const std::vector<double>& X, const std::vector<double>& Y,
                          double r) {
    OX.clear();
    OY.clear();
    const std::size_t n = PointCount(X, Y);
    std::vector<double> lineX;
    std::vector<double> lineY;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        IntersectPoint(lineX, lineY, cx, cy, X[i], Y[i], X[i + 1], Y[i + 1], r);
        for (std::size_t k = 0; k < lineX.size(); ++k) {
            // Keeps the points whose foot falls on the segment, ends included. A segment that
            // misses the circle can still contribute its point nearest the centre, and a crossing
            // at a shared vertex may be listed twice.
            if (PtInLine(lineX[k], lineY[k], X[i], Y[i], X[i + 1], Y[i + 1], 1) == 1) {
                OX.push_back(lineX[k]);
                OY.push_back(lineY[k]);
            }
        }
    }
    return static_cast<int>(OX.size());
}

bool KMath::IntersectPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                           double r1, double r2) {
    // Radical line a x + b y + c = 0.
    const double a = 2 * (x2 - x1);
    const double b = 2 * (y2 - y1);
    const double c = x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2 - r1 * r1 + r2 * r2;
    // Returns one of the two crossings, the one with the larger x, since qa > 0.
    if (y1 != y2) {
        // y = -(a x + c) / b put into circle 1: (x - x1)^2 + (p x + q)^2 = r1^2.
        const double p = a / b;
        const double q = c / b + y1;
        const double qa = 1 + p * p;
        const double qb = 2 * p * q - 2 * x1;
        const double qc = x1 * x1 + q * q - r1 * r1;
        const double d = qb * qb - 4 * qa * qc;
        if (d < 0) return false;
        const double x = (std::sqrt(d) - qb) / (2 * qa);
        ox = x;
        oy = -(a * x + c) / b;
        return true;
    }
    // Concentric circles have no radical line.
    if (x1 == x2) return false;
    // With equal centre y the radical line is x = -c/a. Example: centres (0,0) and (8,0), both of
    // radius 5, give x = 4, h = 9 and (4, 3), the crossing with the larger y.
    const double x = -c / a;
    ox = x;
    const double h = r1 * r1 - (x - x1) * (x - x1);
    if (h < 0) return false;
    oy = y1 + std::sqrt(h);
    return true;
}

void KMath::GetRectPoint(std::vector<double>& X, std::vector<double>& Y, double cx, double cy,
                         double w, double h, double a) {
    constexpr std::size_t kCorners = 4;
    // The vectors grow to four entries but never shrink.
    if (X.size() < kCorners) X.resize(kCorners);
    if (Y.size() < kCorners) Y.resize(kCorners);
    // E is the middle of the end edge, w/2 from C in direction a, with y flipped, so h is half of
    // the cross extent. Example: C (0,0), w = 4, h = 1, a = 0 gives corners 0 (-2,-1), 1 (-2,1), 2
    // (2,1), 3 (2,-1).
    const double ex = cx + (w / 2) * std::cos(a);
    const double ey = cy - (w / 2) * std::sin(a);
    const double length = Distance(cx, cy, ex, ey);
    // A rectangle of no length still has its width across the direction a.
    double vx = std::cos(a);
    double vy = -std::sin(a);
    if (length != 0) {
        vx = (ex - cx) / length;
        vy = (ey - cy) / length;
    }
    const double nx = vy;
    const double ny = -vx;
    X[3] = ex + h * nx;
    Y[3] = ey + h * ny;
    X[2] = ex - h * nx;
    Y[2] = ey - h * ny;
    X[0] = 2 * cx - X[2];
    Y[0] = 2 * cy - Y[2];
    X[1] = 2 * cx - X[3];
    Y[1] = 2 * cy - Y[3];
}

int KMath::GetRelativePositon(double* ox, double* oy, double x1, double y1, double x2,
                              double y2) {
    // Snap bands in degrees from the horizontal, and the diagonal factor that
    // stored drawings were made with (0.707, not 1/sqrt(2)).
    constexpr double kFlatBand = 5;
    constexpr double kUprightBand = 85;
    constexpr double kDiagonalLow = 40;
    constexpr double kDiagonalHigh = 50;
    constexpr double kDiagonalFactor = 0.707;
    // The direction is folded to an angle in degrees from the horizontal, 0 to 90. Example: P1
    // (0,0), P2 (10,0.5) is about 2.9 degrees, so it snaps to (10, 0) and returns 2.
    double a = Angle(Angle(x1, y1, x2, y2));
    if (a >= 180) a -= 180;
    if (a > 90) a = 180 - a;
    if (0 <= a && a <= kFlatBand) {
        *ox = x2;
        *oy = y1;
        return x2 > x1 ? 2 : 1;
    }
    if (kUprightBand <= a && a <= 90) {
        *ox = x1;
        *oy = y2;
        return y2 > y1 ? 8 : 4;
    }
    // In the diagonal band both offsets take the same length, and the code from 0x10 to 0x80 names
    // the quadrant. Outside every band, P2 is kept and 0x100 is returned.
    if (kDiagonalLow < a && a < kDiagonalHigh) {
        const double d = kDiagonalFactor * Distance(x1, y1, x2, y2);
        *ox = x2 < x1 ? x1 - d : x1 + d;
        *oy = y2 < y1 ? y1 - d : y1 + d;
        if (x2 < x1) return y2 < y1 ? 0x10 : 0x20;
        return y2 < y1 ? 0x40 : 0x80;
    }
    *ox = x2;
    *oy = y2;
    return 0x100;
}

void KMath::GetParallelPoint(double* ox, double* oy, double x1, double y1, double x2, double y2,
                             double x3, double y3, double px, double py) {
    // The foot of P on the line through P3 that runs parallel to P1P2.
    MapPoint(*ox, *oy, px, py, x3, y3, x3 + (x2 - x1), y3 + (y2 - y1));
}

int KMath::GetParallelPoint(double* ox, double* oy, double x1, double y1, double x2, double y2,
                            double x3, double y3, double x4, double y4, double px, double py) {
    // The line through P parallel to P1P2, cut with line P3P4. t1 is measured in lengths of P1P2
    // from P, and the flags are those of the line-line routine.
    return IntersectPoint(*ox, *oy, px, py, px + (x2 - x1), py + (y2 - y1), x3, y3, x4, y4);
}

bool KMath::GetParallelPoint(double* ox, double* oy, double x1, double y1, double x2, double y2,
                             const std::vector<double>& X, const std::vector<double>& Y,
                             double px, double py, int mode) {
    *ox = px;
    *oy = py;
    const std::size_t n = PointCount(X, Y);
    bool found = false;
    double best = 0;
    // Of the crossings that land on a polyline segment, the one nearest P wins. Mode 1 drops those
    // behind P, mode 2 drops those beyond P + (P2 - P1). When none is found, the outputs stay at P
    // and the result is false.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double x = 0;
        double y = 0;
        const int flags =
            GetParallelPoint(&x, &y, x1, y1, x2, y2, X[i], Y[i], X[i + 1], Y[i + 1], px, py);
        if (flags == 0 || !OnSecond(flags)) continue;
        if (mode == 1 && (flags & kBeforeFirst) != 0) continue;
        if (mode == 2 && (flags & kBeyondFirst) != 0) continue;
        const double d = Distance(px, py, x, y);
        if (!found || d < best) {
            found = true;
            best = d;
            *ox = x;
            *oy = y;
        }
    }
    return found;
}

bool KMath::GetParallelPoint2(double* ox, double* oy, double x1, double y1, double x2,
                              double y2, const std::vector<double>& X,
                              const std::vector<double>& Y, double px, double py) {
    const std::size_t n = PointCount(X, Y);
    // With fewer than two points there is no segment, so P itself is the answer.
    if (n < 2) {
        *ox = px;
        *oy = py;
        return true;
    }
    // Any mode other than 1 and 2 takes the whole parallel line.
    constexpr int kWholeLine = 0;
    if (GetParallelPoint(ox, oy, x1, y1, x2, y2, X, Y, px, py, kWholeLine)) return true;
    // Beyond the first point: the first segment taken backwards.
    int flags = GetParallelPoint(ox, oy, x1, y1, x2, y2, X[1], Y[1], X[0], Y[0], px, py);
    // The first segment is reversed, so t2 >= 0 covers that segment and its extension past X[0].
    if ((flags & kBeforeSecond) == 0) return true;
    // Beyond the last point.
    flags = GetParallelPoint(ox, oy, x1, y1, x2, y2, X[n - 2], Y[n - 2], X[n - 1], Y[n - 1], px,
                             py);
    // The last segment taken forward, so t2 >= 0 covers it and its extension past the last point.
    return (flags & kBeforeSecond) == 0;
}

int KMath::Direct(double x1, double y1, double x2, double y2, double x3, double y3) {
    // A trapezoid sum that equals minus the signed area. Example: (0,0), (1,0), (0,1) gives s =
    // -0.5 and returns 1; collinear points give 0.
    const double s = (x2 - x1) * (y1 + y2) / 2 + (x3 - x2) * (y2 + y3) / 2 +
                     (x1 - x3) * (y3 + y1) / 2;
    return -Sign(s);
}

int KMath::Direct(const double* X, const double* Y, int n) {
    // The same sum over a closed polygon, with the last point joined to the first.
    if (X == nullptr || Y == nullptr || n <= 0) return 0;
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        s += (X[j] - X[i]) * (Y[i] + Y[j]) / 2;
    }
    return -Sign(s);
}

void KMath::SectorPoint(double& ox1, double& oy1, double& ox2, double& oy2, double x1,
                        double y1, double x2, double y2, double h1, double h2) {
    ox1 = x1;
    oy1 = y1;
    ox2 = x2;
    oy2 = y2;
    const double length = Distance(x1, y1, x2, y2);
    // A bar of no length has no direction to turn across.
    if (length == 0) return;
    const double ux = (x2 - x1) / length;
    const double uy = (y2 - y1) / length;
    // Opposite signs: the centre divides the bar in the ratio |h1| : |h2|, and each end is turned
    // about it by an arc of its own h.
    if (h1 * h2 < 0) {
        double cx = 0;
        double cy = 0;
        ScalePoint(cx, cy, x1, y1, x2, y2, std::fabs(h1) / (std::fabs(h1) + std::fabs(h2)));
        Rotate(ox1, oy1, x1, y1, cx, cy, -h1 / Distance(x1, y1, cx, cy));
        Rotate(ox2, oy2, x2, y2, cx, cy, h2 / Distance(cx, cy, x2, y2));
        return;
    }
    if (h1 == 0 && h2 == 0) return;
    // With one end fixed, the other end turns about it through an arc of h.
    if (h1 == 0) {
        Rotate(ox2, oy2, x2, y2, x1, y1, h2 / length);
        return;
    }
    if (h2 == 0) {
        Rotate(ox1, oy1, x1, y1, x2, y2, -h1 / length);
        return;
    }
    const double a1 = std::fabs(h1);
    const double a2 = std::fabs(h2);
    // Equal moves on the same side make no centre, so both ends are pushed straight across by h1.
    if (a1 == a2) {
        GetVertPoint(ox1, oy1, x1, y1, x2, y2, x1, y1, h1);
        GetVertPoint(ox2, oy2, x1, y1, x2, y2, x2, y2, Sign(h1) * a2);
        return;
    }
    // The centre lies on the extension beyond the end that moves less, and both ends turn by the
    // same angle, so their arcs grow with the radius. Example: length 10, h1 = 1, h2 = 3 gives f =
    // 5 and an angle of 1/5, so P2 at radius 15 moves an arc of 3.
    if (a1 < a2) {
        const double f = length * a1 / (a2 - a1);
        const double cx = x1 - f * ux;
        const double cy = y1 - f * uy;
        Rotate(ox1, oy1, x1, y1, cx, cy, h1 / f);
        Rotate(ox2, oy2, x2, y2, cx, cy, h1 / f);
        return;
    }
    const double g = length * a2 / (a1 - a2);
    const double cx = x2 + g * ux;
    const double cy = y2 + g * uy;
    Rotate(ox1, oy1, x1, y1, cx, cy, -h2 / g);
    Rotate(ox2, oy2, x2, y2, cx, cy, -h2 / g);
}

int KMath::MaxDPoint(const std::vector<double>& X, const std::vector<double>& Y, int first,
                     int last) {
    const int n = static_cast<int>(PointCount(X, Y));
    // Returns -1 when there is no interior index or the range runs outside the points.
    if (last <= first + 1 || first < 0 || last >= n) return -1;
    int best = -1;
    double bestDistance = 0;
    for (int k = first + 1; k < last; ++k) {
        const double d = Distance(X[k], Y[k], X[first], Y[first], X[last], Y[last]);
        if (best < 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

void KMath::FlatLine(std::vector<double>& X, std::vector<double>& Y, double tolerance) {
    const std::size_t n = PointCount(X, Y);
    // Fewer than three points cannot be simplified.
    if (n < 3) return;
    // The kept points are those of the recursive split, in index order; an
    // explicit stack keeps long sampled curves off the call stack.
    std::vector<bool> keep(n, false);
    keep[0] = true;
    keep[n - 1] = true;
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, n - 1}};
    while (!pending.empty()) {
        const auto [s, e] = pending.back();
        pending.pop_back();
        if (e <= s + 1) continue;
        double distance = 0;
        const int k = Farthest(X, Y, s, e, distance);
        // A point is kept only when strictly farther than the tolerance. Example: (0,0), (1,0.05),
        // (2,0) with tolerance 0.1 keeps only the two ends.
        if (!(distance > tolerance)) continue;
        keep[static_cast<std::size_t>(k)] = true;
        pending.emplace_back(s, static_cast<std::size_t>(k));
        pending.emplace_back(static_cast<std::size_t>(k), e);
    }
    KeepPoints(X, Y, keep);
}

void KMath::GetOKeyPoint(std::vector<double>& X, std::vector<double>& Y, int count) {
    const std::size_t n = PointCount(X, Y);
    if (n < 3) return;
    std::vector<std::size_t> indexes{0, n - 1};
    // Greedy: each pass adds the point farthest from its chord across all current gaps, the first
    // gap winning ties, until count points are kept or no gap has an interior point. Example:
    // count 3 on (0,0), (1,1), (2,3), (3,0) keeps index 2, at distance 3.
    while (indexes.size() >= 2 && static_cast<int>(indexes.size()) < count) {
        int bestPair = -1;
        int bestIndex = -1;
        double bestDistance = 0;
        for (std::size_t p = 0; p + 1 < indexes.size(); ++p) {
            double distance = 0;
            const int k = Farthest(X, Y, indexes[p], indexes[p + 1], distance);
            if (k < 0) continue;
            if (bestPair < 0 || distance > bestDistance) {
                bestPair = static_cast<int>(p);
                bestIndex = k;
                bestDistance = distance;
            }
        }
        if (bestPair < 0) break;
        // Inserting right after its gap's start keeps the indexes in ascending order.
        indexes.insert(indexes.begin() + bestPair + 1, static_cast<std::size_t>(bestIndex));
    }
    std::vector<bool> keep(n, false);
    for (std::size_t i : indexes) keep[i] = true;
    KeepPoints(X, Y, keep);
}
