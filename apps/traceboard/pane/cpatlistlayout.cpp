/*
 * Pixel arithmetic for the piece pane's grid: how many columns fit, how far the grid scrolls,
 * where each cell sits and which cell a point hits, plus the shared thumbnail scale, where outline
 * points land in a cell and each piece's label. Columns feeds Rows, ScrollExtent and CellOrigin.
 * HitTest walks CellOrigin over every index, so the caller must pass the same column count, scroll
 * and line height it draws with. No state is kept between calls.
 */
#include "apps/traceboard/pane/cpatlistlayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpatterninfo.h"

namespace CPatListLayout {

namespace {
// Distance from one column's left edge to the next: 72 + 16 = 88 pixels.
constexpr int kStepX = kCell + kGapX;
// The row height the scroll extent counts with, whatever the font.
constexpr int kExtentRow = kCell + kGapY + 12;
// Extents under an eighth of a cell do not scroll.
constexpr int kMinExtent = kCell / 8;

// Pixels as whole numbers, kept within what an int holds.
int Pixel(double value) {
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    // NaN is the only value unequal to itself and becomes 0; infinities and other huge values
    // clamp to half the int range before the cast.
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}
}  // namespace

int Columns(int clientWidth) {
    // Adding half a gap lets a nearly fitting column count. With a 400 pixel client: (8 + 400 -
    // 16) / 88 = 4 columns, which take 368 pixels with margins; narrow or negative widths still
    // give 1.
    return std::max(1, (kGapX / 2 + clientWidth - kMargin) / kStepX);
}

int Rows(int pieces, int columns) {
    // Ceiling division, so a partly filled last row counts: 10 pieces in 4 columns give 13 / 4 = 3
    // rows. columns must be positive, as Columns guarantees.
    return std::max(1, (pieces + columns - 1) / columns);
}

Extent ScrollExtent(int pieces, int clientWidth, int clientHeight) {
    if (pieces <= 0) return {};
    const int columns = Columns(clientWidth);
    const int rows = Rows(pieces, columns);
    // Grid size minus the client. Example: 10 pieces in a 400 by 300 client give 4 columns and 3
    // rows, width 352 + 32 - 16 - 400 = -32 and height 116 * 3 + 36 + 32 - 300 = 116.
    Extent extent{kStepX * columns + 2 * kMargin - kGapX - clientWidth,
                  kExtentRow * rows + kEnd + 2 * kMargin - clientHeight};
    // This check also turns any negative extent into 0, so a grid smaller than the client does not
    // scroll.
    if (extent.width < kMinExtent) extent.width = 0;
    if (extent.height < kMinExtent) extent.height = 0;
    return extent;
}

KDevicePoint CellOrigin(int index, int columns, KDevicePoint scroll, int lineHeight) {
    // The row pitch here counts the real label line height, unlike the fixed kExtentRow used by
    // ScrollExtent.
    const int row = index / columns, column = index % columns;
    return {kMargin - scroll.x + column * kStepX,
            kMargin - scroll.y + row * (kCell + lineHeight + kGapY)};
}

bool IsCellVisible(KDevicePoint cell, KDeviceSize client, KDevicePoint scroll) {
    return cell.x + kCell >= 0 && cell.y + kCell >= 0 && cell.x <= client.cx + scroll.x &&
           cell.y <= client.cy + scroll.y;
}

int HitTest(KDevicePoint point, int pieces, int columns, KDevicePoint scroll, int lineHeight) {
    // Walks the cells in index order. Cells are separated by positive gaps, so at most one can
    // hold the point; the right and bottom edges belong to the gap.
    for (int i = 0; i < pieces; ++i) {
        const KDevicePoint cell = CellOrigin(i, columns, scroll, lineHeight);
        if (point.x >= cell.x && point.x < cell.x + kCell && point.y >= cell.y &&
            point.y < cell.y + kCell) {
            return i;
        }
    }
    return -1;
}

int Scroll(int code, int position, int track, int maximum) {
    using enum KScrollCode::Code;
    switch (code) {
    case kLineUp: position -= kLine; break;
    case kLineDown: position += kLine; break;
    case kPageUp: position -= kPage; break;
    case kPageDown: position += kPage; break;
    case kTop: position -= kEnd; break;
    case kBottom: position += kEnd; break;
    case kThumbTrack: position = track; break;
    default: break;
    }
    // A negative maximum clamps to 0. Example: position 50 with kLineUp gives -22, clamped to 0.
    // track is read only for kThumbTrack.
    return std::clamp(position, 0, std::max(0, maximum));
}

double Scale(const KDLayer& layer) {
    double width = 0, height = 0;
    // The width and height maxima are taken separately, so they may come from different pieces.
    for (int i = 0; i < layer.GetCount(); ++i) {
        double left = 0, top = 0, right = 0, bottom = 0;
        layer.GetAt(i)->Rect(left, top, right, bottom);
        width = std::max(width, right - left);
        height = std::max(height, bottom - top);
    }
    // A zero extent would make the scale infinite: it is left out.
    double scale = std::numeric_limits<double>::infinity();
    // Example: a widest piece of 144 and a tallest of 36 give min(72 / 144, 72 / 36) = 0.5, so the
    // widest piece fills a cell across. An empty layer or all-zero rectangles give 1.0.
    if (width > 0) scale = std::min(scale, kCell / width);
    if (height > 0) scale = std::min(scale, kCell / height);
    return std::isinf(scale) ? 1.0 : scale;
}

KDevicePoint ThumbPoint(double x, double y, const double rect[4], KDevicePoint cell,
                        double scale) {
    const double left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    // Centres the scaled rectangle in the cell, then adds the scaled distance from its left or top
    // edge. Example: scale 0.5, width 144 and x at left give cell.x + 36 - 36 = cell.x.
    return {Pixel(cell.x + kCell / 2 - scale * (right - left) / 2 + scale * (x - left)),
            Pixel(cell.y + kCell / 2 - scale * (bottom - top) / 2 + scale * (y - top))};
}

std::string Label(const KDPatternInfo& info) {
    std::string label;
    const std::string name = info.GetPatName();
    if (!name.empty()) {
        char count[16];
        // to_chars writes no terminator, so the text is taken from count up to the end pointer it
        // returns.
        const auto end = std::to_chars(count, count + sizeof count, info.GetPatCount()).ptr;
        label = name + "(" + std::string(count, end) + ")";
    }
    // The colon follows a name whether a group follows or not.
    if (!label.empty()) label += ":";
    return label + info.GetGroupName();
}

}  // namespace CPatListLayout
