#pragma once

#include <QPolygon>
#include <QPolygonF>

#include <vector>

#include "platform/surface/kdevicetypes.h"

// A filled or clipping polygon cut to what a surface can show. Regions and
// fills are built scan line by scan line over the polygon's whole span, so a
// polygon reaching far beyond the surface (a deep zoom, a damaged file) is
// cut first and costs what the surface holds, not what its coordinates say.
class KPolygonCut {
public:
    // How far beyond the surface a cut polygon still reaches, in pixels. A
    // polygon within it is used whole, so what a view ordinarily shows is
    // exact; only one reaching farther is cut, far enough out that its new
    // edges along the box never touch a pixel of the surface.
    static constexpr int kMargin = 4096;

    // The polygon cut to the box by each side in turn (Sutherland-Hodgman).
    // Every point of the box keeps its winding number, so both fill rules fill
    // inside the box exactly what the whole polygon fills there.
    static QPolygonF CutToBox(const std::vector<KDevicePoint>& points, const KDeviceRect& box);

    // For a fill: the polygon as it is when it lies within a width x height
    // surface widened by kMargin, else cut to that box.
    static QPolygonF ForFill(const std::vector<KDevicePoint>& points, int width, int height);

    // For a clip region, which takes whole pixels: the same with the points
    // where edges were cut rounded, so such an edge may pass up to half a
    // pixel away from where it ran.
    static QPolygon ForRegion(const std::vector<KDevicePoint>& points, int width, int height);

private:
    static bool WithinReach(const std::vector<KDevicePoint>& points, const KDeviceRect& box);
    static KDeviceRect Reach(int width, int height);
};
