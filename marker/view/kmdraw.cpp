/*
 * Turns marker line objects and texts into strokes, fills and text on either a KDC drawing context
 * or a plain KSurface. Each drawing function first maps the object's points through a Placement,
 * using Placed or GrainStrokes. It returns early when there are too few points, then selects a pen
 * for its own scope with LinePen or SurfacePen, so the caller's pen comes back when it returns.
 * The smooth variants on a context convert the placed points to device pixels and draw inside a
 * ScreenScope; on a surface the placed points are drawn as they are. ToPixel and DirectionOf are
 * small helpers shared with the piece and label drawing.
 */
#include "marker/view/kmdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/draw/ksmoothdraw.h"
#include "core/model/geometry/kmath.h"
#include "marker/model/geometry/kmcoords.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/geometry/kmtext.h"
#include "marker/view/kfillblender.h"
#include "platform/surface/ksurface.h"
#include "platform/text/kcodepage.h"

namespace kmdraw {
namespace {

// Grain-arrow wings: length in millimetres and angle off the line.
constexpr double kWingLength = 10.0;
constexpr double kWingAngle = 0.5235987755966667;

// The line's points placed, in millimetres (or the surface's units).
int Placed(const Line& line, const Placement& at, std::vector<double>& xs,
           std::vector<double>& ys) {
    // Extra coordinates in the longer vector are ignored and both outputs are resized to the
    // common count, so 3 x values with 2 y values yield 2 points.
    const size_t n = std::min(line.x.size(), line.y.size());
    xs.resize(n);
    ys.resize(n);
    for (size_t i = 0; i < n; ++i) at.Map(line.x[i], line.y[i], xs[i], ys[i]);
    return static_cast<int>(n);
}

// The pen of a line on a surface for a scope: the current colour, one
// pixel, the line's style.
class SurfacePen {
public:
    // The current pen's colour is read before the new pen is selected, and the pen SelectObject
    // hands back is kept so the destructor can reselect it.
    SurfacePen(KSurface* surface, int32_t lineType)
        : m_surface(surface),
          m_previous(surface->SelectObject(
              KPen{PenStyle(lineType), 1, surface->GetCurrentPen().color})) {}
    // Restoring on destruction means every early return after the pen is made still leaves the
    // surface with the caller's pen.
    ~SurfacePen() { m_surface->SelectObject(m_previous); }
    SurfacePen(const SurfacePen&) = delete;
    SurfacePen& operator=(const SurfacePen&) = delete;

private:
    KSurface* m_surface;
    KPen m_previous;
};

// The pen of a line on a context for a scope.
class LinePen : public KPenScope {
public:
    // The style goes through PenStyle, so an out-of-range line type draws solid; putting the old
    // pen back is left to KPenScope.
    LinePen(KDC* dc, int32_t lineType)
        : KPenScope(dc, dc->GetCurrentPen().color, PenStyle(lineType), 1) {}
};

// The context's pixels for the scope (plain pixels, the caller's mapping
// back at the end).
class ScreenScope {
public:
    // Begin and end are paired by the object's lifetime; declared after a pen, this scope ends
    // first, so screen mode is left before the pen is restored.
    explicit ScreenScope(KDC* dc) : m_dc(dc) { m_dc->BeginScreenMode(); }
    ~ScreenScope() { m_dc->EndScreenMode(); }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

private:
    KDC* m_dc;
};

// Grain-arrow strokes in placed coordinates: pairs of points, the line
// first. The wings are measured before the enlargement.
int GrainStrokes(const Line& line, bool oneWay, const Placement& at, std::vector<double>& xs,
                 std::vector<double>& ys) {
    // With fewer than two points nothing is pushed and 0 is returned, leaving xs and ys as the
    // caller passed them; callers test the count, not the vectors.
    if (std::min(line.x.size(), line.y.size()) < 2) return 0;
    // Coordinates become millimetres here, before any placement, so the wing length is in real
    // millimetres and is enlarged with the line afterwards by MapMm.
    const double x0 = line.x[0] * kmcoords::kMillimetresPerUnit, y0 = line.y[0] * kmcoords::kMillimetresPerUnit;
    const double x1 = line.x[1] * kmcoords::kMillimetresPerUnit, y1 = line.y[1] * kmcoords::kMillimetresPerUnit;
    // A wing from (ex, ey) toward the other end (tx, ty), turned off the line.
    auto wing = [&](double ex, double ey, double tx, double ty) {
        // The wing leaves (ex, ey) heading back toward (tx, ty), turned kWingAngle off that
        // direction, so it forms one barb of an arrowhead at (ex, ey).
        const double a = KMath::Angle(ex, ey, tx, ty) - kWingAngle;
        xs.push_back(ex);
        ys.push_back(ey);
        xs.push_back(ex + kWingLength * std::cos(a));
        ys.push_back(ey - kWingLength * std::sin(a));
    };
    // The line itself is stroke 0 and the wing at the second point always follows; a two-way arrow
    // adds one at the first point, so the result is 2 or 3 strokes.
    xs = {x0, x1};
    ys = {y0, y1};
    wing(x1, y1, x0, y0);
    if (!oneWay) wing(x0, y0, x1, y1);
    // Every stroke end goes through MapMm; with offset (100, 50) and both factors 0, the point (2,
    // 3) mm becomes (102, 53).
    for (size_t i = 0; i < xs.size(); ++i) at.MapMm(xs[i], ys[i], xs[i], ys[i]);
    // Points are stored in pairs, so half their number is the stroke count.
    return static_cast<int>(xs.size() / 2);
}

// The writing angle of a font in tenths of a degree; a turn too large for an
// int is taken modulo whole turns, one that is not a number leaves it level.
int Escapement(double degrees) {
    // Truncation is toward zero: 45.67 degrees gives 456.7 and then 456 tenths, and -12.34 gives
    // -123.
    const double tenths = std::trunc(degrees * 10.0);
    // An infinite or NaN angle yields 0, a level font.
    if (!std::isfinite(tenths)) return 0;
    // Values inside the int range convert directly; only larger ones reach fmod, which keeps the
    // sign and returns less than 3600 in magnitude.
    if (std::fabs(tenths) < static_cast<double>(std::numeric_limits<int>::max())) {
        return static_cast<int>(tenths);
    }
    return static_cast<int>(std::fmod(tenths, 3600.0));
}

}  // namespace

void Placement::Map(int32_t x, int32_t y, double& outX, double& outY) const {
    // Model units become millimetres first, so MapMm always receives millimetres relative to the
    // offset; at 0.001 per unit, x = 1500 becomes 1.5.
    MapMm(x * kmcoords::kMillimetresPerUnit, y * kmcoords::kMillimetresPerUnit, outX, outY);
}

void Placement::MapMm(double x, double y, double& outX, double& outY) const {
    // The offset is added before ApplyShrink and is also passed as its centre, so the enlargement
    // is about (ox, oy) and pushes the object's own coordinates outward from there.
    outX = x + ox;
    outY = y + oy;
    ApplyShrink(outX, outY, ox, oy, fx, fy);
}

int PenStyle(int32_t lineType) {
    // Any value from 0 to KPen::kDashDotDot is passed through unchanged as the pen style; -1 or
    // anything beyond kDashDotDot becomes kSolid.
    return lineType < 0 || lineType > KPen::kDashDotDot ? KPen::kSolid : lineType;
}

void DrawSegmentPairs(KDC* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    // Fewer than two points cannot form a segment; a final unpaired point is skipped by the loop
    // condition, so 5 points draw 0-1 and 2-3.
    if (n < 2) return;
    LinePen pen(dc, line.lineType);
    for (int i = 0; i + 1 < n; i += 2) {
        dc->DrawLine(xs[i], ys[i], xs[i + 1], ys[i + 1], KDC::kCapNone, KDC::kCapNone);
    }
}

void DrawSmoothPolyline(KDC* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    // The smooth drawer needs the raw device handle; without one nothing is drawn at all, with no
    // plain fallback.
    if (n < 2 || !dc->GetDC()) return;
    std::vector<double> dx(n), dy(n);
    // Conversion happens before the ScreenScope opens, while the context still maps world
    // coordinates to device pixels.
    dc->LPtoDP(dx.data(), dy.data(), xs.data(), ys.data(), n);
    LinePen pen(dc, line.lineType);
    ScreenScope screen(dc);
    KSMOOTHDRAW::DrawPolylineW(dc->GetDC(), dx.data(), dy.data(), n);
}

void DrawPolygon(KDC* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    if (n < 2) return;
    LinePen pen(dc, line.lineType);
    dc->DrawPolygon(xs.data(), ys.data(), n);
}

void DrawSmoothPolygon(KDC* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    if (n < 2 || !dc->GetDC()) return;
    // Closed by repeating the first point.
    std::vector<double> dx(n + 1), dy(n + 1);
    // Only n points are converted; slot n is then filled from the already converted first point.
    dc->LPtoDP(dx.data(), dy.data(), xs.data(), ys.data(), n);
    dx[n] = dx[0];
    dy[n] = dy[0];
    LinePen pen(dc, line.lineType);
    ScreenScope screen(dc);
    KSMOOTHDRAW::DrawPolygonW(dc->GetDC(), dx.data(), dy.data(), n + 1);
}

void DrawText(KDC* dc, const KMText& text, const Placement& at) {
    // Moving a copy leaves the caller's text where it is.
    KMText moved(text);
    double x = 0, y = 0;
    moved.GetCenter(&x, &y);
    // Only the centre is placed and enlarged; the text's size and angle are drawn unchanged.
    at.MapMm(x, y, x, y);
    moved.SetCenter(x, y);
    moved.Draw(dc);
}

void DrawGrainArrow(KDC* dc, const Line& line, bool oneWay, const Placement& at) {
    std::vector<double> xs, ys;
    const int strokes = GrainStrokes(line, oneWay, at, xs, ys);
    if (strokes == 0) return;
    LinePen pen(dc, line.lineType);
    for (int i = 0; i < strokes; ++i) {
        dc->DrawLine(xs[2 * i], ys[2 * i], xs[2 * i + 1], ys[2 * i + 1], KDC::kCapNone,
                     KDC::kCapNone);
    }
}

void DrawSmoothGrainArrow(KDC* dc, const Line& line, bool oneWay, const Placement& at) {
    std::vector<double> xs, ys;
    const int strokes = GrainStrokes(line, oneWay, at, xs, ys);
    // Like the other smooth context drawings, this one needs the device handle.
    if (strokes == 0 || !dc->GetDC()) return;
    const int n = 2 * strokes;
    std::vector<double> dx(n), dy(n);
    dc->LPtoDP(dx.data(), dy.data(), xs.data(), ys.data(), n);
    LinePen pen(dc, line.lineType);
    ScreenScope screen(dc);
    // Points are consumed in pairs, one DrawLineW per stroke, in device pixels.
    for (int i = 0; i < n; i += 2) {
        KSMOOTHDRAW::DrawLineW(dc->GetDC(), dx[i], dy[i], dx[i + 1], dy[i + 1]);
    }
}

void FillOutline(KDC* dc, const Line& line, KColorRef color, const Placement& at,
                 KFillBlender* blender) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    // Fewer than three points enclose no area.
    if (n < 3) return;
    // A ready blender takes the region in device points and the solid fill is skipped entirely;
    // with a null or unready blender the polygon is filled on the context with the alternate rule.
    if (blender && blender->IsReady()) {
        std::vector<KDevicePoint> region(n);
        dc->LPtoDP(region.data(), xs.data(), ys.data(), n);
        blender->Blend(region, color, KFillBlender::kPieceWeight);
        return;
    }
    const KBrush brush{KBrush::kSolid, color};
    dc->FillPolygon(xs.data(), ys.data(), n, &brush, KSurface::kAlternate);
}

void DrawSegmentPairs(KSurface* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    if (n < 2) return;
    SurfacePen pen(dc, line.lineType);
    for (int i = 0; i + 1 < n; i += 2) {
        // The points are already in the surface's units as placed, so no conversion is made.
        KSMOOTHDRAW::DrawLineW(dc, xs[i], ys[i], xs[i + 1], ys[i + 1]);
    }
}

void DrawSmoothPolyline(KSurface* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    if (n < 2) return;
    SurfacePen pen(dc, line.lineType);
    KSMOOTHDRAW::DrawPolylineW(dc, xs.data(), ys.data(), n);
}

void DrawSmoothPolygon(KSurface* dc, const Line& line, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    if (n < 2) return;
    // Appending the first point closes the polygon for the smooth drawer; n is still the count
    // before the append.
    xs.push_back(xs[0]);
    ys.push_back(ys[0]);
    SurfacePen pen(dc, line.lineType);
    KSMOOTHDRAW::DrawPolygonW(dc, xs.data(), ys.data(), n + 1);
}

void DrawGrainArrow(KSurface* dc, const Line& line, bool oneWay, const Placement& at) {
    std::vector<double> xs, ys;
    const int strokes = GrainStrokes(line, oneWay, at, xs, ys);
    if (strokes == 0) return;
    SurfacePen pen(dc, line.lineType);
    for (int i = 0; i < strokes; ++i) {
        KSMOOTHDRAW::DrawLineW(dc, xs[2 * i], ys[2 * i], xs[2 * i + 1], ys[2 * i + 1]);
    }
}

void FillOutline(KSurface* dc, const Line& line, KColorRef color, const Placement& at) {
    std::vector<double> xs, ys;
    const int n = Placed(line, at, xs, ys);
    if (n < 3) return;
    std::vector<KDevicePoint> points(n);
    for (int i = 0; i < n; ++i) {
        // ToPixel truncates toward zero, so 12.9 and -12.9 become 12 and -12.
        points[i] = {ToPixel(xs[i]), ToPixel(ys[i])};
    }
    dc->FillPolygon(points, KSurface::kWinding, KBrush{KBrush::kSolid, color});
}

void DrawText(KSurface* dc, const KMText& text, const Placement& at) {
    double cx = 0, cy = 0;
    text.GetCenter(&cx, &cy);
    at.MapMm(cx, cy, cx, cy);
    const KLogFont& stored = *text.GetFont();
    KFont font;
    // strnlen bounds the face name by its array size, so a name filling the whole array without a
    // terminator is still read within the array.
    const std::string_view face(stored.faceName.data(),
                                strnlen(stored.faceName.data(), stored.faceName.size()));
    KCodePage::GbkToUtf8(face, font.family);
    // Integer arithmetic: a stored height of 30 gives 20, and 10 gives 6.
    font.height = stored.height * 2 / 3;
    font.weight = 200;
    font.italic = stored.italic != 0;
    font.underline = stored.underline != 0;
    font.escapement = Escapement(text.GetAngle());
    // Font, background mode and text colour are each saved as they are selected and restored in
    // the reverse order at the end.
    const KFont previousFont = dc->SelectObject(font);
    const int previousMode = dc->SetBkMode(KSurface::kTransparent);
    const KColorRef previousColor = dc->SetTextColor(static_cast<KColorRef>(text.GetTxtColor()));
    // The extent is measured with the new font selected, so it matches what TextOut draws.
    const KDeviceSize extent = dc->GetTextExtent(text.GetText());
    double sx = 0, sy = 0;
    // The unrotated top-left corner lies half the extent left of and above the centre and is
    // turned about the centre by the text's angle into (sx, sy); centre (100, 50), extent 40 by 10
    // and angle 0 give (80, 45).
    KMath::Rotate(sx, sy, cx - extent.cx / 2.0, cy - extent.cy / 2.0, cx, cy,
                  KMath::Radian(text.GetAngle()));
    dc->TextOut(ToPixel(sx), ToPixel(sy), text.GetText());
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
    dc->SelectObject(previousFont);
}

int ToPixel(double value) {
    // Clamping to plus or minus 2^24 before truncation lets huge or infinite coordinates convert
    // to int without overflow; 1e9 gives 16777216.
    constexpr double kFarthest = 1 << 24;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -kFarthest, kFarthest)));
}

void DirectionOf(double degrees, double& u, double& v) {
    // One turn is added once only: -30 becomes 330, while -400 stays negative and gives (0, -1).
    if (degrees < 0) degrees += 360;
    if (degrees < 0) {
        u = 0, v = -1;
        return;
    }
    // Sectors by their upper bound; from 315 on as from 0.
    struct Sector {
        double below, u, v;
    };
    static constexpr Sector kSectors[] = {{45, 0, 1},   {90, 1, 0},  {135, -1, 0},
                                          {225, 0, 1},  {270, 1, 0}, {315, -1, 0}};
    // An angle not below any sector bound, 315 and more or NaN, keeps this default (0, 1).
    u = 0, v = 1;
    for (const Sector& sector : kSectors) {
        // The first sector whose bound exceeds the angle wins: 100 degrees gives (-1, 0), and 200
        // degrees falls in 135 to 225, giving (0, 1) like 0 to 45.
        if (degrees < sector.below) {
            u = sector.u, v = sector.v;
            return;
        }
    }
}

}  // namespace kmdraw
