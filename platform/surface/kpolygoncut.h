#pragma once

#include <QPolygon>
#include <QPolygonF>
#include <QRegion>

#include <vector>

#include "platform/surface/kdevicetypes.h"

// A filled or clipping polygon made to cost what a surface holds. Qt builds a
// region scan line by scan line over the polygon's whole height, so a polygon
// reaching far beyond the surface (a deep zoom, a damaged file) would cost
// what its coordinates say, not what shows.
class KPolygonCut {
public:
    // How far beyond the surface, in pixels, a polygon is still taken whole.
    static constexpr int kMargin = 1024;

    // The polygon cut to the box by each side in turn (Sutherland-Hodgman),
    // in doubles. Every point of the box keeps its winding number, so both
    // fill rules fill inside the box exactly what the whole polygon fills.
    // The points as Qt's integer polygon, unchanged.
    static QPolygon ToQPolygon(const std::vector<KDevicePoint>& points);

    static QPolygonF CutToBox(const std::vector<KDevicePoint>& points, const KDeviceRect& box);

    // For a fill: the polygon as it is when it lies within a width x height
    // surface widened by kMargin, else cut to that box.
    static QPolygonF ForFill(const std::vector<KDevicePoint>& points, int width, int height);

    // For a clip: Qt's region of the polygon when it lies within reach. A
    // polygon beyond it is scanned over the surface's rows only, by Qt's own
    // rule (row y samples the edges at y, each span runs from ceil of its
    // left crossing to ceil of its right one), so the pixels on the surface
    // are those of the whole polygon's region.
    static QRegion ForRegion(const std::vector<KDevicePoint>& points, int width, int height,
                             Qt::FillRule rule);

private:
    static bool WithinReach(const std::vector<KDevicePoint>& points, const KDeviceRect& box);
    static KDeviceRect Reach(int width, int height);
    static QRegion ScanRows(const std::vector<KDevicePoint>& points, int width, int height,
                            Qt::FillRule rule);
};
