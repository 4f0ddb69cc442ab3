#include "core/draw/kdc.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/draw/kpixellines.h"
#include "core/draw/ksmoothdraw.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "platform/surface/ksurface.h"

namespace {

// Half sizes in pixels of the marks the primitives draw.
constexpr int kPointHalf = 2;
constexpr int kCrossHalf = 5;
constexpr int kCapHalf = 4;
constexpr int kDeleteHalf = 4;
constexpr double kArrowLength = 6.0;
// Half the opening of an arrowhead: 30 degrees.
constexpr double kArrowHalfAngle = 0.5235987504323324;
constexpr int kHatchSpacing = 6;
// Arcs are drawn in one-degree steps; no arc takes more steps than this
// (a hundred turns), whatever sweep it is given.
constexpr int kMaxArcSteps = 36000;

// A viewport/window extent quotient; a zero extent counts as 1:1.
double Quotient(int viewport, int window) {
    return window == 0 ? 1.0 : static_cast<double>(viewport) / window;
}

// Screen mode for the length of a scope.
class ScreenMode {
public:
    explicit ScreenMode(KDC* dc) : m_dc(dc) { m_dc->BeginScreenMode(); }
    ~ScreenMode() { m_dc->EndScreenMode(); }
    ScreenMode(const ScreenMode&) = delete;
    ScreenMode& operator=(const ScreenMode&) = delete;

private:
    KDC* m_dc;
};

// Whether (px, py) is inside the polygon, counting crossings of the ray
// towards +x over edges that span its height half-open. A point on an edge,
// or level with a horizontal edge, counts as outside.
bool InsidePolygon(const std::vector<KDevicePoint>& points, double px, double py) {
    const size_t n = points.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const KDevicePoint& a = points[i];
        const KDevicePoint& b = points[(i + 1) % n];
        if (a.y == b.y) {
            if (a.y == py) {
                return false;
            }
            continue;
        }
        // In double: the differences of far device coordinates overflow int.
        const double x = a.x + (py - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
        const bool spans = (a.y <= py && py < b.y) || (b.y <= py && py < a.y);
        const bool between = std::min(a.y, b.y) <= py && py <= std::max(a.y, b.y);
        if (between && x == px) {
            return false;
        }
        if (spans && x > px) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

KDC::KDC() = default;

KDC::KDC(KSurface* dc) {
    Attach(dc);
}

KDC::~KDC() {
    m_dc = nullptr;
}

void KDC::Attach(KSurface* dc) {
    if (!dc) {
        return;
    }
    m_dc = dc;
    m_windowExt = dc->GetWindowExt();
    m_viewportExt = dc->GetViewportExt();
    m_windowOrg = dc->GetWindowOrg();
    m_viewportOrg = dc->GetViewportOrg();
    // The x quotient in extended precision, the y one in single precision.
    const long double qx =
        m_windowExt.cx == 0 ? 1.0L : static_cast<long double>(m_viewportExt.cx) / m_windowExt.cx;
    const float qy = static_cast<float>(Quotient(m_viewportExt.cy, m_windowExt.cy));
    m_ratio = m_scale * (qx < qy ? static_cast<double>(qx) : static_cast<double>(qy));
}

void KDC::Attach(const KCoordinate& coordinate) {
    m_coordinate = coordinate;
}

int KDC::SetDrawMode(int mode) {
    return std::exchange(m_drawMode, mode);
}

void KDC::SetViewRect(const KDeviceRect& rect) {
    m_viewRect = rect;
    m_hitTest = 1;
}

void KDC::SetParamer(double ox, double oy, double ratio) {
    const KDevicePoint origin{-PixelTrunc(ox), -PixelTrunc(oy)};
    m_viewportOrg = origin;
    m_windowOrg = origin;
    m_ratio = ratio;
}

double KDC::LToDLen(double length) const {
    return length * m_ratio;
}

double KDC::DToLLen(double length) const {
    return length / m_ratio;
}

void KDC::ZoomRect(double& scale, double& ox, double& oy, double x1, double y1, double x2,
                   double y2, double dl, double dt, double dr, double db) const {
    const double base = m_ratio / m_scale;
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    // A rectangle without extent (or an unattached context) has nothing to
    // fit: keep the current view rather than an infinite scale.
    if ((minX == maxX && minY == maxY) || !(base > 0)) {
        scale = m_scale;
        ox = m_viewportOrg.x;
        oy = m_viewportOrg.y;
        return;
    }
    const double kx = (dr - dl) / (maxX - minX);
    const double ky = (db - dt) / (maxY - minY);
    scale = (kx < ky ? kx : ky) / base;
    ox = (m_windowOrg.x + dl - 0.5) / base / scale - minX - m_coordinate.offsetX;
    oy = (m_windowOrg.y + dt - 0.5) / base / scale - minY - m_coordinate.offsetY;
}

void KDC::ZoomPoint(double& scale, double& ox, double& oy, double wx, double wy, double dx,
                    double dy, int zoomIn, double factor) const {
    const double base = m_ratio / m_scale;
    const double newScale = zoomIn > 0 ? m_scale * factor : m_scale / factor;
    const double nx = (m_windowOrg.x + dx - 0.5) / base / newScale - wx - m_coordinate.offsetX;
    const double ny = (m_windowOrg.y + dy - 0.5) / base / newScale - wy - m_coordinate.offsetY;
    if (nx > 0 || ny > 0) {
        scale = m_scale;
        ox = m_viewportOrg.x;
        oy = m_viewportOrg.y;
        return;
    }
    scale = newScale;
    ox = nx;
    oy = ny;
}

void KDC::LPtoDP(KPoint* out, const KPoint* in, int n) const {
    for (int i = 0; i < n; ++i) {
        LPtoDP(&out[i].x, &out[i].y, &in[i].x, &in[i].y, 1);
    }
}

void KDC::LPtoDP(KDevicePoint* out, const KPoint* in, int n) const {
    for (int i = 0; i < n; ++i) {
        LPtoDP(&out[i], &in[i].x, &in[i].y, 1);
    }
}

void KDC::LPtoDP(double* ox, double* oy, const KPoint* in, int n) const {
    for (int i = 0; i < n; ++i) {
        LPtoDP(&ox[i], &oy[i], &in[i].x, &in[i].y, 1);
    }
}

void KDC::LPtoDP(KDevicePoint* out, const double* x, const double* y, int n) const {
    for (int i = 0; i < n; ++i) {
        double dx = 0, dy = 0;
        LPtoDP(&dx, &dy, &x[i], &y[i], 1);
        out[i] = {PixelTrunc(dx), PixelTrunc(dy)};
    }
}

void KDC::LPtoDP(double* ox, double* oy, const double* x, const double* y, int n) const {
    for (int i = 0; i < n; ++i) {
        // The viewport origin is added in world units before scaling, the
        // window origin taken off in pixels after.
        const double dx =
            (m_viewportOrg.x + x[i] + m_coordinate.offsetX) * m_ratio - m_windowOrg.x + 0.5;
        const double dy =
            (m_viewportOrg.y + y[i] + m_coordinate.offsetY) * m_ratio - m_windowOrg.y + 0.5;
        ox[i] = dx;
        oy[i] = dy;
    }
}

void KDC::DPtoLP(const double* dx, const double* dy, double* ox, double* oy, int n) const {
    for (int i = 0; i < n; ++i) {
        const double x = (dx[i] + m_windowOrg.x) / m_ratio - m_viewportOrg.x - m_coordinate.offsetX;
        const double y = (dy[i] + m_windowOrg.y) / m_ratio - m_viewportOrg.y - m_coordinate.offsetY;
        ox[i] = x;
        oy[i] = y;
    }
}

void KDC::DPtoLP(const KDevicePoint* in, KPoint* out, int n) const {
    for (int i = 0; i < n; ++i) {
        DPtoLP(&in[i], &out[i].x, &out[i].y, 1);
    }
}

void KDC::DPtoLP(const KDevicePoint* in, double* ox, double* oy, int n) const {
    for (int i = 0; i < n; ++i) {
        // The integer sum first, then the division.
        const double dx = static_cast<double>(static_cast<long long>(in[i].x) + m_windowOrg.x);
        const double dy = static_cast<double>(static_cast<long long>(in[i].y) + m_windowOrg.y);
        ox[i] = dx / m_ratio - m_viewportOrg.x - m_coordinate.offsetX;
        oy[i] = dy / m_ratio - m_viewportOrg.y - m_coordinate.offsetY;
    }
}

bool KDC::PointVisible(double x, double y) const {
    return m_viewRect.left <= x && x < m_viewRect.right && m_viewRect.top <= y &&
           y < m_viewRect.bottom;
}

bool KDC::SegmentVisible(double x1, double y1, double x2, double y2) const {
    // The test of a segment meeting a rectangle; it intersects the whole
    // line, so it errs towards drawing.
    return KLine::SegmentInRect(x1, y1, x2, y2, m_viewRect.left, m_viewRect.top, m_viewRect.right,
                                m_viewRect.bottom);
}

bool KDC::PolylineVisible(const double* x, const double* y, int n) const {
    for (int i = 0; i + 1 < n; ++i) {
        if (SegmentVisible(x[i], y[i], x[i + 1], y[i + 1])) {
            return true;
        }
    }
    return false;
}

bool KDC::BoxVisible(KDevicePoint a, KDevicePoint b) const {
    const KDeviceRect& r = m_viewRect;
    if ((a.x <= r.left && b.x <= r.left) || (a.x >= r.right && b.x >= r.right) ||
        (a.y <= r.top && b.y <= r.top)) {
        return false;
    }
    return a.y < r.bottom || b.y < r.bottom;
}

bool KDC::PolygonVisible(const std::vector<KDevicePoint>& points) const {
    const size_t n = points.size();
    for (const KDevicePoint& point : points) {
        if (PointVisible(point.x, point.y)) {
            return true;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const KDevicePoint& a = points[i];
        const KDevicePoint& b = points[(i + 1) % n];
        if (SegmentVisible(a.x, a.y, b.x, b.y)) {
            return true;
        }
    }
    const KDeviceRect& r = m_viewRect;
    const KDevicePoint corners[] = {
        {r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
    for (const KDevicePoint& corner : corners) {
        if (InsidePolygon(points, corner.x, corner.y)) {
            return true;
        }
    }
    return false;
}

void KDC::BeginScreenMode() {
    if (!m_dc) {
        return;
    }
    m_dc->SaveDC();
    m_dc->SetMapMode(KSurface::kMapText);
    m_dc->SetWindowOrg(0, 0);
    m_dc->SetViewportOrg(0, 0);
}

void KDC::EndScreenMode() {
    if (m_dc) {
        m_dc->RestoreDC(-1);
    }
}

bool KDC::MarkPixel(double x, double y, KDevicePoint& p) const {
    if (!m_dc) {
        return false;
    }
    LPtoDP(&p, &x, &y, 1);
    return m_hitTest == 0 || PointVisible(p.x, p.y);
}

void KDC::DrawPoint(double x, double y, int) {
    KDevicePoint p;
    if (!MarkPixel(x, y, p)) {
        return;
    }
    ScreenMode screen(this);
    m_dc->Ellipse(p.x - kPointHalf, p.y - kPointHalf, p.x + kPointHalf, p.y + kPointHalf);
}

void KDC::DrawCross(double x, double y) {
    KDevicePoint p;
    if (!MarkPixel(x, y, p)) {
        return;
    }
    ScreenMode screen(this);
    DrawCrossA(p.x, p.y);
}

void KDC::DrawCrossA(double x, double y) {
    const int px = PixelTrunc(x);
    const int py = PixelTrunc(y);
    m_dc->MoveTo(px - kCrossHalf, py);
    m_dc->LineTo(px + kCrossHalf, py);
    m_dc->MoveTo(px, py - kCrossHalf);
    m_dc->LineTo(px, py + kCrossHalf);
}

void KDC::DrawLine(double x1, double y1, double x2, double y2, int cap1, int cap2) {
    if ((x1 == x2 && y1 == y2) || !m_dc) {
        return;
    }
    const double xs[] = {x1, x2};
    const double ys[] = {y1, y2};
    KDevicePoint p[2];
    LPtoDP(p, xs, ys, 2);
    if (m_hitTest != 0 && !SegmentVisible(p[0].x, p[0].y, p[1].x, p[1].y)) {
        return;
    }
    double dx[2], dy[2];
    LPtoDP(dx, dy, xs, ys, 2);
    ScreenMode screen(this);
    KSMOOTHDRAW::DrawLine(m_dc, dx[0], dy[0], dx[1], dy[1], m_drawMode != 0);
    DrawCap(cap1, p[0].x, p[0].y, p[1].x, p[1].y);
    DrawCap(cap2, p[1].x, p[1].y, p[0].x, p[0].y);
}

void KDC::DrawPolyline(const double* x, const double* y, int n, int cap1, int cap2) {
    if (n < 2 || !m_dc) {
        return;
    }
    std::vector<double> dx(static_cast<size_t>(n)), dy(static_cast<size_t>(n));
    LPtoDP(dx.data(), dy.data(), x, y, n);
    if (m_hitTest != 0 && !PolylineVisible(dx.data(), dy.data(), n)) {
        return;
    }
    ScreenMode screen(this);
    KSMOOTHDRAW::DrawPolyline(m_dc, dx.data(), dy.data(), n, m_drawMode != 0);
    DrawCap(cap1, dx[0], dy[0], dx[1], dy[1]);
    DrawCap(cap2, dx[n - 1], dy[n - 1], dx[n - 2], dy[n - 2]);
}

void KDC::DrawPolygon(const double* x, const double* y, int n) {
    if (n < 2 || !m_dc) {
        return;
    }
    // The first point again at the end closes the outline.
    std::vector<double> dx(static_cast<size_t>(n) + 1), dy(static_cast<size_t>(n) + 1);
    LPtoDP(dx.data(), dy.data(), x, y, n);
    dx[n] = dx[0];
    dy[n] = dy[0];
    if (m_hitTest != 0 && !PolylineVisible(dx.data(), dy.data(), n + 1)) {
        return;
    }
    ScreenMode screen(this);
    KSMOOTHDRAW::DrawPolygon(m_dc, dx.data(), dy.data(), n + 1, m_drawMode != 0);
}

void KDC::DrawBox(double left, double top, double right, double bottom) {
    DrawLine(left, top, right, top, kCapNone, kCapNone);
    DrawLine(right, top, right, bottom, kCapNone, kCapNone);
    DrawLine(right, bottom, left, bottom, kCapNone, kCapNone);
    DrawLine(left, bottom, left, top, kCapNone, kCapNone);
}

void KDC::DrawCircle(double cx, double cy, double sx, double sy, double ex, double ey, int cap1,
                     int cap2) {
    const double d1 = KMath::Distance(cx, cy, sx, sy);
    const double d2 = KMath::Distance(cx, cy, ex, ey);
    const double angle = KMath::Angle(cx, cy, sx, sy, ex, ey);
    if (d2 > d1) {
        DrawCircle(cx, cy, sx, sy, angle, cap1, cap2);
    } else {
        DrawCircle(cx, cy, ex, ey, -angle, cap2, cap1);
    }
}

void KDC::DrawCircle(double cx, double cy, double sx, double sy, double sweep, int cap1, int cap2) {
    const double step = KMath::Radian(1.0);
    std::vector<double> xs{sx}, ys{sy};
    // The running angle is summed step by step, as the arcs of stored
    // drawings were.
    double angle = step;
    for (int k = 0; k < kMaxArcSteps; ++k, angle += step) {
        const double turn = sweep > 0 ? angle : -angle;
        if (sweep > 0 ? !(turn < sweep) : !(turn > sweep)) {
            break;
        }
        double ox = 0, oy = 0;
        KMath::Rotate(ox, oy, sx, sy, cx, cy, turn);
        xs.push_back(ox);
        ys.push_back(oy);
    }
    DrawPolyline(xs.data(), ys.data(), static_cast<int>(xs.size()), cap1, cap2);
}

void KDC::DrawIcon(double x, double y, const QImage* icon, int half) {
    KDevicePoint p;
    if (!icon || !MarkPixel(x, y, p)) {
        return;
    }
    ScreenMode screen(this);
    m_dc->DrawImage(p.x - half, p.y - half, *icon);
}

void KDC::DrawText(const std::string& text, double x, double y) {
    if (!m_dc) {
        return;
    }
    KDevicePoint p;
    LPtoDP(&p, &x, &y, 1);
    const KDeviceSize extent = m_dc->GetTextExtent(text);
    ScreenMode screen(this);
    m_dc->TextOut(p.x - extent.cx / 2, p.y - extent.cy / 2, text);
}

int KDC::TextOut(double x, double y, const std::string& text) {
    if (m_dc) {
        KDevicePoint p;
        LPtoDP(&p, &x, &y, 1);
        ScreenMode screen(this);
        m_dc->TextOut(p.x, p.y, text);
    }
    return 1;
}

int KDC::ExtTextOut(double x, double y, unsigned options, double left, double top, double right,
                    double bottom, const std::string& text) {
    if (m_dc) {
        const double xs[] = {x, left, right};
        const double ys[] = {y, top, bottom};
        KDevicePoint p[3];
        LPtoDP(p, xs, ys, 3);
        const KDeviceRect rect{p[1].x, p[1].y, p[2].x, p[2].y};
        ScreenMode screen(this);
        m_dc->ExtTextOut(p[0].x, p[0].y, options, &rect, text);
    }
    return 1;
}

void KDC::DrawDelete(double x, double y, int) {
    if (!m_dc) {
        return;
    }
    double px = 0, py = 0;
    LPtoDP(&px, &py, &x, &y, 1);
    ScreenMode screen(this);
    m_dc->MoveTo(PixelTrunc(px - kDeleteHalf), PixelTrunc(py - kDeleteHalf));
    m_dc->LineTo(PixelTrunc(px + kDeleteHalf), PixelTrunc(py + kDeleteHalf));
    m_dc->MoveTo(PixelTrunc(px + kDeleteHalf), PixelTrunc(py - kDeleteHalf));
    m_dc->LineTo(PixelTrunc(px - kDeleteHalf), PixelTrunc(py + kDeleteHalf));
}

void KDC::DrawCap(int cap, double x, double y, double fromX, double fromY) {
    if (cap == kCapDot) {
        m_dc->Ellipse(PixelTrunc(x - kCapHalf), PixelTrunc(y - kCapHalf), PixelTrunc(x + kCapHalf),
                      PixelTrunc(y + kCapHalf));
    } else if (cap == kCapArrow) {
        // The arrowhead's direction comes from the unrounded positions.
        DrawArrow(PixelTrunc(x), PixelTrunc(y), kArrowLength, -KMath::Angle(x, y, fromX, fromY));
    }
}

void KDC::DrawArrow(int x, int y, double length, double angle) {
    if (m_hitTest != 0 && !PointVisible(x, y)) {
        return;
    }
    double ax = 0, ay = 0, bx = 0, by = 0;
    KMath::Vector(ax, ay, x, y, angle - kArrowHalfAngle, length);
    KMath::Vector(bx, by, x, y, angle + kArrowHalfAngle, length);
    const std::vector<KDevicePoint> head{
        {x, y}, {PixelTrunc(ax), PixelTrunc(ay)}, {PixelTrunc(bx), PixelTrunc(by)}};
    m_dc->FillPolygon(head, KSurface::kAlternate,
                      KBrush{KBrush::kSolid, m_dc->GetCurrentPen().color});
    m_dc->MoveTo(head[0].x, head[0].y);
    m_dc->LineTo(head[1].x, head[1].y);
    m_dc->LineTo(head[2].x, head[2].y);
    m_dc->LineTo(head[0].x, head[0].y);
}

KPen KDC::SelectObject(const KPen& pen) {
    return m_dc ? m_dc->SelectObject(pen) : KPen{};
}

KBrush KDC::SelectObject(const KBrush& brush) {
    return m_dc ? m_dc->SelectObject(brush) : KBrush{};
}

KFont KDC::SelectObject(const KFont& font) {
    return m_dc ? m_dc->SelectObject(font) : KFont{};
}

QImage KDC::SelectObject(const QImage& bitmap) {
    return m_dc ? m_dc->SelectBitmap(bitmap) : QImage();
}

int KDC::SelectClipPolygon(const std::vector<KDevicePoint>& points, int fillMode) {
    return m_dc ? m_dc->SelectClipPolygon(points, fillMode) : KSurface::kRegionError;
}

bool KDC::SelectStockObject(int object) {
    return m_dc && m_dc->SelectStockObject(object);
}

int KDC::SetBkMode(int mode) {
    return m_dc ? m_dc->SetBkMode(mode) : 0;
}

KColorRef KDC::SetBkColor(KColorRef color) {
    return m_dc ? m_dc->SetBkColor(color) : kColorInvalid;
}

KColorRef KDC::SetTextColor(KColorRef color) {
    return m_dc ? m_dc->SetTextColor(color) : kColorInvalid;
}

unsigned KDC::SetTextAlign(unsigned align) {
    return m_dc ? m_dc->SetTextAlign(align) : 0;
}

int KDC::SetROP2(int rop) {
    return m_dc ? m_dc->SetROP2(rop) : 0;
}

int KDC::GetROP2() const {
    return m_dc ? m_dc->GetROP2() : 0;
}

int KDC::SaveDC() {
    return m_dc ? m_dc->SaveDC() : 0;
}

bool KDC::RestoreDC(int level) {
    return m_dc && m_dc->RestoreDC(level);
}

KPen KDC::GetCurrentPen() const {
    return m_dc ? m_dc->GetCurrentPen() : KPen{};
}

KBrush KDC::GetCurrentBrush() const {
    return m_dc ? m_dc->GetCurrentBrush() : KBrush{};
}

KFont KDC::GetCurrentFont() const {
    return m_dc ? m_dc->GetCurrentFont() : KFont{};
}

KDeviceSize KDC::GetTextExtent(const std::string& text) const {
    if (text.empty() || !m_dc) {
        return {};
    }
    const KDeviceSize pixels = m_dc->GetTextExtent(text);
    return {PixelTrunc(DToLLen(pixels.cx)), PixelTrunc(DToLLen(pixels.cy))};
}

KDeviceRect KDC::CornersToPixels(double left, double top, double right, double bottom) const {
    const double xs[] = {left, right};
    const double ys[] = {top, bottom};
    double dx[2], dy[2];
    LPtoDP(dx, dy, xs, ys, 2);
    return {PixelTrunc(dx[0]), PixelTrunc(dy[0]), PixelTrunc(dx[1]), PixelTrunc(dy[1])};
}

void KDC::Rectangle(double left, double top, double right, double bottom) {
    if (!m_dc) {
        return;
    }
    const KDeviceRect r = CornersToPixels(left, top, right, bottom);
    ScreenMode screen(this);
    m_dc->Rectangle(r.left, r.top, r.right, r.bottom);
}

void KDC::Ellipse(double left, double top, double right, double bottom) {
    if (!m_dc) {
        return;
    }
    const KDeviceRect r = CornersToPixels(left, top, right, bottom);
    ScreenMode screen(this);
    m_dc->Ellipse(r.left, r.top, r.right, r.bottom);
}

void KDC::FillRect(double left, double top, double right, double bottom, const KBrush* brush) {
    if (!m_dc) {
        return;
    }
    const double xs[] = {left, right};
    const double ys[] = {top, bottom};
    KDevicePoint p[2];
    LPtoDP(p, xs, ys, 2);
    if (m_hitTest != 0 && !BoxVisible(p[0], p[1])) {
        return;
    }
    if (!brush) {
        return;
    }
    ScreenMode screen(this);
    m_dc->FillRect({p[0].x, p[0].y, p[1].x, p[1].y}, *brush);
}

bool KDC::FillPoints(const double* x, const double* y, int n, int least,
                     std::vector<KDevicePoint>& points) const {
    if (!m_dc || n < least) {
        return false;
    }
    points.resize(static_cast<size_t>(n));
    LPtoDP(points.data(), x, y, n);
    return m_hitTest == 0 || PolygonVisible(points);
}

void KDC::FillPolygon(const double* x, const double* y, int n, const KBrush* brush, int fillMode) {
    std::vector<KDevicePoint> points;
    if (!FillPoints(x, y, n, 3, points) || !brush) {
        return;
    }
    ScreenMode screen(this);
    m_dc->FillPolygon(points, fillMode, *brush);
}

namespace {

struct TileSpan {
    long long first;
    long long last;
};

long long FloorDiv(long long value, long long step) {
    const long long quotient = value / step;
    return quotient * step > value ? quotient - 1 : quotient;
}

// The tiles 0..last of size `size` laid from `origin` that meet low..high
// (high exclusive).
TileSpan TilesMeeting(long long origin, int size, long long last, int low, int high) {
    return {std::max(0LL, FloorDiv(low - origin, size)),
            std::min(last, FloorDiv(high - 1 - origin, size))};
}

// The steps first..last of lines at base + step * i (each reaching from
// low to high beyond that) that can meet from..to; a step of slack on each
// side covers rounding, as the lines themselves are cut exactly.
TileSpan StepsMeeting(double base, double step, double low, double high, double from, double to,
                      long long first, long long last) {
    const double a = (from - high - base) / step;
    const double b = (to - low - base) / step;
    const double lo = std::floor(std::min(a, b)) - 1;
    const double hi = std::ceil(std::max(a, b)) + 1;
    if (!(lo <= hi) || hi < static_cast<double>(first) || lo > static_cast<double>(last)) {
        return {1, 0};
    }
    return {static_cast<long long>(std::max(static_cast<double>(first), lo)),
            static_cast<long long>(std::min(static_cast<double>(last), hi))};
}

// The box of a polygon's points: left, top, width, height.
KDeviceRect BoxOf(const std::vector<KDevicePoint>& points) {
    KDeviceRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const KDevicePoint& point : points) {
        box.left = std::min(box.left, point.x);
        box.top = std::min(box.top, point.y);
        box.right = std::max(box.right, point.x);
        box.bottom = std::max(box.bottom, point.y);
    }
    return box;
}

}  // namespace

void KDC::FillPolygon(const double* x, const double* y, int n, const QImage* bitmap, int once) {
    std::vector<KDevicePoint> points;
    if (!FillPoints(x, y, n, 3, points) || !bitmap || bitmap->isNull()) {
        return;
    }
    ScreenMode screen(this);
    // The clip lasts until screen mode ends.
    m_dc->SelectClipPolygon(points, KSurface::kWinding);  // the surface cuts far outlines
    const KDeviceRect box = BoxOf(points);
    // Far-off corners give a box wider than an int can hold; only what meets
    // the clip is drawn, so the sums are taken wide and cut to it.
    const long long width = static_cast<long long>(box.right) - box.left;
    const long long height = static_cast<long long>(box.bottom) - box.top;
    const int w = bitmap->width();
    const int h = bitmap->height();
    if (once != 0) {
        // Nothing of the bitmap lies beyond its own size.
        m_dc->BitBlt(box.left, box.top, static_cast<int>(std::min<long long>(width, w)),
                     static_cast<int>(std::min<long long>(height, h)), *bitmap, 0, 0);
        return;
    }
    const KDeviceRect clip = m_dc->GetClipBox();
    const TileSpan columns = TilesMeeting(box.left, w, width / w, clip.left, clip.right);
    const TileSpan rows = TilesMeeting(box.top, h, height / h, clip.top, clip.bottom);
    if (rows.first > rows.last || columns.first > columns.last) {
        return;
    }
    // One painting of the tiles that meet the clip: a clip set once, not once a tile.
    m_dc->TileImage(static_cast<int>(box.left + columns.first * w),
                    static_cast<int>(box.top + rows.first * h),
                    static_cast<int>((columns.last - columns.first + 1) * w),
                    static_cast<int>((rows.last - rows.first + 1) * h), *bitmap);
}

void KDC::FillPolygon(const double* x, const double* y, int n, double angle, const KBrush*) {
    std::vector<KDevicePoint> points;
    if (!FillPoints(x, y, n, 3, points) || !std::isfinite(angle)) {
        return;
    }
    ScreenMode screen(this);
    m_dc->SelectClipPolygon(points, KSurface::kWinding);  // the surface cuts far outlines
    const KDeviceRect box = BoxOf(points);
    const KDeviceRect clip = m_dc->GetClipBox();
    if (clip.right <= clip.left || clip.bottom <= clip.top) {
        return;
    }
    const double L = box.left, T = box.top, R = box.right, B = box.bottom;
    const double W = R - L;
    const double H = B - T;
    // Lines are computed in doubles and cut to the box before they become
    // pixels: near a quarter turn they run far beyond it. Nothing outside the
    // box shows through the clip, so the cut changes no pixel.
    auto line = [this, &box](double x1, double y1, double x2, double y2) {
        double ax = 0, ay = 0, bx = 0, by = 0, t0 = 0, t1 = 1;
        if (!ClipSegmentToBox(x1, y1, x2, y2, box.left - 1, box.top - 1, box.right + 1,
                              box.bottom + 1, ax, ay, bx, by, t0, t1)) {
            return;
        }
        m_dc->MoveTo(PixelTrunc(ax), PixelTrunc(ay));
        m_dc->LineTo(PixelTrunc(bx), PixelTrunc(by));
    };
    // Counts are bounded by the box whatever the angle; the bound only
    // guards against rounding far from the box.
    const double maxLines = W + H + 2;
    auto count = [maxLines](double value) {
        const double lines = std::min(std::fabs(std::trunc(value)), maxLines);
        return std::isnan(lines) ? 0LL : static_cast<long long>(lines);
    };
    // A box far larger than the surface holds lines by the billion; only
    // those that can meet the clip are drawn. Positions stay those of
    // stepping from the box's edge.
    const double clipLeft = clip.left - 1.0, clipRight = clip.right + 1.0;
    const double clipTop = clip.top - 1.0, clipBottom = clip.bottom + 1.0;

    double a = angle;
    if (a > kTwoPi) {
        a -= kTwoPi;
    } else if (a < -kTwoPi) {
        a += kTwoPi;
    }
    if (a == 0 || a == kPi) {
        const TileSpan lines = StepsMeeting(T, kHatchSpacing, 0, 0, clipTop, clipBottom, 0,
                                            static_cast<long long>(H) / kHatchSpacing - 1);
        for (long long i = lines.first; i <= lines.last; ++i) {
            line(L, T + kHatchSpacing * i, R, T + kHatchSpacing * i);
        }
        return;
    }
    if (a == kHalfPi || a == kThreeHalfPi) {
        const TileSpan lines = StepsMeeting(L, kHatchSpacing, 0, 0, clipLeft, clipRight, 0,
                                            static_cast<long long>(W) / kHatchSpacing - 1);
        for (long long i = lines.first; i <= lines.last; ++i) {
            line(L + kHatchSpacing * i, T, L + kHatchSpacing * i, B);
        }
        return;
    }
    const double d = std::trunc(std::fabs(kHatchSpacing / std::cos(a)));
    const long long k = count(H / d);
    const double tangent = std::tan(a);
    // Lines start from the bottom (or top) edge and reach the right side at
    // yR; k - 1 of them step into the box from the edge, m - 1 away from it.
    auto fan = [&](double edge, double inward) {
        const double yR = std::trunc(edge - W * tangent);
        const long long m = count((edge - yR) / d);
        // How far each line rises or falls over the part of the box in the
        // clip's columns, from its value at the left side.
        const double from = std::max(L, clipLeft), to = std::min(R, clipRight);
        if (from > to) {
            return;
        }
        const double rise = W > 0 ? (yR - edge) / W : 0;
        const double riseA = (from - L) * rise, riseB = (to - L) * rise;
        const double low = std::min(riseA, riseB), high = std::max(riseA, riseB);
        const TileSpan in =
            StepsMeeting(edge, inward * d, low, high, clipTop, clipBottom, 1, k - 1);
        for (long long i = in.first; i <= in.last; ++i) {
            line(L, edge + inward * i * d, R, yR + inward * i * d);
        }
        line(L, edge, R, yR);
        const TileSpan out =
            StepsMeeting(edge, -inward * d, low, high, clipTop, clipBottom, 1, m - 1);
        for (long long i = out.first; i <= out.last; ++i) {
            line(L, edge - inward * i * d, R, yR - inward * i * d);
        }
    };
    // Lines falling to the right (positive tangent) start from the bottom.
    // Such angles outside the two quarters named here (negative ones like -2,
    // and those between the rounded and the true quarter turns) would,
    // started from the top, leave most of the outline bare.
    if ((0 < a && a < kHalfPi) || (kPi < a && a < kThreeHalfPi) || tangent > 0) {
        fan(B, -1);
    } else {
        fan(T, 1);
    }
}
