#pragma once

#include <string>

#include "platform/surface/kdevicetypes.h"
#include "platform/ui/kscrollcode.h"

class KDLayer;
class KDPatternInfo;

// The piece pane's grid in pixels: cells of 72 by 72 behind a margin of 16,
// 16 apart across and 32 (plus a label line) down, each showing one piece of
// the layer at a scale common to all.
namespace CPatListLayout {

inline constexpr int kMargin = 16;
inline constexpr int kGapX = 16;
inline constexpr int kGapY = 32;
inline constexpr int kCell = 72;
// Scroll steps of a line and a page, and of the top and bottom codes.
inline constexpr int kLine = 72;
inline constexpr int kPage = 144;
inline constexpr int kEnd = 36;

// At least one column and one row.
int Columns(int clientWidth);
int Rows(int pieces, int columns);

// The scrollable extent beyond the client area; 0 below 9 pixels, and 0 and
// 0 without pieces.
struct Extent {
    int width = 0;
    int height = 0;
};
Extent ScrollExtent(int pieces, int clientWidth, int clientHeight);

// The upper left corner of the cell of the piece at the index.
KDevicePoint CellOrigin(int index, int columns, KDevicePoint scroll, int lineHeight);
bool IsCellVisible(KDevicePoint cell, KDeviceSize client, KDevicePoint scroll);
// The index of the first cell holding the point, -1 beside every cell.
int HitTest(KDevicePoint point, int pieces, int columns, KDevicePoint scroll, int lineHeight);

// The new position for a vertical scroll code (KScrollCode: the top and
// bottom codes step by kEnd, the thumb track goes to track, the other codes
// keep the position), clamped to 0..maximum.
int Scroll(int code, int position, int track, int maximum);

// Pixels a millimetre shared by every thumbnail: the largest width and
// height of the pieces' rectangles fill a cell; an extent of zero is left
// out, 1.0 when nothing is left.
double Scale(const KDLayer& layer);
// Where the outline point (x, y) of a piece with that rectangle shows in its
// cell, truncated to whole pixels.
KDevicePoint ThumbPoint(double x, double y, const double rect[4], KDevicePoint cell,
                        double scale);
// "name(count):" when the piece has a name, then the group (which may be
// empty).
std::string Label(const KDPatternInfo& info);

}  // namespace CPatListLayout
