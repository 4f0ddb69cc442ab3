/*
 * Holds the geometry operations of one cut page. GetRect measures the points alone, while Move,
 * Rotate and MirrorUToD keep the polylines and the page rectangle consistent (Move and a quarter
 * turn change both; a half turn and the mirror change only the points), so later cutting and
 * writing steps can rely on the rectangle.
 */
#include "plotserver/output/plotpage.h"

#include <algorithm>

#include "plotserver/output/plotgeometry.h"

bool PlotPage::GetRect(double& x0, double& y0, double& x1, double& y1) const {
    bool found = false;
    x0 = y0 = x1 = y1 = 0;
    for (const GPolyline& polyline : polylines) {
        for (size_t i = 0; i < polyline.X.size(); ++i) {
            const double x = polyline.X[i];
            const double y = polyline.Y[i];
            // The first point seeds all four bounds, so a page whose points all lie at negative
            // coordinates is not pulled toward 0 by the initial zeros.
            if (!found) {
                x0 = x1 = x;
                y0 = y1 = y;
                found = true;
                continue;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    return found;
}

void PlotPage::Move(double dx, double dy) {
    for (GPolyline& polyline : polylines) polyline.Move(dx, dy);
    xmin += dx;
    xmax += dx;
    ymin += dy;
    ymax += dy;
}

void PlotPage::Rotate(double angle) {
    using PlotGeometry::kHalfTurn;
    using PlotGeometry::kQuarterTurn;
    // The angles are compared exactly, so an angle computed to a nearby value is ignored rather
    // than treated as a quarter or half turn.
    const bool quarter = angle == kQuarterTurn || angle == -kQuarterTurn;
    const bool half = angle == kHalfTurn || angle == -kHalfTurn;
    if (!quarter && !half) return;
    const double cx = (xmin + xmax) * 0.5;
    const double cy = (ymin + ymax) * 0.5;
    for (GPolyline& polyline : polylines) polyline.Rotate(cx, cy, angle);
    // A half turn about the centre maps the rectangle onto itself, so only a quarter turn needs
    // new bounds.
    if (!quarter) return;
    // Two opposite corners are turned and re-sorted: a 0..200 by 0..100 page, centre (100,50),
    // becomes x 50..150, y -50..150.
    double ax = 0, ay = 0, bx = 0, by = 0;
    PlotGeometry::RotatePoint(ax, ay, xmin, ymin, cx, cy, angle);
    PlotGeometry::RotatePoint(bx, by, xmax, ymax, cx, cy, angle);
    xmin = std::min(ax, bx);
    xmax = std::max(ax, bx);
    ymin = std::min(ay, by);
    ymax = std::max(ay, by);
}

void PlotPage::MirrorUToD() {
    // For ymin 0 and ymax 100, a point at y 30 goes to 70, so the points flip inside the unchanged
    // rectangle.
    const double sum = ymin + ymax;
    for (GPolyline& polyline : polylines) {
        for (double& y : polyline.Y) y = sum - y;
    }
}
