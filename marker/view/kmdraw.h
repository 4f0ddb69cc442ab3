#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KDC;
class KFillBlender;
class KMText;
class KSurface;

// The small drawing steps of marker pieces, beds and the marker tools. Each
// draws one object whose points are in thousandths of a millimetre, placed
// by an offset in millimetres and enlarged about it by the fabric's
// expansion factors. On a drawing context the result is in world
// millimetres; on a plain surface the offset and factors already map
// millimetres to pixels (the caller folds its scale into the factors).
// Lines use the current pen's colour, one pixel wide, with the object's line
// type as pen style (solid when negative). An object without points draws
// nothing.
namespace kmdraw {

// Where an object's points land: X = x * 0.001 + ox, then enlarged about
// (ox, oy) by 1 + fx and 1 + fy where a factor is not 0.
struct Placement {
    double ox = 0;
    double oy = 0;
    double fx = 0;
    double fy = 0;

    void Map(int32_t x, int32_t y, double& outX, double& outY) const;
    // A point already in millimetres relative to the offset.
    void MapMm(double x, double y, double& outX, double& outY) const;
};

// The points and line type of any of the three marker line kinds.
struct Line {
    template <class T>
    Line(const T& line) : x(line.x), y(line.y), lineType(line.m_lineType) {}  // NOLINT
    const std::vector<int32_t>& x;
    const std::vector<int32_t>& y;
    int32_t lineType;
};

// The pen style a line type draws with.
int PenStyle(int32_t lineType);

// Points 0-1, 2-3, ... as separate lines.
void DrawSegmentPairs(KDC* dc, const Line& line, const Placement& at);
// The open polyline, with the smooth line drawing in the context's pixels.
void DrawSmoothPolyline(KDC* dc, const Line& line, const Placement& at);
// The closed polygon through the context.
void DrawPolygon(KDC* dc, const Line& line, const Placement& at);
// The closed polygon with the smooth line drawing in the context's pixels.
void DrawSmoothPolygon(KDC* dc, const Line& line, const Placement& at);
// A copy of the text moved by the offset, its centre enlarged.
void DrawText(KDC* dc, const KMText& text, const Placement& at);
// The line between the first two points with wings 10 mm long, 30 degrees
// off it: one at the second point when one-way, at both ends otherwise.
void DrawGrainArrow(KDC* dc, const Line& line, bool oneWay, const Placement& at);
void DrawSmoothGrainArrow(KDC* dc, const Line& line, bool oneWay, const Placement& at);
// The outline filled with the colour (at least 3 points): blended into the
// blender's copy when one holding a copy is given, else solid.
void FillOutline(KDC* dc, const Line& line, KColorRef color, const Placement& at,
                 KFillBlender* blender);

// The same on a plain surface, in its own units.
void DrawSegmentPairs(KSurface* dc, const Line& line, const Placement& at);
void DrawSmoothPolyline(KSurface* dc, const Line& line, const Placement& at);
void DrawSmoothPolygon(KSurface* dc, const Line& line, const Placement& at);
void DrawGrainArrow(KSurface* dc, const Line& line, bool oneWay, const Placement& at);
// Points truncated to whole pixels, winding rule, solid; never blended.
void FillOutline(KSurface* dc, const Line& line, KColorRef color, const Placement& at);
// The text's own font at two thirds of its size, weight 200, turned with
// the text, transparent, in the text's colour.
void DrawText(KSurface* dc, const KMText& text, const Placement& at);

// A pixel coordinate truncated toward zero, kept within what a surface can
// address (not a number: 0).
int ToPixel(double value);

// The direction a label is pushed off its grain line, by 45-degree sectors
// of the angle in degrees (a negative angle taken once more 360).
void DirectionOf(double degrees, double& u, double& v);

}  // namespace kmdraw
