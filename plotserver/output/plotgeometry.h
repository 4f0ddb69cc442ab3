#pragma once

// Small plane helpers shared by the page job and the plot file, on doubles in
// millimetres.
namespace PlotGeometry {

// The quarter and half turn as every caller passes them. Page rotation compares
// angles with these exactly, so they must not be replaced by more precise
// values of pi.
constexpr double kQuarterTurn = 1.57079632679;
constexpr double kHalfTurn = 3.14159265358;

// Foot of the perpendicular from p to the line through a and b.
void PerpendicularFoot(double& fx, double& fy, double px, double py, double ax, double ay,
                       double bx, double by);
// Reflection of p across the line through a and b; nothing is written when a
// and b are the same point.
void MirrorPoint(double& x, double& y, double ax, double ay, double bx, double by, double px,
                 double py);
// p turned about c, clockwise for a positive angle; exactly 0 copies p.
void RotatePoint(double& x, double& y, double px, double py, double cx, double cy, double angle);
// y of the line through two points at x; false (y = 0) for a vertical line.
bool LineYAtX(double& y, double x1, double y1, double x2, double y2, double x);
// x of the line at y; false (x = 0) for a horizontal line, x1 for a vertical one.
bool LineXAtY(double& x, double x1, double y1, double x2, double y2, double y);

}  // namespace PlotGeometry
