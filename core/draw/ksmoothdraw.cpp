#include "core/draw/ksmoothdraw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/draw/kdashsplit.h"
#include "core/draw/kpixellines.h"
#include "core/model/geometry/kcomline.h"
#include "platform/surface/ksurface.h"

namespace {

// Dash lengths in pixels. A dash is 8 pixels on single lines but 6 on
// polylines; dash-dot-dot is drawn like dash-dot.
constexpr int kLineDash = 8;
constexpr int kPolylineDash = 6;
constexpr int kDotLength = 4;
constexpr int kDashDotDash = 7;
constexpr int kDashDotGap = 3;
constexpr int kDashDotDot = 3;
// The end rule that gives the last, shorter piece to whichever list's turn
// it is.
constexpr int kEndRuleTurn = 0;
// Single dashed lines longer than this are cut to what can show before they
// are split, so a deep zoom does not cut millions of invisible dashes;
// shorter ones are split whole, as polylines' segments are.
constexpr double kLongLine = 4096;

enum class Pattern { Solid, Dash, DashDot };

struct Dashes {
    Pattern kind;
    int on;
    int off;
};

Dashes PatternOf(int style, bool polyline) {
    switch (style) {
        case KPen::kDash:
            return {Pattern::Dash, polyline ? kPolylineDash : kLineDash,
                    polyline ? kPolylineDash : kLineDash};
        case KPen::kDot: return {Pattern::Dash, kDotLength, kDotLength};
        case KPen::kDashDot:
        case KPen::kDashDotDot: return {Pattern::DashDot, kDashDotDash, kDashDotGap};
        default: return {Pattern::Solid, 0, 0};
    }
}

int PeriodOf(const Dashes& dashes) {
    return dashes.kind == Pattern::DashDot ? kDashDotDash + 2 * kDashDotGap + kDashDotDot
                                           : dashes.on + dashes.off;
}

// The selected pen; a width below 1 counts as 1.
KPen ReadPen(const KSurface* dc) {
    KPen pen = dc->GetCurrentPen();
    pen.width = std::max(pen.width, 1);
    return pen;
}

// Smooth drawing blends against the background; plain drawing does not.
std::optional<KColorRef> BlendReference(KColorRef background, bool smooth) {
    return smooth ? std::optional<KColorRef>(background) : std::nullopt;
}

// False when no part of the line can reach the surface (nor its pen's
// width about it). Cuts a long line to the stretch that can, moving its
// start on by whole pattern periods so that the dashes that show stay where
// they were.
bool TrimLongLine(const KSurface* dc, double& x1, double& y1, double& x2, double& y2, int period) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    const KDeviceRect box = dc->GetClipBox();
    const double margin = period + ReadPen(dc).width + 2;
    double ax = 0, ay = 0, bx = 0, by = 0, t0 = 0, t1 = 1;
    if (!std::isfinite(length) ||
        !ClipSegmentToBox(x1, y1, x2, y2, box.left - margin, box.top - margin, box.right + margin,
                          box.bottom + margin, ax, ay, bx, by, t0, t1)) {
        return false;
    }
    if (!(length > kLongLine)) {
        return true;
    }
    const double skip = std::floor(t0 * length / period) * period;
    const double stop = std::min(length, t1 * length + period);
    const double sx = x1, sy = y1;
    x1 = sx + dx * (skip / length);
    y1 = sy + dy * (skip / length);
    x2 = sx + dx * (stop / length);
    y2 = sy + dy * (stop / length);
    return true;
}

// The pieces a pattern draws: dashes (or dots of a plain dash pattern) and,
// for dash-dot patterns, the dots.
struct Pieces {
    KComline on;
    KComline dots;
};

Pieces SplitLine(const Dashes& dashes, double x1, double y1, double x2, double y2) {
    Pieces pieces;
    KComline off;
    if (dashes.kind == Pattern::Dash) {
        SplitDashLine(pieces.on, off, x1, y1, x2, y2, dashes.on, dashes.off, kEndRuleTurn);
    } else {
        SplitDashDotLine(pieces.on, pieces.dots, off, x1, y1, x2, y2, kDashDotDash, kDashDotGap,
                         kDashDotDot, kEndRuleTurn);
    }
    return pieces;
}

// Only the pieces that can reach the surface are cut: its clip box widened by
// a period and the pen's width.
Pieces SplitPolyline(const KSurface* dc, const Dashes& dashes, const double* xs, const double* ys,
                     int count) {
    const KDeviceRect box = dc->GetClipBox();
    const double margin = PeriodOf(dashes) + ReadPen(dc).width + 2;
    const KDashWindow window{box.left - margin, box.top - margin, box.right + margin,
                             box.bottom + margin};
    Pieces pieces;
    KComline off;
    if (dashes.kind == Pattern::Dash) {
        SplitDashPolyline(pieces.on, off, xs, ys, count, dashes.on, dashes.off, &window);
    } else {
        SplitDashDotPolyline(pieces.on, pieces.dots, off, xs, ys, count, kDashDotDash, kDashDotGap,
                             kDashDotDot, &window);
    }
    return pieces;
}

void DrawPieces(KSurface* dc, const KComline& pieces, KColorRef color,
                std::optional<KColorRef> reference) {
    DrawPixelPieces(dc, pieces.m_x, pieces.m_y, color, reference);
}

void PlatformLine(KSurface* dc, double x1, double y1, double x2, double y2) {
    dc->MoveTo(PixelTrunc(x1), PixelTrunc(y1));
    dc->LineTo(PixelTrunc(x2), PixelTrunc(y2));
}

void PlatformPieces(KSurface* dc, const KComline& pieces) {
    const int count = pieces.GetSegmentCount();
    for (int k = 0; k < count; ++k) {
        PlatformLine(dc, pieces.m_x[2 * k], pieces.m_y[2 * k], pieces.m_x[2 * k + 1],
                     pieces.m_y[2 * k + 1]);
    }
}

// While the pieces of a dashed pen are drawn with the surface's own lines,
// the pen is made solid: the pieces are the dashes.
class SolidPenScope {
public:
    explicit SolidPenScope(KSurface* dc) : m_dc(dc), m_previous(dc->GetCurrentPen()) {
        KPen solid = m_previous;
        solid.style = KPen::kSolid;
        dc->SelectObject(solid);
    }
    ~SolidPenScope() { m_dc->SelectObject(m_previous); }
    SolidPenScope(const SolidPenScope&) = delete;
    SolidPenScope& operator=(const SolidPenScope&) = delete;

private:
    KSurface* m_dc;
    KPen m_previous;
};

std::vector<KSMOOTHDRAW*>& LiveInstances() {
    // Never destroyed: instances that are statics of a program may outlive
    // any list destroyed at exit.
    static auto* instances = new std::vector<KSMOOTHDRAW*>;
    return *instances;
}

}  // namespace

KSMOOTHDRAW::KSMOOTHDRAW() : m_registered(true) {
    LiveInstances().push_back(this);
}

KSMOOTHDRAW::KSMOOTHDRAW(BuiltInTag) {}

KSMOOTHDRAW::~KSMOOTHDRAW() {
    if (m_registered) {
        std::vector<KSMOOTHDRAW*>& instances = LiveInstances();
        instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
    }
}

KSMOOTHDRAW& KSMOOTHDRAW::BuiltIn() {
    static KSMOOTHDRAW instance{BuiltInTag{}};
    return instance;
}

KSMOOTHDRAW* KSMOOTHDRAW::Override() {
    const std::vector<KSMOOTHDRAW*>& instances = LiveInstances();
    return instances.empty() ? nullptr : instances.back();
}

KDeviceRect KSMOOTHDRAW::_GetVRect() {
    return {};
}

KColorRef KSMOOTHDRAW::_GetBkColor() {
    return kColorWhite;
}

void KSMOOTHDRAW::_DrawLine(KSurface* dc, double x1, double y1, double x2, double y2, bool smooth) {
    if (!dc) {
        return;
    }
    const KColorRef background = _GetBkColor();
    const KPen pen = ReadPen(dc);
    const std::optional<KColorRef> reference = BlendReference(background, smooth);
    const Dashes dashes = PatternOf(pen.style, false);
    if (dashes.kind == Pattern::Solid) {
        DrawPixelSegment(dc, x1, y1, x2, y2, pen.width, pen.color, reference);
        return;
    }
    if (!TrimLongLine(dc, x1, y1, x2, y2, PeriodOf(dashes))) {
        return;
    }
    const Pieces pieces = SplitLine(dashes, x1, y1, x2, y2);
    // Clear the path, then draw the dashes (and dots) over it.
    DrawPixelSegment(dc, x1, y1, x2, y2, pen.width, background, reference);
    DrawPieces(dc, pieces.on, pen.color, reference);
    DrawPieces(dc, pieces.dots, pen.color, reference);
}

void KSMOOTHDRAW::_DrawPolyline(KSurface* dc, const double* xs, const double* ys, int count,
                                bool smooth) {
    if (!dc) {
        return;
    }
    const KColorRef background = _GetBkColor();
    const KPen pen = ReadPen(dc);
    const std::optional<KColorRef> reference = BlendReference(background, smooth);
    const Dashes dashes = PatternOf(pen.style, true);
    if (dashes.kind == Pattern::Solid) {
        DrawWidePolyline(dc, xs, ys, count, pen.width, pen.color, reference);
        return;
    }
    const Pieces pieces = SplitPolyline(dc, dashes, xs, ys, count);
    // A band of the pen's width in the background, then one-pixel dashes.
    DrawWidePolyline(dc, xs, ys, count, pen.width, background, reference);
    DrawPieces(dc, pieces.on, pen.color, reference);
    DrawPieces(dc, pieces.dots, pen.color, reference);
}

void KSMOOTHDRAW::_DrawPolygon(KSurface* dc, const double* xs, const double* ys, int count,
                               bool smooth) {
    _DrawPolyline(dc, xs, ys, count, smooth);
}

void KSMOOTHDRAW::_DrawLineW(KSurface* dc, double x1, double y1, double x2, double y2) {
    if (!dc) {
        return;
    }
    const Dashes dashes = PatternOf(ReadPen(dc).style, false);
    if (dashes.kind == Pattern::Solid) {
        PlatformLine(dc, x1, y1, x2, y2);
        return;
    }
    if (!TrimLongLine(dc, x1, y1, x2, y2, PeriodOf(dashes))) {
        return;
    }
    const Pieces pieces = SplitLine(dashes, x1, y1, x2, y2);
    SolidPenScope solid(dc);
    PlatformPieces(dc, pieces.on);
    PlatformPieces(dc, pieces.dots);
}

void KSMOOTHDRAW::_DrawPolylineW(KSurface* dc, const double* xs, const double* ys, int count) {
    if (!dc || count < 2) {
        return;
    }
    const Dashes dashes = PatternOf(ReadPen(dc).style, true);
    if (dashes.kind == Pattern::Solid) {
        for (int i = 0; i + 1 < count; ++i) {
            PlatformLine(dc, xs[i], ys[i], xs[i + 1], ys[i + 1]);
        }
        return;
    }
    const Pieces pieces = SplitPolyline(dc, dashes, xs, ys, count);
    SolidPenScope solid(dc);
    PlatformPieces(dc, pieces.on);
    PlatformPieces(dc, pieces.dots);
}

void KSMOOTHDRAW::_DrawPolygonW(KSurface* dc, const double* xs, const double* ys, int count) {
    _DrawPolylineW(dc, xs, ys, count);
}

void KSMOOTHDRAW::DrawLine(KSurface* dc, double x1, double y1, double x2, double y2, bool smooth) {
    if (KSMOOTHDRAW* instance = Override()) {
        instance->_DrawLine(dc, x1, y1, x2, y2, smooth);
    } else {
        BuiltIn().KSMOOTHDRAW::_DrawLine(dc, x1, y1, x2, y2, smooth);
    }
}

void KSMOOTHDRAW::DrawPolyline(KSurface* dc, const double* xs, const double* ys, int count,
                               bool smooth) {
    if (KSMOOTHDRAW* instance = Override()) {
        instance->_DrawPolyline(dc, xs, ys, count, smooth);
    } else {
        BuiltIn().KSMOOTHDRAW::_DrawPolyline(dc, xs, ys, count, smooth);
    }
}

void KSMOOTHDRAW::DrawPolygon(KSurface* dc, const double* xs, const double* ys, int count,
                              bool smooth) {
    if (KSMOOTHDRAW* instance = Override()) {
        instance->_DrawPolygon(dc, xs, ys, count, smooth);
    } else {
        BuiltIn().KSMOOTHDRAW::_DrawPolygon(dc, xs, ys, count, smooth);
    }
}

void KSMOOTHDRAW::DrawLineW(KSurface* dc, double x1, double y1, double x2, double y2) {
    if (KSMOOTHDRAW* instance = Override()) {
        instance->_DrawLineW(dc, x1, y1, x2, y2);
    } else {
        BuiltIn().KSMOOTHDRAW::_DrawLineW(dc, x1, y1, x2, y2);
    }
}

void KSMOOTHDRAW::DrawPolylineW(KSurface* dc, const double* xs, const double* ys, int count) {
    if (KSMOOTHDRAW* instance = Override()) {
        instance->_DrawPolylineW(dc, xs, ys, count);
    } else {
        BuiltIn().KSMOOTHDRAW::_DrawPolylineW(dc, xs, ys, count);
    }
}

void KSMOOTHDRAW::DrawPolygonW(KSurface* dc, const double* xs, const double* ys, int count) {
    if (KSMOOTHDRAW* instance = Override()) {
        instance->_DrawPolygonW(dc, xs, ys, count);
    } else {
        BuiltIn().KSMOOTHDRAW::_DrawPolygonW(dc, xs, ys, count);
    }
}
