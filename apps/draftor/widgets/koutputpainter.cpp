/*
 * Draws the layout window's picture: a white fill, then the fabric rectangle from the world origin
 * to the layout's length and width, clamped to the client area and framed, then every layout item,
 * then the zoom drag frame. Each item is drawn by an ItemPainter, which rotates the piece's points
 * about the item's center by its angle, shifts them by its position and maps them through the
 * core's world-to-screen transform. Pieces without a coarse outline draw their clean outline and
 * flag strokes built from the pattern data. Graded pieces draw the parts of every size the layout
 * shows, and add the grain arrow and label lines for the first shown size only. A piece-to-group
 * map, built from the document's top layer, supplies the shrink values for the labels.
 */
#include "apps/draftor/widgets/koutputpainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/draftor/output/koutputlabels.h"
#include "apps/draftor/output/koutputlayout.h"
#include "apps/draftor/output/koutputplot.h"
#include "apps/draftor/output/koutputwndcore.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/surface/ksurface.h"
#include "platform/text/kcodepage.h"

namespace {

// Used for every selected item and for lines of cut type 2.
constexpr KColorRef kRed = KRgb(255, 0, 0);
// Pi over two radians, added to the grain angle in Labels to get the direction across the grain.
constexpr double kRightAngle = 1.5707963267948966;
// Label lines are 12 pixels apart whatever the zoom.
constexpr double kLabelSpacingPixels = 12;

// Open joins consecutive points, Closed also joins the last point back to the first, and Pairs
// draws separate segments 0-1, 2-3 and so on, so an odd last point is never drawn.
enum class Joint { Open, Closed, Pairs };

// Draws the parts of one layout item. Points and Text apply the item's placement, and each of them
// restores the pen, font, colour and background mode it changed before returning.
class ItemPainter {
public:
    // The placement is copied once here, so it reflects the item as it was when the painter was
    // made.
    ItemPainter(KSurface& surface, const KOutputWndCore& core, const KOutputItem& item, bool selected)
        : m_surface(surface), m_core(core), m_selected(selected) {
        item.GetCenter(m_place.centerX, m_place.centerY);
        m_place.angle = item.GetAngle();
        m_place.dx = item.GetPosition().x;
        m_place.dy = item.GetPosition().y;
    }

    // Uses the shorter of the two coordinate arrays, so extra entries in the longer one are
    // ignored.
    void Points(const std::vector<double>& xs, const std::vector<double>& ys, Joint joint,
                int lineType, int cutType) {
        const size_t n = std::min(xs.size(), ys.size());
        if (n < 2) {
            return;
        }
        KPen pen;
        // Selection forces a solid pen; otherwise the line type is the pen style, with negative
        // values drawn as style 0.
        pen.style = m_selected ? KPen::kSolid : std::max(lineType, 0);
        pen.width = 1;
        pen.color = m_selected || cutType == 2 ? kRed : kColorBlack;
        // The previous pen is kept and selected back at the end, so the caller's surface state is
        // unchanged.
        const KPen previous = m_surface.SelectObject(pen);
        std::vector<double> sx(n), sy(n);
        for (size_t i = 0; i < n; ++i) {
            double x = xs[i], y = ys[i];
            // Rotates in the piece's own coordinates, about the item's center, before the position
            // offset is added; the offset moves the rotated piece to its place on the fabric.
            KMath::Rotate(x, y, x, y, m_place.centerX, m_place.centerY, m_place.angle);
            m_core.WorldToScreen(x + m_place.dx, y + m_place.dy, sx[i], sy[i]);
        }
        const auto segment = [&](size_t a, size_t b) { Segment(sx[a], sy[a], sx[b], sy[b]); };
        if (joint == Joint::Pairs) {
            // With n = 5 this draws 0-1 and 2-3, and point 4 is left out.
            for (size_t i = 0; i + 1 < n; i += 2) {
                segment(i, i + 1);
            }
        } else {
            for (size_t i = 0; i + 1 < n; ++i) {
                segment(i, i + 1);
            }
            if (joint == Joint::Closed) {
                segment(n - 1, 0);
            }
        }
        m_surface.SelectObject(previous);
    }

    // Each shape type picks its joint: polygons are closed, polylines are open and compound lines
    // are drawn as separate pairs.
    void Object(const KPolygon& outline) {
        Points(outline.m_x, outline.m_y, Joint::Closed, outline.GetLineType(), outline.GetCutType());
    }
    void Object(const KPolyline& line) {
        Points(line.m_x, line.m_y, Joint::Open, line.GetLineType(), line.GetCutType());
    }
    void Object(const KComline& line) {
        Points(line.m_x, line.m_y, Joint::Pairs, line.GetLineType(), line.GetCutType());
    }

    void Text(const KText& text) {
        if (text.GetText().empty()) {
            return;
        }
        // The text's own angle plus the item's angle; the sum becomes the font escapement times
        // ten (30 gives 300) and is converted back by KMath::Radian for placing the string.
        const double angle = text.GetAngle() + KMath::Angle(m_place.angle);
        double x = 0, y = 0;
        text.GetCenter(&x, &y);
        KMath::Rotate(x, y, x, y, m_place.centerX, m_place.centerY, m_place.angle);
        double sx = 0, sy = 0;
        m_core.WorldToScreen(x + m_place.dx, y + m_place.dy, sx, sy);
        // Only the anchor point is tested, so a text whose center lies outside the client area is
        // skipped whole, even if part of it would show.
        if (sx < 0 || sy < 0 || sx >= m_core.GetClientWidth() || sy >= m_core.GetClientHeight()) {
            return;
        }
        const KLogFont& stored = *text.GetFont();
        KFont font;
        // The stored face name is a fixed-size buffer, so strnlen stops at the buffer's end when
        // it has no terminator; the name is converted from GBK to UTF-8 for the font family.
        KCodePage::GbkToUtf8(std::string(stored.faceName.data(),
                                         strnlen(stored.faceName.data(), stored.faceName.size())),
                             font.family);
        // A zero height keeps the KFont default height, and a zero weight becomes normal weight.
        font.height = stored.height != 0 ? stored.height : font.height;
        font.weight = stored.weight != 0 ? stored.weight : KFont::kNormal;
        font.italic = stored.italic != 0;
        font.underline = stored.underline != 0;
        font.escapement = static_cast<int>(angle * 10);
        const KFont previousFont = m_surface.SelectObject(font);
        const KColorRef previousColor =
            m_surface.SetTextColor(m_selected ? kRed : static_cast<KColorRef>(text.GetTxtColor()));
        // A transparent background keeps the text from hiding the lines beneath it.
        const int previousMode = m_surface.SetBkMode(KSurface::kTransparent);
        const KDeviceSize extent = m_surface.GetTextExtent(text.GetText());
        double ox = 0, oy = 0;
        // Takes the top-left corner of the unrotated text box centred on (sx, sy) and rotates it
        // about that point, so the rotated string stays centred on its anchor; extent 40x12 at
        // (100, 50) gives corner (80, 44) at angle 0.
        KMath::Rotate(ox, oy, sx - extent.cx / 2, sy - extent.cy / 2, sx, sy, KMath::Radian(angle));
        m_surface.TextOut(static_cast<int>(ox), static_cast<int>(oy), text.GetText());
        // Restores the surface in reverse order of the changes.
        m_surface.SetBkMode(previousMode);
        m_surface.SetTextColor(previousColor);
        m_surface.SelectObject(previousFont);
    }

    // The grain arrow of the two first points, like a compound line.
    void Grain(const KComline& grain, bool oneWay) {
        if (grain.m_x.size() < 2 || grain.m_y.size() < 2) {
            return;
        }
        const double x1 = grain.m_x[0], y1 = grain.m_y[0], x2 = grain.m_x[1], y2 = grain.m_y[1];
        // Appends a point kPlotBarbLength from (ax, ay) at the given angle; the y term is
        // subtracted, matching the sign used for the label normal.
        const auto barb = [](double ax, double ay, double angle, std::vector<double>& xs,
                             std::vector<double>& ys) {
            xs.push_back(ax + kPlotBarbLength * std::cos(angle));
            ys.push_back(ay - kPlotBarbLength * std::sin(angle));
        };
        std::vector<double> xs, ys;
        if (!oneWay) {
            barb(x1, y1, KMath::Angle(x1, y1, x2, y2) - kPlotBarbAngle, xs, ys);
            xs.push_back(x1);
            ys.push_back(y1);
        }
        // x2 is pushed twice: once to end the shaft pair and once to start the end-barb pair.
        xs.insert(xs.end(), {x1, x2, x2});
        ys.insert(ys.end(), {y1, y2, y2});
        barb(x2, y2, KMath::Angle(x2, y2, x1, y1) - kPlotBarbAngle, xs, ys);
        Points(xs, ys, Joint::Pairs, 0, 0);
    }

    // The three label lines, 12 pixels apart, along the grain line.
    void Labels(const KComline& grain, const std::string& names, const std::string& counted,
                const std::string& shrink) {
        if (grain.m_x.size() < 2 || grain.m_y.size() < 2) {
            return;
        }
        // Spacing in world units: scale 0.5 gives 24 and scale 5 gives trunc(2.4) = 2; above 12 it
        // truncates to 0 and all three lines sit on the midpoint.
        const double s = std::trunc(kLabelSpacingPixels / m_core.GetScale());
        const double x1 = grain.m_x[0], y1 = grain.m_y[0], x2 = grain.m_x[1], y2 = grain.m_y[1];
        const double theta = KMath::Angle(x1, y1, x2, y2);
        const double nx = std::cos(theta + kRightAngle), ny = -std::sin(theta + kRightAngle);
        const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        // Each line is a system-font KText at the grain's angle, offset step * s along the normal,
        // and it is drawn through Text, so it gets the item's placement and the off-screen test.
        const auto line = [&](const std::string& text, double step) {
            KText label;
            label.SetFont(KLogFont::SystemFont());
            label.SetText(text);
            label.SetCenter(mx + step * s * nx, my + step * s * ny);
            label.SetAngle(KMath::Angle(theta));
            Text(label);
        };
        // Names go on one side of the grain and the count on the other; the shrink line takes the
        // count's slot when the count text is empty, and goes one step further out otherwise.
        line(names, 1);
        line(counted, -1);
        line(shrink, counted.empty() ? -1 : -2);
    }

private:
    // Skips a segment only when both ends lie beyond the same edge of the client area; with w =
    // 200, (-5, y)-(-1, y) is skipped but (-5, y)-(10, y) is drawn.
    void Segment(double x1, double y1, double x2, double y2) {
        const double w = m_core.GetClientWidth(), h = m_core.GetClientHeight();
        if ((x1 < 0 && x2 < 0) || (x1 > w && x2 > w) || (y1 < 0 && y2 < 0) || (y1 > h && y2 > h)) {
            return;
        }
        m_surface.MoveTo(static_cast<int>(x1), static_cast<int>(y1));
        m_surface.LineTo(static_cast<int>(x2), static_cast<int>(y2));
    }

    KSurface& m_surface;
    const KOutputWndCore& m_core;
    bool m_selected;
    KPlotPlace m_place;
};

// For pieces without a coarse outline: the clean outline if there is one, then inner and outer
// flags as compound lines, then flag lines as polylines. One KComline is reused for every flag.
void PaintPlainPiece(ItemPainter& painter, const KPattern& piece) {
    if (const KPolygon* clean = piece.GetCleanOutline()) {
        painter.Object(*clean);
    }
    const KPatternData& data = piece.GetPatternData();
    KComline strokes;
    for (int i = 0; i < data.GetInnerFlagDataCount(); ++i) {
        data.GetAtInnerFlagData(i)->CreateComline(strokes);
        painter.Object(strokes);
    }
    for (int i = 0; i < data.GetOuterFlagDataCount(); ++i) {
        data.GetAtOuterFlagData(i)->CreateComline(strokes);
        painter.Object(strokes);
    }
    for (int i = 0; i < data.GetFlagLineDataCount(); ++i) {
        KPolyline line;
        data.GetAtFlagLineData(i)->CreatePolyline(line);
        painter.Object(line);
    }
}

void PaintItem(KSurface& surface, const KOutputWndCore& core, const KOutputLayout& layout,
               const KOutputItem& item, const KPatternGroup* group) {
    // Selection is looked up by the item's address in the core.
    ItemPainter painter(surface, core, item, core.IsSelected(&item));
    const KPattern& piece = *item.GetPattern();
    if (!piece.GetCoarseOutline()) {
        PaintPlainPiece(painter, piece);
        return;
    }
    bool first = true;
    const KMarkData& grading = piece.GetMarkData();
    // Walks every graded size; the layout decides per item and size name whether that size is
    // shown.
    for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
        KMarkEnding& size = *grading.GetAtMarkEnding(k);
        if (!layout.ShowsSize(item, size.GetSizeName())) {
            continue;
        }
        // The clean outline depends on the layout setting, while the coarse outline is always
        // drawn.
        if (layout.GetShowClean()) {
            painter.Object(size.GetCleanOutline());
        }
        painter.Object(size.GetCoarseOutline());
        for (int i = 0; i < size.GetInnerFlagCount(); ++i) painter.Object(*size.GetAtInnerFlag(i));
        for (int i = 0; i < size.GetOuterFlagCount(); ++i) painter.Object(*size.GetAtOuterFlag(i));
        for (int i = 0; i < size.GetFlagLineCount(); ++i) painter.Object(*size.GetAtFlagLine(i));
        for (int i = 0; i < size.GetFillLineCount(); ++i) painter.Object(*size.GetAtFillLine(i));
        for (int i = 0; i < size.GetZhikouLineCount(); ++i) painter.Object(*size.GetAtZhikouLine(i));
        for (int i = 0; i < size.GetNetLineCount(); ++i) painter.Object(*size.GetAtNetLine(i));
        for (int i = 0; i < size.GetTextCount(); ++i) painter.Text(*size.GetAtText(i));
        // The grain arrow and labels come from the first shown size only; if no size is shown, the
        // item gets neither.
        if (!first) {
            continue;
        }
        first = false;
        painter.Grain(size.GetSiliuLine(), size.GetDirect());
        // Warp and weft stay 0 when the piece was found in no group of the top layer.
        double warp = 0, weft = 0;
        if (group) {
            group->GetShrink(warp, weft);
        }
        // The middle line is the piece name, a star and the pattern count, for example name
        // "Front" with count 2 gives "Front*2".
        painter.Labels(size.GetSiliuLine(),
                       KOutputLabels::NamesLine(item.GetLayerName(), item.GetGroupName(), item.GetSizeName()),
                       piece.GetName() + "*" + std::to_string(piece.GetPatternInfo().GetPatCount()),
                       KOutputLabels::ShrinkLine(warp, weft));
    }
}

}  // namespace

// The white fill comes first, so a core without a layout still shows a blank picture.
void KOutputPainter::Paint(KSurface& surface, const KOutputWndCore& core) {
    surface.Fill(kColorWhite);
    const KOutputLayout* layout = core.GetLayout();
    if (!layout) {
        return;
    }
    // Each corner of the fabric is clamped to the client area; an origin at screen (-30, 10) with
    // w = 400 gives left 0 and top 10.
    const int w = core.GetClientWidth(), h = core.GetClientHeight();
    double l = 0, t = 0, r = 0, b = 0;
    core.WorldToScreen(0, 0, l, t);
    core.WorldToScreen(layout->GetLength(), layout->GetWidth(), r, b);
    const KDeviceRect fabric{std::clamp(static_cast<int>(l), 0, w), std::clamp(static_cast<int>(t), 0, h),
                             std::clamp(static_cast<int>(r), 0, w), std::clamp(static_cast<int>(b), 0, h)};
    surface.FillRect(fabric, KBrush{KBrush::kSolid, KRgb(200, 192, 192), KBrush::kHorizontal});
    const KPen framePen{KPen::kSolid, 1, kColorBlack};
    const KPen previousPen = surface.SelectObject(framePen);
    // The frame is inset 1 pixel from the left and top and 2 from the right and bottom of the
    // clamped fabric rectangle.
    surface.MoveTo(fabric.left + 1, fabric.top + 1);
    surface.LineTo(fabric.right - 2, fabric.top + 1);
    surface.LineTo(fabric.right - 2, fabric.bottom - 2);
    surface.LineTo(fabric.left + 1, fabric.bottom - 2);
    surface.LineTo(fabric.left + 1, fabric.top + 1);
    surface.SelectObject(previousPen);

    // Each piece's group, found once.
    std::unordered_map<const KPattern*, const KPatternGroup*> groupOf;
    // Groups are walked from last to first, so a piece listed in several groups ends up mapped to
    // the one with the lowest index, since it is written last.
    if (const KLayer* top = KDocument::GetTopLayer()) {
        for (int g = top->GetPatternGroupCount() - 1; g >= 0; --g) {
            const KPatternGroup* group = top->GetAtPatternGroup(g);
            for (int i = 0; i < group->GetPatternCount(); ++i) {
                groupOf[group->GetAtPattern(i)] = group;
            }
        }
    }
    // Items are painted in layout order, so later items cover earlier ones where they overlap.
    for (int i = 0; i < layout->GetItemCount(); ++i) {
        const KOutputItem& item = *layout->GetAtItem(i);
        const auto found = groupOf.find(item.GetPattern());
        PaintItem(surface, core, *layout, item, found != groupOf.end() ? found->second : nullptr);
    }

    // The drag frame is drawn only in zoom mode while a drag is held; the pen and raster mode are
    // restored afterwards.
    if (core.GetMode() == KOutputWndCore::kZoomMode && core.HasDrag()) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        core.GetDrag(x1, y1, x2, y2);
        core.WorldToScreen(x1, y1, sx1, sy1);
        core.WorldToScreen(x2, y2, sx2, sy2);
        const KPen dotted{KPen::kDot, 1, kColorBlack};
        const KPen kept = surface.SelectObject(dotted);
        const int rop = surface.SetROP2(KSurface::kRopNotXorPen);
        surface.MoveTo(static_cast<int>(sx1), static_cast<int>(sy1));
        surface.LineTo(static_cast<int>(sx2), static_cast<int>(sy1));
        surface.LineTo(static_cast<int>(sx2), static_cast<int>(sy2));
        surface.LineTo(static_cast<int>(sx1), static_cast<int>(sy2));
        surface.LineTo(static_cast<int>(sx1), static_cast<int>(sy1));
        surface.SetROP2(rop);
        surface.SelectObject(kept);
    }
}
