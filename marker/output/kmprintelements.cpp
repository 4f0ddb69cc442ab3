/*
 * Builds the plot elements of a marker for its print file. Each builder asks the list for a new
 * polyline of a line type and data value and fills it with points that are converted from marker
 * thousandths to millimetres and then passed through ApplyShrink. Outlines, polylines and segment
 * pairs are copied straight into polylines, and grain arrows gain barbs computed from the shaft's
 * angle. Texts become the server's stroke segments, each its own two-point polyline, and piece
 * labels compose several texts along the grain line and hand them to AddPrintText with the anchor
 * already enlarged. When the list gives no polyline, that element is dropped.
 */
#include "marker/output/kmprintelements.h"

#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/plot/kprinting.h"
#include "marker/model/geometry/kmcomline.h"
#include "marker/model/geometry/kmoutline.h"
#include "marker/model/geometry/kmpolyline.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/geometry/kmtext.h"
#include "marker/model/piece/kmmarkending.h"
#include "marker/model/settings/kputoutcontrol.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

// Barb length in millimetres, since the points it is added to are already in mm, and the 30 degree
// angle between barb and shaft.
constexpr double kBarbLength = 10;
constexpr double kBarbAngle = M_PI / 6;
// Switch index of the piece's count; the label clears it in its own copy of the switches when an
// explicit copies count is given.
constexpr int kCopyCountSwitch = 5;

struct Point {
    double x;
    double y;
};

// Vertex i in millimetres, enlarged by the shrink.
template <class Line>
Point At(const Line& line, int i, double ox, double oy, double fx, double fy) {
    // The 0.001 turns thousandths into millimetres before the shrink acts, so (ox, oy) must be in
    // mm: x = 25000 becomes 25 mm.
    Point p{line.x[i] * 0.001, line.y[i] * 0.001};
    ApplyShrink(p.x, p.y, ox, oy, fx, fy);
    return p;
}

template <class Line>
void AddVertices(KMPrintElements& list, const Line& line, double ox, double oy, double fx,
                 double fy, long lineType, long data) {
    IIPolyline* polyline = list.Add(lineType, data);
    if (!polyline) return;
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const Point p = At(line, i, ox, oy, fx, fy);
        polyline->Add(p.x, p.y);
    }
}

// The point kBarbLength mm from at, along angle minus kBarbAngle, with the sine taken off y.
// Callers pass the angle from the tip toward the other end, so the barb leans back along the
// shaft.
Point Barb(const Point& at, double angle) {
    return {at.x + kBarbLength * std::cos(angle - kBarbAngle),
            at.y - kBarbLength * std::sin(angle - kBarbAngle)};
}

}  // namespace

void AddPrintLine(KMPrintElements& list, double x1, double y1, double x2, double y2,
                  long lineType, long data) {
    if (IIPolyline* polyline = list.Add(lineType, data)) {
        polyline->Add(x1, y1);
        polyline->Add(x2, y2);
    }
}

void AddPrintOutline(KMPrintElements& list, const KMOutline& outline, double ox, double oy,
                     double fx, double fy, long lineType, long data) {
    AddVertices(list, outline, ox, oy, fx, fy, lineType, data);
}

void AddPrintPolyline(KMPrintElements& list, const KMPolyline& line, double ox, double oy,
                      double fx, double fy, long lineType, long data) {
    AddVertices(list, line, ox, oy, fx, fy, lineType, data);
}

void AddPrintSegments(KMPrintElements& list, const KMComline& line, double ox, double oy,
                      double fx, double fy, long lineType, long data) {
    // The test i + 1 < count stops before an odd last vertex: 5 vertices give the segments 0-1 and
    // 2-3.
    for (int i = 0; i + 1 < line.GetPointCount(); i += 2) {
        const Point a = At(line, i, ox, oy, fx, fy);
        const Point b = At(line, i + 1, ox, oy, fx, fy);
        AddPrintLine(list, a.x, a.y, b.x, b.y, lineType, data);
    }
}

void AddPrintGrainLine(KMPrintElements& list, const KMComline& grain, double ox, double oy,
                       double fx, double fy, long lineType, long data, bool direct) {
    // Returns before asking the list for a polyline, so a short grain line leaves no empty
    // element.
    if (grain.GetPointCount() < 2) return;
    const Point s = At(grain, 0, ox, oy, fx, fy);
    const Point e = At(grain, 1, ox, oy, fx, fy);
    IIPolyline* polyline = list.Add(lineType, data);
    if (!polyline) return;
    // When not direct, the polyline starts at a barb at S, built from the angle S to E, so one
    // stroke draws barb, S, E, barb.
    if (!direct) {
        const Point b = Barb(s, KMath::Angle(s.x, s.y, e.x, e.y));
        polyline->Add(b.x, b.y);
    }
    polyline->Add(s.x, s.y);
    polyline->Add(e.x, e.y);
    const Point b = Barb(e, KMath::Angle(e.x, e.y, s.x, s.y));
    polyline->Add(b.x, b.y);
}

void AddPrintText(KMPrintElements& list, const KMText& text, double ox, double oy, double fx,
                  double fy, long lineType, long data, long hdc, double cx, double cy) {
    // The centre is not multiplied by 0.001: the anchor is taken as millimetres, which is how
    // AddPrintPieceLabel sets it.
    double x = 0, y = 0;
    text.GetCenter(&x, &y);
    ApplyShrink(x, y, ox, oy, fx, fy);
    // Each stroke segment that ShapeTextStrokes reports becomes its own two-point polyline with
    // the same line type and data.
    ShapeTextStrokes(text.GetText(), hdc, x, y, cx, cy, KMath::Radian(text.GetAngle()),
                     [&](double x1, double y1, double x2, double y2) {
                         AddPrintLine(list, x1, y1, x2, y2, lineType, data);
                     });
}

void AddPrintPieceLabel(KMPrintElements& list, const KMMarkEnding& piece, double ox, double oy,
                        double fx, double fy, long lineType, long data,
                        const KPutOutControl& switches, long hdc, double size, int copies) {
    const KMComline& grain = piece.GetSiliuLine();
    if (grain.GetPointCount() < 2) return;
    std::string names, count, shrink;
    // A negative copies count, the default, takes the texts as the switches give them. Otherwise
    // the count switch is cleared on a copy and copies is appended: a count of "2" with copies 3
    // becomes "2 * 3", and an empty count becomes "3".
    if (copies < 0) {
        piece.GetLabelTexts(switches, names, count, shrink);
    } else {
        // The piece's own texts without its count, then the count shown.
        KPutOutControl withoutCount = switches;
        withoutCount.SetAt(kCopyCountSwitch, 0);
        piece.GetLabelTexts(withoutCount, names, count, shrink);
        if (switches.IsOn(kCopyCountSwitch)) {
            if (!count.empty()) count += " * ";
            count += std::to_string(copies);
        }
    }
    // No text at all means nothing is drawn.
    if (names.empty() && count.empty() && shrink.empty()) return;

    const Point s = At(grain, 0, ox, oy, fx, fy);
    const Point e = At(grain, 1, ox, oy, fx, fy);
    // Angles in (π/2, π] gain π and angles in (π, 3π/2) lose π, so 3π/4 becomes 7π/4 and 5π/4
    // becomes π/4. After the first change the second test no longer matches.
    double theta = KMath::Angle(s.x, s.y, e.x, e.y);
    if (theta > M_PI / 2 && theta <= M_PI) theta += M_PI;
    if (theta > M_PI && theta < 3 * M_PI / 2) theta -= M_PI;
    const Point mid{(s.x + e.x) / 2, (s.y + e.y) / 2};
    // Writes one line of text rotated to theta, centred r mm from the grain line's midpoint in
    // direction phi; an empty line is skipped.
    const auto write = [&](const std::string& line, double phi, double r) {
        if (line.empty()) return;
        KMText text;
        text.SetText(line);
        text.SetAngle(KMath::Angle(theta));
        text.SetCenter(mid.x + r * std::cos(phi), mid.y - r * std::sin(phi));
        // The anchor is already enlarged: the strokes stay as made.
        AddPrintText(list, text, 0, 0, 0, 0, lineType, data, hdc, size, size);
    };
    // Names sit 0.5·size on one side of the grain line and the count 1.5·size on the other. The
    // shrink text goes below the count at 3·size, or takes the count's place when the count is
    // empty; with size 10 that is 5, 15 and 30 (or 15) mm.
    write(names, theta + M_PI / 2, 0.5 * size);
    write(count, theta - M_PI / 2, 1.5 * size);
    write(shrink, theta - M_PI / 2, count.empty() ? 1.5 * size : 3 * size);
}
