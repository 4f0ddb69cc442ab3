#pragma once

#include <optional>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KSurface;

// Lines put on a surface one pixel at a time, coordinates in pixels held as
// doubles: plain one-pixel lines, smooth lines blended over two neighbouring
// pixels against a background colour, filled bands for wide polyline
// segments, and polylines moved sideways (offset outlines).
//
// A blend reference is the background colour to blend against; without one
// lines are drawn plain. Integer parts truncate toward zero, as the pixel
// positions of stored drawings were computed that way.

// Truncation toward zero into an int, for pixel positions: values are held
// within a range no surface reaches (NaN gives 0), so the conversion is
// always defined.
int PixelTrunc(double value);

// The part of the segment inside the box: its ends (ax, ay)-(bx, by) in the
// segment's own direction and their positions t0 <= t1 along it (0 at the
// first end, 1 at the second). Worked along the major axis, so a line whose
// ends lie far beyond the box keeps its pixels exact. False when no part is
// inside, for a point, or when a value is not a number.
bool ClipSegmentToBox(double x1, double y1, double x2, double y2, double left, double top,
                      double right, double bottom, double& ax, double& ay, double& bx, double& by,
                      double& t0, double& t1);

void DrawPixelLine(KSurface* dc, double x1, double y1, double x2, double y2, KColorRef color);
void DrawSmoothPixelLine(KSurface* dc, double x1, double y1, double x2, double y2, KColorRef color,
                         KColorRef background);
// DrawSmoothPixelLine when a reference is given, else DrawPixelLine; the
// width is not applied.
void DrawPixelSegment(KSurface* dc, double x1, double y1, double x2, double y2, int width,
                      KColorRef color, std::optional<KColorRef> reference);
// The pieces (xs[2k], ys[2k])-(xs[2k + 1], ys[2k + 1]) as DrawPixelSegment
// draws each.
void DrawPixelPieces(KSurface* dc, const std::vector<double>& xs, const std::vector<double>& ys,
                     KColorRef color, std::optional<KColorRef> reference);
// Fills the band whose long sides are P1-P2 and P3-P4, scan line by scan
// line between two of its edges (a scan line through a corner is filled to
// the band's other side, not only at the corner).
void FillBand(KSurface* dc, double x1, double y1, double x2, double y2, double x3, double y3,
              double x4, double y4, KColorRef color, std::optional<KColorRef> reference);
void DrawWidePolyline(KSurface* dc, const double* xs, const double* ys, int count, int width,
                      KColorRef color, std::optional<KColorRef> reference);
// The polyline moved sideways by the distance (positive along the left-hand
// normal of each segment as the geometry routines define it). Mitre points
// are not limited.
void OffsetPolyline(std::vector<double>& outX, std::vector<double>& outY, const double* xs,
                    const double* ys, int count, double distance);
// The same for a closed outline; the first and last output points are
// mitred together.
void OffsetPolygon(std::vector<double>& outX, std::vector<double>& outY, const double* xs,
                   const double* ys, int count, double distance);
