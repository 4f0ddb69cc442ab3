/*
 * Integer point operations: each transform computes in double and returns through Trunc, which
 * truncates toward zero, holds results at the 32-bit limits and maps NaN to 0. The member methods
 * call the static forms with the point's own coordinates. Mirroring projects the point onto the
 * line with KILine::MapPoint and reflects it through that foot.
 */
#include "core/draw/integer/kipoint.h"

#include <cmath>
#include <limits>

#include "core/draw/integer/kiline.h"
#include "core/model/geometry/kmath.h"

KIPoint::~KIPoint() = default;

void KIPoint::Move(int32_t dx, int32_t dy) {
    x = Trunc(static_cast<double>(x) + dx);
    y = Trunc(static_cast<double>(y) + dy);
}

void KIPoint::Rotate(int32_t cx, int32_t cy, double a) {
    if (a == 0) return;
    Rotate(&x, &y, x, y, cx, cy, a);
}

void KIPoint::Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    GetSymmetryPoint(&x, &y, x1, y1, x2, y2, x, y);
}

void KIPoint::Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    l = r = x;
    t = b = y;
}

bool KIPoint::PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const {
    return l <= x && x <= r && t <= y && y <= b;
}

void KIPoint::Rotate(int32_t* ox, int32_t* oy, int32_t x, int32_t y, int32_t cx, int32_t cy,
                     double a) {
    if (a == 0) {
        *ox = x;
        *oy = y;
        return;
    }
    // With y growing downward a turn by a is a turn by -a in the usual frame.
    const double theta = -a;
    const double dx = static_cast<double>(x) - cx;
    const double dy = static_cast<double>(y) - cy;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    *ox = Trunc(dx * c + cx - dy * s);
    *oy = Trunc(dx * s + dy * c + cy);
}

void KIPoint::GetSymmetryPoint(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, int32_t px, int32_t py) {
    if (x1 == x2 && y1 == y2) return;
    // The foot F is computed on a copy so that P is still available, and the image is 2F - P.
    // Example: for the line y = x and P = (10, 0), F = (5, 5) and the image is (0, 10).
    int32_t fx = px;
    int32_t fy = py;
    KILine::MapPoint(&fx, &fy, x1, y1, x2, y2);
    *ox = Trunc(2.0 * fx - px);
    *oy = Trunc(2.0 * fy - py);
}

int KIPoint::Sign(double v) {
    return KMath::Sign(v);
}

double KIPoint::Radian(double degrees) {
    return KMath::Radian(degrees);
}

double KIPoint::Angle(double radians) {
    return KMath::Angle(radians);
}

int32_t KIPoint::Trunc(double v) {
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // NaN fails every comparison, so it must be tested before the range checks. Converting an
    // out-of-range double straight to int32_t is undefined behaviour in C++, which is why the
    // limits are checked first.
    if (std::isnan(v)) return 0;
    if (v <= kLowest) return std::numeric_limits<int32_t>::min();
    if (v >= kHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
