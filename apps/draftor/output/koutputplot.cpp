/*
 * Turns a layout into plotter polylines in a KPlotObjects list and hands them over as a print
 * file. Each item's objects are copied, turned about the item's box centre and moved by its
 * position through a KPlotPlace, the same steps KOutputItem::Place takes. Each graded size an item
 * shows adds its outlines, notches and typed lines. Only the first size shown adds the grain, the
 * texts and the labels. Text height scales with grain length against the longest grain of all
 * items, and a frame closes the plot at the furthest x reached.
 */
#include "apps/draftor/output/koutputplot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "apps/draftor/output/koutputlabels.h"
#include "apps/draftor/output/koutputlayout.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

// The label angle's upright turn uses these rounded values, not M_PI: a grain
// exactly on a boundary must turn the way plots always have.
constexpr double kQuarterTurn = 1.57079632679;
constexpr double kHalfTurn = 3.14159265358;
constexpr double kThreeQuarterTurn = 4.71238898037;
// The exact quarter turn, used only to offset label lines to either side of the grain.
constexpr double kRightAngle = 1.5707963267948966;

template <class T>
T Placed(const T& object, const KPlotPlace& place) {
    // Only the copy is turned and moved; the piece's own geometry stays as it is.
    T copy(object);
    copy.Rotate(place.centerX, place.centerY, place.angle);
    copy.Move(place.dx, place.dy);
    return copy;
}

void BarbEnd(double ax, double ay, double angle, double& x, double& y) {
    x = ax + kPlotBarbLength * std::cos(angle);
    // y is subtracted, the same convention the label offsets use, so a barb at angle 0 stays on
    // the axis and positive angles bend toward smaller y.
    y = ay - kPlotBarbLength * std::sin(angle);
}

long NotNegative(long value) {
    // A negative line or cut type such as -1 is sent to the plotter as 0.
    return value < 0 ? 0 : value;
}

}  // namespace

double KPlotObjects::MaxX() const {
    // Starting at 0 keeps the result from going negative, so the frame never runs back past x 0.
    double maxX = 0;
    for (int p = 0; p < GetCount(); ++p) {
        IIPolyline* polyline = GetAt(p);
        int32_t count = 0;
        polyline->get_Count(&count);
        for (int32_t i = 0; i < count; ++i) {
            double x = 0, y = 0;
            polyline->GetAt(i, &x, &y);
            maxX = std::max(maxX, x);
        }
    }
    return maxX;
}

void PlotAddLine(KPlotObjects& list, double x1, double y1, double x2, double y2, long lineType,
                 long data) {
    // When the list gives back no polyline, the line is simply not added.
    if (IIPolyline* polyline = list.Add(lineType, data)) {
        polyline->Add(x1, y1);
        polyline->Add(x2, y2);
    }
}

namespace {
void AddPoints(KPlotObjects& list, const std::vector<double>& xs, const std::vector<double>& ys,
               bool closed, long lineType, long data) {
    const size_t n = std::min(xs.size(), ys.size());
    // A single point cannot make a line, so fewer than two points add nothing.
    if (n < 2) {
        return;
    }
    if (IIPolyline* polyline = list.Add(lineType, data)) {
        for (size_t i = 0; i < n; ++i) {
            polyline->Add(xs[i], ys[i]);
        }
        if (closed) {
            // Closing repeats the first point, so a triangle is sent as four points.
            polyline->Add(xs[0], ys[0]);
        }
    }
}
}  // namespace

void PlotAddPolyline(KPlotObjects& list, const KPolyline* line, const KPlotPlace& place,
                     long lineType, long data) {
    if (!line || line->m_x.size() < 2) {
        return;
    }
    const KPolyline placed = Placed(*line, place);
    AddPoints(list, placed.m_x, placed.m_y, false, lineType, data);
}

void PlotAddPolygon(KPlotObjects& list, const KPolygon* outline, const KPlotPlace& place,
                    long lineType, long data) {
    if (!outline || outline->m_x.size() < 2) {
        return;
    }
    const KPolygon placed = Placed(*outline, place);
    AddPoints(list, placed.m_x, placed.m_y, true, lineType, data);
}

void PlotAddComline(KPlotObjects& list, const KComline* line, const KPlotPlace& place,
                    long lineType, long data) {
    if (!line || line->m_x.size() < 2) {
        return;
    }
    const KComline placed = Placed(*line, place);
    const size_t n = std::min(placed.m_x.size(), placed.m_y.size());
    // Points pair up as separate segments: 5 points give two segments, and the fifth point is
    // unused.
    for (size_t i = 0; i + 1 < n; i += 2) {
        PlotAddLine(list, placed.m_x[i], placed.m_y[i], placed.m_x[i + 1], placed.m_y[i + 1],
                    lineType, data);
    }
}

void PlotAddGrainLine(KPlotObjects& list, const KComline* grain, const KPlotPlace& place,
                      long lineType, long data, bool oneWay) {
    if (!grain || grain->m_x.size() < 2 || grain->m_y.size() < 2) {
        return;
    }
    const KComline placed = Placed(*grain, place);
    const double x1 = placed.m_x[0], y1 = placed.m_y[0];
    const double x2 = placed.m_x[1], y2 = placed.m_y[1];
    std::vector<double> xs, ys;
    double bx = 0, by = 0;
    if (!oneWay) {
        // The start barb exists only for a two-way grain; a one-way grain sends three points,
        // barb-end-barb order is four for two-way.
        BarbEnd(x1, y1, KMath::Angle(x1, y1, x2, y2) - kPlotBarbAngle, bx, by);
        xs.push_back(bx);
        ys.push_back(by);
    }
    // Only the first two points of the grain line count, whatever follows them.
    xs.insert(xs.end(), {x1, x2});
    ys.insert(ys.end(), {y1, y2});
    // The end barb is measured from the direction pointing back toward the start, so it folds back
    // along the line.
    BarbEnd(x2, y2, KMath::Angle(x2, y2, x1, y1) - kPlotBarbAngle, bx, by);
    xs.push_back(bx);
    ys.push_back(by);
    AddPoints(list, xs, ys, false, lineType, data);
}

void PlotAddText(KPlotObjects& list, const KText* text, const KPlotPlace& place, long lineType,
                 long data, long hdc, double charWidth, double charHeight) {
    if (!text) {
        return;
    }
    // The text angle is kept in KMath::Angle's unit, so the placement turn is converted before it
    // is added and the sum is converted back with KMath::Radian for shaping.
    const double angle = text->GetAngle() + KMath::Angle(place.angle);
    double x = 0, y = 0;
    text->GetCenter(&x, &y);
    // Only the text's centre is turned and moved; the strokes are then shaped around the placed
    // centre.
    KMath::Rotate(x, y, x, y, place.centerX, place.centerY, place.angle);
    x += place.dx;
    y += place.dy;
    ShapeTextStrokes(text->GetText(), hdc, x, y, charWidth, charHeight, KMath::Radian(angle),
                     [&](double x1, double y1, double x2, double y2) {
                         // Each shaped stroke becomes its own two-point line with the given line
                         // type and data.
                         PlotAddLine(list, x1, y1, x2, y2, lineType, data);
                     });
}

double PlotLabelAngle(double grainAngle) {
    // Angles strictly between a quarter and a three-quarter turn flip by half a turn: 2.0 becomes
    // about 5.14 and 4.0 about 0.86, while the boundaries themselves stay as they are.
    if (grainAngle > kQuarterTurn && grainAngle <= kHalfTurn) {
        return grainAngle + kHalfTurn;
    }
    if (grainAngle > kHalfTurn && grainAngle < kThreeQuarterTurn) {
        return grainAngle - kHalfTurn;
    }
    return grainAngle;
}

void PlotAddLabels(KPlotObjects& list, const KComline* grain, const KPlotPlace& place, long hdc,
                   double size, const std::string& layerName, const std::string& groupName,
                   const std::string& pieceName, const std::string& sizeName, long count,
                   double warp, double weft) {
    if (!grain || grain->m_x.size() < 2 || grain->m_y.size() < 2) {
        return;
    }
    const std::string names = KOutputLabels::NamesLine(layerName, groupName, sizeName);
    // With piece name "Front" and count 2 this gives "Front * 2"; with no name it is just "2".
    std::string counted = pieceName;
    if (!counted.empty()) {
        counted += " * ";
    }
    counted += std::to_string(count);
    const std::string shrink = KOutputLabels::ShrinkLine(warp, weft);

    // The grain is read unplaced; PlotAddText applies the placement to each label's centre.
    const double x1 = grain->m_x[0], y1 = grain->m_y[0];
    const double x2 = grain->m_x[1], y2 = grain->m_y[1];
    const double g = PlotLabelAngle(KMath::Angle(x1, y1, x2, y2));
    // u points a right angle one way from the grain and w the other way, so the names sit on the
    // opposite side from the count and shrink lines.
    const double ux = std::cos(g + kRightAngle), uy = -std::sin(g + kRightAngle);
    const double wx = std::cos(g - kRightAngle), wy = -std::sin(g - kRightAngle);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const auto write = [&](const std::string& line, double ox, double oy) {
        if (line.empty()) {
            return;
        }
        KText text;
        text.SetText(line);
        text.SetCenter(mx + ox, my + oy);
        text.SetAngle(KMath::Angle(g));
        PlotAddText(list, &text, place, 0, 0, hdc, size, size);
    };
    // The names line is half a text height from the grain middle, the count line one and a half
    // heights on the other side, and the shrink line one height beyond that.
    write(names, 0.5 * size * ux, 0.5 * size * uy);
    write(counted, 1.5 * size * wx, 1.5 * size * wy);
    // counted always ends in the count's digits, so the shrink line takes the 2.5 step here.
    const double shrinkStep = counted.empty() ? 1.5 : 2.5;
    write(shrink, shrinkStep * size * wx, shrinkStep * size * wy);
}

double PlotTextSize(double grainLength, double longestGrain, long size, long minSize, long fixed) {
    if (fixed) {
        // Fixed mode ignores grain length and the minimum.
        return static_cast<double>(size);
    }
    // Every grain of length 0: the full size.
    const double ratio = longestGrain > 0 ? grainLength / longestGrain : 1.0;
    double scaled = ratio * static_cast<double>(size);
    if (scaled <= static_cast<double>(minSize)) {
        // Grain 300 against a longest of 600 at size 40 gives 20; grain 150 gives 10, which is
        // raised to a minimum of 15.
        scaled = static_cast<double>(minSize);
    }
    return scaled;
}

namespace {

double GrainLength(const KPattern& piece) {
    // The length comes from the piece's own grain line, not from a graded size.
    const tagKLINE& line = piece.GetSiLiuLineInfo().GetLine();
    return KMath::Distance(line.x1, line.y1, line.x2, line.y2);
}

// A piece without a coarse outline: its own clean outline, texts, marks and
// mark lines; no grain and no labels.
void AddPlainPiece(KPlotObjects& list, const KPattern& piece, const KPlotPlace& place, long hdc,
                   double textSize) {
    // This path adds no grain, labels, size filter or cut data.
    PlotAddPolygon(list, piece.GetCleanOutline(), place, 0, 0);
    for (int i = 0; i < piece.GetTextCount(); ++i) {
        PlotAddText(list, piece.GetAtText(i), place, 0, 0, hdc, textSize, textSize);
    }
    const KPatternData& data = piece.GetPatternData();
    KComline strokes;
    for (int i = 0; i < data.GetInnerFlagDataCount(); ++i) {
        // The same strokes object is reused for every mark.
        data.GetAtInnerFlagData(i)->CreateComline(strokes);
        PlotAddComline(list, &strokes, place, 0, 0);
    }
    for (int i = 0; i < data.GetOuterFlagDataCount(); ++i) {
        data.GetAtOuterFlagData(i)->CreateComline(strokes);
        PlotAddComline(list, &strokes, place, 0, 0);
    }
    for (int i = 0; i < data.GetFlagLineDataCount(); ++i) {
        KPolyline line;
        data.GetAtFlagLineData(i)->CreatePolyline(line);
        PlotAddPolyline(list, &line, place, 0, 0);
    }
}

void AddOwnTypedLines(KPlotObjects& list, int count, KPolyline* (KMarkEnding::*at)(int) const,
                      const KMarkEnding& size, const KPlotPlace& place) {
    for (int i = 0; i < count; ++i) {
        // The member pointer picks the family of lines, so one loop serves flag, fill, zhikou and
        // net lines.
        const KPolyline* line = (size.*at)(i);
        // Each line keeps its own line type, clamped at 0, and carries no data.
        PlotAddPolyline(list, line, place, NotNegative(line->GetLineType()), 0);
    }
}

}  // namespace

IIPrintFile* CreatePrintFile(KOutputLayout& layout, long hdc, long width, long length,
                             long textSize, long minTextSize, long fixed) {
    (void)length;  // the frame follows the used length, not the layout's
    KPlotObjects list;
    // The first frame line runs across the full width at x 0, before any piece is added.
    PlotAddLine(list, 0, 0, 0, static_cast<double>(width), 0, 0);

    double longest = 0;
    for (int i = 0; i < layout.GetItemCount(); ++i) {
        // A first pass finds the longest grain so that every item's text scales against the same
        // reference.
        longest = std::max(longest, GrainLength(*layout.GetAtItem(i)->GetPattern()));
    }
    for (int i = 0; i < layout.GetItemCount(); ++i) {
        const KOutputItem& item = *layout.GetAtItem(i);
        KPattern& piece = *item.GetPattern();
        KPlotPlace place;
        // These are the same centre, angle and position the item uses for its placed outline, so
        // the plot matches what was arranged.
        item.GetCenter(place.centerX, place.centerY);
        place.angle = item.GetAngle();
        place.dx = item.GetPosition().x;
        place.dy = item.GetPosition().y;
        const double size = PlotTextSize(GrainLength(piece), longest, textSize, minTextSize, fixed);
        // A piece without a coarse outline skips the graded sizes altogether.
        if (!piece.GetCoarseOutline()) {
            AddPlainPiece(list, piece, place, hdc, size);
            continue;
        }
        const bool single = !item.GetSizeName().empty();
        bool first = true;
        const KMarkData& grading = piece.GetMarkData();
        for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
            KMarkEnding& graded = *grading.GetAtMarkEnding(k);
            if (!layout.ShowsSize(item, graded.GetSizeName())) {
                continue;
            }
            // The coarse outline carries kPlotCutData only for a single-size item; an overlay
            // item's stacked outlines carry 0.
            PlotAddPolygon(list, &graded.GetCoarseOutline(), place, 0, single ? kPlotCutData : 0);
            if (layout.GetShowClean()) {
                PlotAddPolygon(list, &graded.GetCleanOutline(), place, 0, 0);
            }
            for (int m = 0; m < graded.GetInnerFlagCount(); ++m) {
                PlotAddComline(list, graded.GetAtInnerFlag(m), place, 0, 0);
            }
            for (int m = 0; m < graded.GetOuterFlagCount(); ++m) {
                const KComline* notch = graded.GetAtOuterFlag(m);
                // Notches carry their own line type and cut type, both clamped at 0.
                PlotAddComline(list, notch, place, NotNegative(notch->GetLineType()),
                               NotNegative(notch->GetCutType()));
            }
            AddOwnTypedLines(list, graded.GetFlagLineCount(), &KMarkEnding::GetAtFlagLine, graded, place);
            AddOwnTypedLines(list, graded.GetFillLineCount(), &KMarkEnding::GetAtFillLine, graded, place);
            AddOwnTypedLines(list, graded.GetZhikouLineCount(), &KMarkEnding::GetAtZhikouLine, graded,
                             place);
            AddOwnTypedLines(list, graded.GetNetLineCount(), &KMarkEnding::GetAtNetLine, graded, place);
            // Later sizes stop here, so grain, texts and labels are drawn once per item and not
            // once per stacked size.
            if (!first) {
                continue;
            }
            first = false;
            PlotAddGrainLine(list, &graded.GetSiliuLine(), place, 0, 0, graded.GetDirect());
            for (int m = 0; m < graded.GetTextCount(); ++m) {
                PlotAddText(list, graded.GetAtText(m), place, 0, 0, hdc, size, size);
            }
            double warp = 0, weft = 0;
            graded.GetShrink(warp, weft);
            // The labels take the layer name from the item but the group, name, size and count
            // from the graded size.
            PlotAddLabels(list, &graded.GetSiliuLine(), place, hdc, size, item.GetLayerName(),
                          graded.GetGroupName(), graded.GetName(), graded.GetSizeName(),
                          graded.GetDouble(), warp, weft);
        }
    }

    // Measured after every piece is added, so the frame's right edge reaches the furthest point
    // plotted.
    const double maxX = list.MaxX();
    const double w = static_cast<double>(width);
    PlotAddLine(list, 0, 0, maxX, 0, 0, 0);
    PlotAddLine(list, 0, w, maxX, w, 0, 0);
    PlotAddLine(list, maxX, 0, maxX, w, 0, 0);
    // The top and bottom edges lie at y 0 and y width, and the right edge joins them at maxX.
    return list.TakeIntoPrintFile();
}
