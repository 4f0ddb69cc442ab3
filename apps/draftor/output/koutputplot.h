#pragma once

#include <string>
#include <vector>

#include "core/model/plot/kplotpolylines.h"
#include "core/model/plot/kprinting.h"

class KComline;
class KOutputLayout;
class KPolygon;
class KPolyline;
class KText;

// The plot objects of an output layout. World millimetres after the item's
// placement: a copy turned about the item centre, then moved. No scaling and
// no flip happen on this side.
struct KPlotPlace {
    double centerX = 0;
    double centerY = 0;
    double angle = 0;  // radians
    double dx = 0;
    double dy = 0;
};

// The polylines made so far for the layout's print file.
class KPlotObjects : public KPlotPolylines {
public:
    // The largest x of every point, starting from 0.
    double MaxX() const;
};

// Plot-data values the layout passes.
inline constexpr long kPlotCutData = 2;
// The grain-arrow barb: 10 mm at pi/6 to the line.
inline constexpr double kPlotBarbLength = 10;
inline constexpr double kPlotBarbAngle = 0.5235987755966667;

void PlotAddLine(KPlotObjects& list, double x1, double y1, double x2, double y2, long lineType,
                 long data);
// Nothing for a missing line or fewer than 2 points.
void PlotAddPolyline(KPlotObjects& list, const KPolyline* line, const KPlotPlace& place,
                     long lineType, long data);
// The n points and the first one again.
void PlotAddPolygon(KPlotObjects& list, const KPolygon* outline, const KPlotPlace& place,
                    long lineType, long data);
// One two-point polyline per pair 0-1, 2-3, ...; an odd last point dropped.
void PlotAddComline(KPlotObjects& list, const KComline* line, const KPlotPlace& place,
                    long lineType, long data);
// The grain arrow of the first two points: barbs at both ends, or one at the
// second end for a one-way grain.
void PlotAddGrainLine(KPlotObjects& list, const KComline* grain, const KPlotPlace& place,
                      long lineType, long data, bool oneWay);
// The text as the server's vector-font strokes, charWidth by charHeight mm.
void PlotAddText(KPlotObjects& list, const KText* text, const KPlotPlace& place, long lineType,
                 long data, long hdc, double charWidth, double charHeight);
// The three label lines along the grain line, turned upright and spaced by
// the text size.
void PlotAddLabels(KPlotObjects& list, const KComline* grain, const KPlotPlace& place, long hdc,
                   double size, const std::string& layerName, const std::string& groupName,
                   const std::string& pieceName, const std::string& sizeName, long count,
                   double warp, double weft);
// The upright label angle of a grain direction (radians).
double PlotLabelAngle(double grainAngle);
// The label text size of each item: fixed, or scaled by the item's grain
// length against the longest and never below the minimum.
double PlotTextSize(double grainLength, double longestGrain, long size, long minSize, long fixed);

// The whole layout as one print file: the fabric's start edge, every item,
// then the frame of the used length. Null when no polyline could be made.
IIPrintFile* CreatePrintFile(KOutputLayout& layout, long hdc, long width, long length, long textSize,
                             long minTextSize, long fixed);
