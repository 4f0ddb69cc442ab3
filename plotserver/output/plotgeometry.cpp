/*
 * Implements the plane helpers. The line functions handle axis-parallel lines as their own cases
 * first, so the general formulas never divide by a zero difference.
 */
#include "plotserver/output/plotgeometry.h"

#include <cmath>

#include "platform/surface/kplanerotation.h"

namespace PlotGeometry {

void PerpendicularFoot(double& fx, double& fy, double px, double py, double ax, double ay,
                       double bx, double by) {
    // A vertical line gives a's x with p's y; when a and b coincide, the foot is a itself.
    if (ax == bx) {
        fx = ax;
        fy = ay == by ? ay : py;
        return;
    }
    if (ay == by) {
        fx = px;
        fy = ay;
        return;
    }
    const double dx = bx - ax;
    const double dy = by - ay;
    // t scales the normal (dy, -dx). Example: a (0,0), b (2,2), p (2,0) give t = (0·2 - 2·2)/8 =
    // -0.5 and the foot (1,1).
    const double t = ((py - ay) * dx - (px - ax) * dy) / (dx * dx + dy * dy);
    fx = px + t * dy;
    fy = py - t * dx;
}

void MirrorPoint(double& x, double& y, double ax, double ay, double bx, double by, double px,
                 double py) {
    if (ax == bx && ay == by) return;
    double fx = 0;
    double fy = 0;
    PerpendicularFoot(fx, fy, px, py, ax, ay, bx, by);
    x = 2 * fx - px;
    y = 2 * fy - py;
}

void RotatePoint(double& x, double& y, double px, double py, double cx, double cy, double angle) {
    KRotatePoint(x, y, px, py, cx, cy, angle);
}

bool LineYAtX(double& y, double x1, double y1, double x2, double y2, double x) {
    if (x1 == x2) {
        y = 0;
        return false;
    }
    y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    return true;
}

bool LineXAtY(double& x, double x1, double y1, double x2, double y2, double y) {
    if (y1 == y2) {
        x = 0;
        return false;
    }
    if (x1 == x2) {
        x = x1;
        return true;
    }
    x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
    return true;
}

}  // namespace PlotGeometry
