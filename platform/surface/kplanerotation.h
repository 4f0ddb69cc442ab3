#pragma once

// (x, y) turned about (cx, cy) by the angle in radians: clockwise as a y-up
// plane shows it, so a direction angle measured with y down grows by it. An
// angle of exactly 0 copies the point, so unrotated output stays bit-exact.
// The geometry library and the plotting server both turn points this way.
void KRotatePoint(double& ox, double& oy, double x, double y, double cx, double cy,
                  double angle);
