// The drawing of a marker piece and its picture.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/draw/kdc.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/values/knumbertext.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/piece/kmmarkending.h"
#include "marker/model/settings/kputoutcontrol.h"
#include "marker/view/kmdraw.h"
#include "platform/surface/ksurface.h"

namespace {

using enum KPutOutControl::Switch;

// How far the label texts sit off the grain line, in heights of "A".
constexpr double kNamesOffset = -0.6;
constexpr double kCountOffset = 0.6;
// The shrink text moves out to 1.5 heights only when a count is shown; without one it takes the
// count's 0.6 place.
constexpr double kShrinkBelowCount = 1.5;

std::string ShrinkNumber(double value) {
    // Six decimals, then trimmed by KString::TrimNumberString, so the percentages are not shown
    // with a fixed run of digits.
    std::string text = FormatFixed(value, 6);
    KString::TrimNumberString(text);
    return text;
}

// Where the label goes: the grain line's midpoint (mm, before the offset),
// the writing angle (degrees) and the direction the texts are pushed.
struct LabelPlace {
    double mx = 0, my = 0;
    double angle = 0;
    double u = 0, v = 0;
};

bool PlaceLabel(const KMComline& grain, LabelPlace& place) {
    // A grain line with fewer than two points gives no label place, and the label is then skipped.
    if (grain.GetPointCount() < 2) return false;
    // Only the first two points are used; the midpoint stays in millimetres before the offset,
    // which DrawText applies later with the enlargement.
    const double x0 = grain.x[0] * 0.001, y0 = grain.y[0] * 0.001;
    const double x1 = grain.x[1] * 0.001, y1 = grain.y[1] * 0.001;
    place.mx = (x0 + x1) / 2;
    place.my = (y0 + y1) / 2;
    const double degrees = KMath::Angle(KMath::Angle(x0, y0, x1, y1));
    // The push direction comes from the angle before any half-turn flip.
    kmdraw::DirectionOf(degrees, place.u, place.v);
    // Turned a half turn where it would read upside down.
    place.angle = degrees > 90 && degrees < 270 ? degrees - 180 : degrees;
    return true;
}

// The label's texts as marker texts about their places; h is the height of
// "A" and (u, v) the push already in the target's units.
template <class Target>
void DrawLabel(Target* dc, const KMMarkEnding& piece, const KPutOutControl& switches,
               const kmdraw::Placement& at, double h, const LabelPlace& place, double u,
               double v) {
    std::string names, count, shrink;
    piece.GetLabelTexts(switches, names, count, shrink);
    // Each non-empty text becomes a temporary KMText at the midpoint pushed offset times h along
    // (u, v); with h = 4 and (u, v) = (1, 0), names land 2.4 left of the midpoint and the count
    // 2.4 right.
    auto write = [&](const std::string& text, double offset) {
        if (text.empty()) return;
        KMText label;
        label.SetText(text);
        label.SetAngle(place.angle);
        label.SetCenter(place.mx + offset * h * u, place.my + offset * h * v);
        kmdraw::DrawText(dc, label, at);
    };
    write(names, kNamesOffset);
    write(count, kCountOffset);
    write(shrink, count.empty() ? kCountOffset : kShrinkBelowCount);
}

// The texts are built only to test them; each Draw calls this before DrawLabel builds them again.
bool HasLabel(const KMMarkEnding& piece, const KPutOutControl& switches) {
    std::string names, count, shrink;
    piece.GetLabelTexts(switches, names, count, shrink);
    return !names.empty() || !count.empty() || !shrink.empty();
}

// Steps 2 to 6 of the drawing, the same on both targets but for the
// outlines (the context draws its own polygons, a surface smooth ones).
template <class Target, class Outline>
void DrawLines(Target* dc, const KMMarkEnding& piece, const KPutOutControl& switches,
               const kmdraw::Placement& at, Outline outline) {
    // Outlines come first and texts last, so later items paint over earlier ones where they cross.
    if (switches.IsOn(kOuterOutline)) outline(dc, piece.GetOuterOutline(), at);
    if (switches.IsOn(kCleanOutline)) outline(dc, piece.GetCleanOutline(), at);
    if (switches.IsOn(kGrainLine)) {
        kmdraw::DrawGrainArrow(dc, piece.GetSiliuLine(), piece.GetDirect(), at);
    }
    if (switches.IsOn(kFlags)) {
        for (int i = 0; i < piece.GetInnerFlagCount(); ++i) {
            kmdraw::DrawSegmentPairs(dc, *piece.GetAtInnerFlag(i), at);
        }
        for (int i = 0; i < piece.GetOuterFlagCount(); ++i) {
            kmdraw::DrawSegmentPairs(dc, *piece.GetAtOuterFlag(i), at);
        }
    }
    // Each row pairs a switch with the piece's count and item getters, so all four polyline kinds
    // share one smooth-drawing loop, in table order.
    struct Lines {
        int on;
        int (KMMarkEnding::*count)() const;
        KMPolyline* (KMMarkEnding::*at)(int) const;
    };
    static constexpr Lines kLines[] = {
        {kFlagLines, &KMMarkEnding::GetFlagLineCount, &KMMarkEnding::GetAtFlagLine},
        {kFillLines, &KMMarkEnding::GetFillLineCount, &KMMarkEnding::GetAtFillLine},
        {kZhikouLines, &KMMarkEnding::GetZhikouLineCount, &KMMarkEnding::GetAtZhikouLine},
        {kNetLines, &KMMarkEnding::GetNetLineCount, &KMMarkEnding::GetAtNetLine},
    };
    for (const Lines& lines : kLines) {
        if (!switches.IsOn(lines.on)) continue;
        for (int i = 0; i < (piece.*lines.count)(); ++i) {
            kmdraw::DrawSmoothPolyline(dc, *(piece.*lines.at)(i), at);
        }
    }
    if (switches.IsOn(kTexts)) {
        for (int i = 0; i < piece.GetTextCount(); ++i) {
            kmdraw::DrawText(dc, *piece.GetAtText(i), at);
        }
    }
}

}  // namespace

void KMMarkEnding::GetLabelTexts(const KPutOutControl& switches, std::string& names,
                                 std::string& count, std::string& shrink) const {
    // Each output is cleared first, so earlier contents of the caller's strings never reach a
    // label.
    names.clear();
    auto addName = [&](const std::string& item) {
        // The separator is added only once names holds something, so an empty style name leaves no
        // leading gap.
        if (!names.empty()) names += "  ";
        names += item;
    };
    if (switches.IsOn(kStyleName)) addName(m_styleName);
    if (switches.IsOn(kGroupName)) addName(m_groupName);
    if (switches.IsOn(kSizeName)) {
        // The suit number is attached to the size only when both switches are on, as size, colon,
        // number, for example M:3.
        addName(switches.IsOn(kSuitNumber) ? m_sizeName + ":" + std::to_string(m_suitNumber)
                                           : m_sizeName);
    }
    count.clear();
    if (switches.IsOn(kPieceName)) count = m_name;
    if (switches.IsOn(kCopyCount)) {
        if (!count.empty()) count += " * ";
        // The copy count is left plus right; with piece name Front and one of each, the count text
        // is Front * 2.
        count += std::to_string(m_left + m_right);
    }
    shrink.clear();
    // A shrink text is made only when at least one factor is non-zero; both values are then shown,
    // each followed by a percent sign.
    if (switches.IsOn(kShrink) && (m_shrinkX != 0 || m_shrinkY != 0)) {
        shrink = "缩水:X" + ShrinkNumber(m_shrinkX) + "% Y" + ShrinkNumber(m_shrinkY) + "%";
    }
}

void KMMarkEnding::Draw(KDC* dc, double ox, double oy, double fx, double fy, bool fill,
                        const KPutOutControl& switches) const {
    const kmdraw::Placement at{ox, oy, fx, fy};
    // The fill is drawn before any line so the outlines stay visible on top; the blender comes
    // from KMaker and may be absent.
    if (fill && m_outerOutline.GetPointCount() >= 3) {
        kmdraw::FillOutline(dc, m_outerOutline, static_cast<KColorRef>(m_fillColor), at,
                            KMaker::GetActiveFillBlender());
    }
    DrawLines(dc, *this, switches, at, [](KDC* target, const KMOutline& line,
                                          const kmdraw::Placement& place) {
        kmdraw::DrawPolygon(target, line, place);
    });
    LabelPlace place;
    // A label too small to read is not drawn.
    if (dc->LToDLen(10.0) < 1.0 || !PlaceLabel(m_siliuLine, place) || !HasLabel(*this, switches)) {
        return;
    }
    // h is the height of A in the context's own units and scales every label offset.
    const double h = dc->GetTextExtent("A").cy;
    DrawLabel(dc, *this, switches, at, h, place, place.u, place.v);
}

void KMMarkEnding::Draw(KSurface* dc, double ox, double oy, double fx, double fy, bool fill,
                        const KPutOutControl& switches) const {
    const kmdraw::Placement at{ox, oy, fx, fy};
    if (fill && m_outerOutline.GetPointCount() >= 3) {
        kmdraw::FillOutline(dc, m_outerOutline, static_cast<KColorRef>(m_fillColor), at);
    }
    DrawLines(dc, *this, switches, at, [](KSurface* target, const KMOutline& line,
                                          const kmdraw::Placement& place) {
        kmdraw::DrawSmoothPolygon(target, line, place);
    });
    LabelPlace place;
    // A surface draws the label at any size, without the legibility check the context makes.
    if (!PlaceLabel(m_siliuLine, place) || !HasLabel(*this, switches)) return;
    const double h = dc->GetTextExtent("A").cy;
    // The push is in pixels, so it is taken out of the enlargement.
    DrawLabel(dc, *this, switches, at, h, place, place.u / (1 + fx), place.v / (1 + fy));
}

std::unique_ptr<KSurface> KMMarkEnding::_CreateBitmap(int cx, int cy) const {
    // Pictures of 4 pixels or less on a side, or a piece without outline points, give nullptr.
    if (cx <= 4 || cy <= 4 || m_outerOutline.GetPointCount() == 0) return nullptr;
    KMOutline outline(m_outerOutline);
    int32_t l = 0, t = 0, r = 0, b = 0;
    outline.Rect(l, t, r, b);
    // The copy is moved so its bounding box starts at (0, 0); the piece's own outline is not
    // touched.
    outline._Move(-l, -t);
    // Width and height are taken in 64 bits so the difference of two int32 extremes cannot
    // overflow.
    const int64_t width = static_cast<int64_t>(r) - l;
    const int64_t height = static_cast<int64_t>(b) - t;
    // A piece smaller than the picture is drawn at one pixel a thousandth.
    const int64_t k = std::max<int64_t>({width / (cx - 4), height / (cy - 4), 1});
    // The surface starts in the piece's fill colour, and only the outline is drawn over it with
    // the surface's current pen.
    auto surface = std::make_unique<KSurface>(cx, cy, static_cast<KColorRef>(m_fillColor));
    std::vector<KDevicePoint> points;
    for (int i = 0; i < outline.GetPointCount(); ++i) {
        points.push_back({static_cast<int>(outline.x[i] / k) + 2,
                          static_cast<int>(outline.y[i] / k) + 2});
    }
    // Repeating the first point lets the last segment close the outline.
    points.push_back(points.front());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        surface->MoveTo(points[i].x, points[i].y);
        surface->LineTo(points[i + 1].x, points[i + 1].y);
    }
    return surface;
}
