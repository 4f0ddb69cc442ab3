#pragma once

#include <vector>

class KSurface;

// One graded polyline of the grade-all run, in millimetres.
class KGradeOutline {
public:
    std::vector<double> x;
    std::vector<double> y;

    void Move(double dx, double dy);
    // Lines through the points at origin + scale * (point - base), each
    // coordinate truncated toward zero; fewer than two points draw nothing.
    void Draw(KSurface& dc, int ox, int oy, double bx, double by, double scale) const;
};
