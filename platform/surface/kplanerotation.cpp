/*
 * Rotates one point about a centre with the standard sine and cosine formulas.
 */
#include "platform/surface/kplanerotation.h"

#include <cmath>

void KRotatePoint(double& ox, double& oy, double x, double y, double cx, double cy,
                  double angle) {
    if (angle == 0) {
        ox = x;
        oy = y;
        return;
    }
    const double dx = x - cx;
    const double dy = y - cy;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Example: (1,0) about the origin at pi/2 has c 0 and s 1, giving (0,-1).
    ox = cx + dx * c + dy * s;
    oy = cy + dy * c - dx * s;
}
