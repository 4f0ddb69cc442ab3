/*
 * Implements GPolyline's point-wise geometry on the parallel X and Y vectors, indexing Y by X's
 * size, so both must keep the same length; none of these methods adds or removes points.
 */
#include "plotserver/output/gpolyline.h"

#include <cmath>

void GPolyline::Move(double dx, double dy) {
    if (dx != 0) {
        for (double& x : X) x += dx;
    }
    if (dy != 0) {
        for (double& y : Y) y += dy;
    }
}

void GPolyline::Rotate(double cx, double cy, double angle) {
    // Returning early leaves the points bit-for-bit unchanged instead of passing them through cos
    // and sin.
    if (angle == 0) return;
    const double a = -angle;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (size_t i = 0; i < X.size(); ++i) {
        const double dx = X[i] - cx;
        const double dy = Y[i] - cy;
        X[i] = cx + dx * c - dy * s;
        Y[i] = cy + dx * s + dy * c;
    }
}

int GPolyline::IsInside(double xmin, double ymin, double xmax, double ymax) const {
    for (size_t i = 0; i < X.size(); ++i) {
        // The negated test also fails for NaN, so such a point counts as outside.
        if (!(X[i] >= xmin && X[i] <= xmax && Y[i] >= ymin && Y[i] <= ymax)) return 0;
    }
    return 1;
}

void GPolyline::GetRect(double& xmin, double& ymin, double& xmax, double& ymax) const {
    if (X.empty()) return;
    xmin = xmax = X[0];
    ymin = ymax = Y[0];
    for (size_t i = 1; i < X.size(); ++i) {
        if (X[i] < xmin) {
            xmin = X[i];
        } else if (X[i] > xmax) {
            xmax = X[i];
        }
        if (Y[i] < ymin) {
            ymin = Y[i];
        } else if (Y[i] > ymax) {
            ymax = Y[i];
        }
    }
}
