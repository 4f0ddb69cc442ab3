#pragma once

#include <vector>

#include "plotserver/output/gpolyline.h"

// One page cut from a page job: its rectangle and copies of the pieces of
// polyline that fall on it, in the order they were clipped in.
class PlotPage {
public:
    // Box of every point; false, with all four 0, when the page holds none.
    bool GetRect(double& xmin, double& ymin, double& xmax, double& ymax) const;
    // Moves the points and the rectangle.
    void Move(double dx, double dy);
    // Turns about the rectangle's centre. Only the exact quarter and half turns
    // of PlotGeometry act: a quarter turn also turns the rectangle, a half turn
    // keeps it; any other angle does nothing.
    void Rotate(double angle);
    // y becomes (ymin + ymax) - y for every point; the rectangle stays.
    void MirrorUToD();

    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    std::vector<GPolyline> polylines;
};

using PlotPages = std::vector<PlotPage>;
