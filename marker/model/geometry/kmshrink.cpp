/*
 * Turns shrink ratios into factors and scales points about a reference by 1 + factor, or back
 * again; a zero factor leaves that axis alone. Example: ratio 0.2 gives factor 0.25, so a point 10
 * mm from the reference ends up 12.5 mm from it.
 */
#include "marker/model/geometry/kmshrink.h"

namespace {

double Factor(double ratio) { return ratio == 1 ? 0 : ratio / (1 - ratio); }

double Removed(double v, double origin, double factor) {
    if (factor == 0) return v;
    if (factor == -1) return origin;
    return origin + (v - origin) / (1 + factor);
}

}  // namespace

void GetShrinkFactor(double& fx, double& fy, double rx, double ry) {
    fx = Factor(rx);
    fy = Factor(ry);
}

void ApplyShrink(double& x, double& y, double ox, double oy, double fx, double fy) {
    if (fx != 0) x = ox + (x - ox) * (1 + fx);
    if (fy != 0) y = oy + (y - oy) * (1 + fy);
}

void RemoveShrink(double& x, double& y, double ox, double oy, double fx, double fy) {
    x = Removed(x, ox, fx);
    y = Removed(y, oy, fy);
}
