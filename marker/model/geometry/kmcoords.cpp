/*
 * Implements the shared coordinate transforms. Each one works in double and converts back through
 * KIPoint::Trunc, so the sum of two int32 values cannot wrap along the way.
 */
#include "marker/model/geometry/kmcoords.h"

#include <algorithm>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"

namespace kmcoords {

void Rotate(int32_t& x, int32_t& y, int32_t cx, int32_t cy, double angle) {
    // A zero angle skips the millimetre round trip, so the point stays exactly as it was.
    if (angle == 0) return;
    double ox = 0;
    double oy = 0;
    KMath::Rotate(ox, oy, x * kMillimetresPerUnit, y * kMillimetresPerUnit,
                  cx * kMillimetresPerUnit, cy * kMillimetresPerUnit, angle);
    x = KIPoint::Trunc(ox * kUnitsPerMillimetre);
    y = KIPoint::Trunc(oy * kUnitsPerMillimetre);
}

// Example: v 3000 mirrored about c 1000 gives -1000.
int32_t Reflect(int32_t v, int32_t c) { return KIPoint::Trunc(2.0 * c - v); }

// Example: v 3000, c 1000 and factor 0.5 give 2000.
int32_t Scale(int32_t v, int32_t c, double factor) {
    return KIPoint::Trunc(c + (static_cast<double>(v) - c) * factor);
}

void Move(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t dx, int32_t dy) {
    for (int32_t& v : xs) v = KIPoint::Trunc(static_cast<double>(v) + dx);
    for (int32_t& v : ys) v = KIPoint::Trunc(static_cast<double>(v) + dy);
}

void Rotate(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t cx, int32_t cy,
            double angle) {
    // Only the pairs present in both lists are turned, whereas Move and Scale walk each list in
    // full.
    const size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < n; ++i) Rotate(xs[i], ys[i], cx, cy, angle);
}

void ReflectAll(std::vector<int32_t>& vs, int32_t c) {
    for (int32_t& v : vs) v = Reflect(v, c);
}

void Scale(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t cx, int32_t cy,
           double factor) {
    for (int32_t& v : xs) v = Scale(v, cx, factor);
    for (int32_t& v : ys) v = Scale(v, cy, factor);
}

}  // namespace kmcoords
