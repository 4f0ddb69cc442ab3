/*
 * Maps world coordinates to device pixels as (world − origin) × scale and keeps the scroll sizes
 * and drag state that the mouse handlers change. Draw asks the currentJob callback for the job on
 * every call. It fills the client grey, paints the paper white, strokes each polyline in the
 * colour of its data value after KPrinting's scale and offset, then adds dash-dot column and
 * dotted row page boundaries. ZoomAll, ZoomToRect, clicks and the wheel only change the scale and
 * origin. Nothing here repaints, so the owner must redraw after each call.
 */
#include "apps/plotdesk/view/plotdeskviewcore.h"

#include <algorithm>
#include <cmath>

#include "core/model/plot/kprinting.h"
#include "platform/surface/ksurface.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

constexpr KColorRef kBackground = KRgb(192, 192, 192);
constexpr KColorRef kPageLines = KRgb(0, 0, 255);
// One wheel notch or click zooms in by 1.2. The next constant is its reciprocal, so one notch up
// and one down return to the same scale within rounding.
constexpr double kZoomStep = 1.2;
constexpr double kZoomOutStep = 0.8333333333333334;
// Equal to the member's initial scale; the wheel restarts from it when the scale is zero.
constexpr double kStartScale = 0.002;
// A drag must exceed this in both directions, world units, to zoom to it.
constexpr double kDragMinimum = 10;

// Data values 0, 1 and 2 pick black, blue and red. Any other value draws in the background grey.
KColorRef LineColour(int32_t data) {
    switch (data) {
        case 0: return kColorBlack;
        case 1: return KRgb(0, 0, 255);
        case 2: return KRgb(255, 0, 0);
        default: return kBackground;
    }
}

int Truncated(double value) {
    // Values out of range, infinities and NaN are pinned at ±2e9 so the int cast stays defined.
    // NaN fails both comparisons and lands on the negative limit.
    if (!(value > -2e9 && value < 2e9)) return value > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(value);
}

}  // namespace

PlotdeskViewCore::PlotdeskViewCore(KPrinting& printing, std::function<IIPrintFile*()> currentJob)
    : m_printing(printing), m_currentJob(std::move(currentJob)) {}

// Negative sizes become 0, which ZoomAll and ZoomToRect treat as a client without room.
void PlotdeskViewCore::SetClientSize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

void PlotdeskViewCore::GetScrollSizes(int& width, int& height) const {
    width = m_scrollWidth;
    height = m_scrollHeight;
}

void PlotdeskViewCore::GetScrollPosition(int& x, int& y) const {
    x = m_scrollX;
    y = m_scrollY;
}

int PlotdeskViewCore::ToDeviceX(double world) const { return Truncated((world - m_originX) * m_scale); }
int PlotdeskViewCore::ToDeviceY(double world) const { return Truncated((world - m_originY) * m_scale); }

void PlotdeskViewCore::Draw(KSurface& surface) {
    surface.Fill(kBackground);
    IIPrintFile* job = m_currentJob();
    // With no selected job or no usable queue, only the grey background is drawn.
    if (!job || !m_printing.IsUsable()) return;
    const double s = m_printing.GetScale();
    long ox = 0, oy = 0;
    m_printing.GetOffset(ox, oy);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    job->GetRect(&x1, &y1, &x2, &y2);

    // The paper, cut to the client and 10 pixels past the far corner.
    const auto clampX = [this](int x) { return std::clamp(x, 0, m_width); };
    const auto clampY = [this](int y) { return std::clamp(y, 0, m_height); };
    const int left = clampX(ToDeviceX(x1 * s)), top = clampY(ToDeviceY(y1 * s));
    const int right = clampX(ToDeviceX(x2 * s + ox)) + 10;
    const int bottom = clampY(ToDeviceY(y2 * s + oy)) + 10;
    KBrush white;
    white.color = kColorWhite;
    surface.FillRect(KDeviceRect{left, top, right, bottom}, white);

    int32_t count = 0;
    job->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        IUnknown* object = nullptr;  // lent by the job
        job->GetAt(i, &object);
        void* raw = nullptr;
        // Items that are not polylines are skipped. QueryInterface adds a reference, which the
        // Release below returns; the job's own object is only borrowed.
        if (!object || object->QueryInterface(IIPolyline::Iid, &raw) != S_OK || !raw) continue;
        auto* polyline = static_cast<IIPolyline*>(raw);
        int32_t data = 0, points = 0;
        polyline->get_Data(&data);
        polyline->get_Count(&points);
        surface.SelectObject(KPen{KPen::kSolid, 1, LineColour(data)});
        for (int32_t k = 0; k < points; ++k) {
            double x = 0, y = 0;
            polyline->GetAt(k, &x, &y);
            // Each point takes the queue's scale and offset before the view's own mapping, so the
            // preview shows the job as placed for plotting.
            const int dx = ToDeviceX(ox + x * s), dy = ToDeviceY(oy + y * s);
            if (k == 0) {
                surface.MoveTo(dx, dy);
            } else {
                surface.LineTo(dx, dy);
            }
        }
        polyline->Release();
    }

    long pw = 0, ph = 0;
    m_printing.GetPage(pw, ph);
    const long nx = m_printing.GetPageNumX(job), ny = m_printing.GetPageNumY(job);
    surface.SelectObject(KPen{KPen::kDashDot, 1, kPageLines});
    // Only interior boundaries are drawn: n pages across give n − 1 lines. With pw 1000, offset 0,
    // queue scale 1, origin 100 and view scale 0.3, the first line lies at pixel (1000 − 100) ×
    // 0.3 = 270.
    for (long i = 1; i < nx; ++i) {
        const double x = static_cast<double>(ox + i * pw);
        surface.MoveTo(ToDeviceX(x), ToDeviceY(oy + y1 * s));
        surface.LineTo(ToDeviceX(x), ToDeviceY(oy + y2 * s));
    }
    surface.SelectObject(KPen{KPen::kDot, 1, kPageLines});
    for (long i = 1; i < ny; ++i) {
        const double y = static_cast<double>(oy + i * ph);
        surface.MoveTo(ToDeviceX(ox + x1 * s), ToDeviceY(y));
        surface.LineTo(ToDeviceX(ox + x2 * s), ToDeviceY(y));
    }
}

void PlotdeskViewCore::ZoomAll() {
    IIPrintFile* job = m_currentJob();
    if (!job) return;
    // Twenty pixels are kept free. For a 620 × 520 client and a 2000 × 1000 job, the scale is
    // min(600 / 2000, 500 / 1000) = 0.3 and the scroll sizes are 610 × 510.
    const int right = m_width - 20, bottom = m_height - 20;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    job->GetRect(&x1, &y1, &x2, &y2);
    // The negated comparisons also reject NaN extents. The view then keeps its scale, origin and
    // scroll sizes.
    if (!(x2 > x1) || !(y2 > y1) || right <= 0 || bottom <= 0) return;
    m_originX = x1;
    m_originY = y1;
    m_scale = std::min(right / (x2 - x1), bottom / (y2 - y1));
    m_scrollWidth = right + 10;
    m_scrollHeight = bottom + 10;
}

void PlotdeskViewCore::LButtonDown(int x, int y) {
    // A second press during a drag is ignored, so the first start point stays.
    if (!m_currentJob() || m_dragStart) return;
    m_dragStart = Point{x, y};
    m_dragEnd = Point{x, y};
}

void PlotdeskViewCore::MouseMove(int x, int y) {
    if (m_dragStart) m_dragEnd = Point{x, y};
}

void PlotdeskViewCore::LButtonUp(int x, int y) {
    IIPrintFile* job = m_currentJob();
    // A release without a drag, a job or a usable queue only ends the drag.
    if (!m_printing.IsUsable() || !job || !m_dragStart) {
        m_dragStart.reset();
        return;
    }
    m_dragEnd = Point{x, y};
    const double sx = m_dragStart->x / m_scale + m_originX;
    const double sy = m_dragStart->y / m_scale + m_originY;
    const double ex = m_dragEnd.x / m_scale + m_originX;
    const double ey = m_dragEnd.y / m_scale + m_originY;
    // Pixels become world units by dividing by the scale. At 0.36 a 3-pixel move is 8.3 units,
    // under kDragMinimum, so it counts as a click and zooms in by 1.2 about the unchanged origin.
    if (std::abs(ex - sx) > kDragMinimum && std::abs(ey - sy) > kDragMinimum) {
        ZoomToRect(sx, sy, ex, ey);
    } else {
        m_scale *= kZoomStep;
    }
    m_dragStart.reset();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    job->GetRect(&x1, &y1, &x2, &y2);
    // f is the scale or its reciprocal, whichever is at least 1. The scroll sizes and position
    // change only when both results are positive.
    const double f = m_scale > 1 ? m_scale : 1 / m_scale;
    const int width = Truncated((x2 - x1) * f + m_originX);
    const int height = Truncated((y2 - y1) * f + m_originY);
    if (width > 0 && height > 0) {
        m_scrollWidth = width;
        m_scrollHeight = height;
        m_scrollX = Truncated(m_originX);
        m_scrollY = Truncated(m_originY);
    }
}

void PlotdeskViewCore::ZoomToRect(double sx, double sy, double ex, double ey) {
    const double l = 0, t = 0, r = m_width, b = m_height;
    // A client without area has no proportions to keep.
    if (r <= l || b <= t) return;
    // The corners are ordered so the extents below are never negative.
    if (sx > ex) std::swap(sx, ex);
    if (sy > ey) std::swap(sy, ey);
    const double u = (r - l) / (b - t);
    // The rectangle is stretched on its relatively shorter side to the client's aspect, so no
    // selected part is cut. For example, at scale 0.3 from (100, 50), dragging from (0, 0) to
    // (310, 100) gives 1033.3 × 333.3 world units. 1033.3 / 620 beats 333.3 / 520, so ey becomes
    // 50 + 1033.3 × 520 / 620 and the scale becomes 620 / 1033.3 = 0.6.
    if (std::abs(ey - sy) / (b - t) > std::abs(ex - sx) / (r - l)) {
        ex = sx + (ey - sy) * u;
    } else {
        ey = sy + (ex - sx) / u;
    }
    m_scale = (r - l) / (ex - sx);
    // ex − sx equals r / m_scale and ey − sy equals b / m_scale, so the origin taken back from the
    // far corner is the near corner.
    m_originX = ex - r / m_scale;
    m_originY = ey - b / m_scale;
}

void PlotdeskViewCore::RButtonDown() {
    if (m_printing.IsUsable() && m_currentJob()) ZoomAll();
}

void PlotdeskViewCore::MouseWheel(int delta) {
    if (!m_currentJob()) return;
    // A zero scale would stay zero under multiplication, so it restarts at kStartScale first.
    if (m_scale == 0) m_scale = kStartScale;
    m_scale *= delta > 0 ? kZoomStep : kZoomOutStep;
}

void PlotdeskViewCore::Scroll(int x, int y) {
    // The origin takes the previous position, so a new position applies only from the next Scroll
    // call.
    m_originX = m_scrollX;
    m_originY = m_scrollY;
    m_scrollX = x;
    m_scrollY = y;
}

std::optional<std::pair<PlotdeskViewCore::Point, PlotdeskViewCore::Point>>
PlotdeskViewCore::GetDragRect() const {
    if (!m_dragStart) return std::nullopt;
    return std::make_pair(*m_dragStart, m_dragEnd);
}
