/*
 * Carries out the box zoom and the history behind the right button. A left press stores the point
 * twice in frame-local coordinates, and each move updates the second point and repaints the dotted
 * box through OnDraw. The release converts both points to view coordinates and picks ZoomRect,
 * ZoomPage or ZoomIn by the box's direction and the modifier keys. Every zoom ends in Apply, which
 * pushes the current scroll origin and scale before setting the new ones. ZoomBack pops the latest
 * entry, and the three history vectors always change together.
 */
#include "drafttools/view/ktoolzoom.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/view/kslipbox.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

namespace {

constexpr double kMmPerInch = 0.03937007874015748;
// The history keeps its first two entries and the latest one.
constexpr size_t kKeptHistory = 2;
// ZoomPage fits a world square of this half size about the box centre.
constexpr double kPageHalf = 1000;
constexpr KColorRef kBoxColor = 255;

}  // namespace

KToolZoom::KToolZoom(KDocument* document, KScrollView* view) : KBaseTool(document, view) {
    KToolZoom::Enter();
}

// The view may be going away with its registry: no repaint here.
KToolZoom::~KToolZoom() = default;

// Only the drag is cleared; the zoom history outlives entering and leaving the tool.
void KToolZoom::Enter() {
    m_arrPoint.clear();
}

void KToolZoom::Exit() {
    m_arrPoint.clear();
    // The repaint removes the dotted box.
    Refresh(1);
}

int KToolZoom::IsIdeal() {
    // The tool counts as idle only with no drag and an empty history, so a single zoom keeps it
    // from being idle.
    return m_arrPoint.empty() && m_arrScale.empty() ? 1 : 0;
}

void KToolZoom::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    // A press during a drag is ignored.
    if (!IsUsable() || !m_arrPoint.empty()) {
        return;
    }
    // Points are kept local to the current frame, so OnDraw can draw them with the frame's
    // coordinates attached.
    const KPoint local = ToFrame(world);
    m_arrPoint = {local, local};
}

void KToolZoom::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(kCursorZoom);
    if (m_arrPoint.empty()) {
        return;
    }
    m_arrPoint[1] = ToFrame(world);
    // The repaint redraws the box through OnDraw at its new corner.
    Refresh(0);
}

void KToolZoom::OnLButtonUp(unsigned flags, KDevicePoint, KPoint) {
    if (!IsUsable() || m_arrPoint.empty()) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint p = m_arrPoint[0];
    KPoint q = m_arrPoint[1];
    // Both corners go to view coordinates, which the size test and the zoom methods work in.
    KFrame::VLToG(frame, dc, p.x, p.y);
    KFrame::VLToG(frame, dc, q.x, q.y);
    // A box of kLeastBox or less in either direction only ends the drag. Example: a box 10 wide
    // and 3 high zooms nothing.
    if (std::fabs(q.x - p.x) > kLeastBox && std::fabs(q.y - p.y) > kLeastBox) {
        // An end y greater than or equal to the press y goes to ZoomRect, or to ZoomPage with
        // Shift or Ctrl; a smaller end y goes to ZoomIn.
        if (q.y >= p.y) {
            if (flags & (KViewCore::kFlagShift | KViewCore::kFlagControl)) {
                ZoomPage(dc, p.x, p.y, q.x, q.y);
            } else {
                ZoomRect(dc, p.x, p.y, q.x, q.y);
            }
        } else {
            ZoomIn(dc, p.x, p.y, q.x, q.y);
        }
    }
    // Exit runs on every release, whether or not a zoom happened.
    Exit();
}

void KToolZoom::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // The right button steps back only when no drag is under way; during a drag it only cancels
    // the box.
    if (m_arrPoint.empty()) {
        ZoomBack(m_pView->GetKDC());
    }
    Exit();
}

void KToolZoom::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame || m_arrPoint.empty()) {
        return;
    }
    // The scope restores the device context's coordinates after the frame's have been attached for
    // drawing.
    KCoordScope coordinate(dc);
    KFrame::AttachCoord(dc, frame);
    KPenScope pen(dc, kBoxColor, KPen::kDot, 1);
    const KPoint& a = m_arrPoint[0];
    const KPoint& b = m_arrPoint[1];
    // Four lines trace the box corner to corner, whichever way it was dragged.
    dc->DrawLine(a.x, a.y, b.x, a.y, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(b.x, a.y, b.x, b.y, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(b.x, b.y, a.x, b.y, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(a.x, b.y, a.x, a.y, KDC::kCapNone, KDC::kCapNone);
}

void KToolZoom::Apply(KDC* dc, double scale, double ox, double oy) {
    // With more than two entries, the history is cut back to its first two before the push, so it
    // never exceeds three. The two oldest views stay and the newest replaces the one before.
    // Example: size 3, then 2, then 3 after the push.
    if (m_arrScale.size() > kKeptHistory) {
        m_arrOrgX.resize(kKeptHistory);
        m_arrOrgY.resize(kKeptHistory);
        m_arrScale.resize(kKeptHistory);
    }
    // The origin is stored as the negated scroll position, and ZoomBack negates it again for
    // ScrollToPosition.
    const KDevicePoint scroll = m_pView->GetScrollPosition();
    m_arrOrgX.push_back(-scroll.x);
    m_arrOrgY.push_back(-scroll.y);
    m_arrScale.push_back(dc->GetScale());
    // The slide is drawn shrinking when the current scale is larger than the new one.
    DrawSlipBox(dc, dc->GetScale() > scale ? 1 : 0);
    dc->SetScale(scale);
    // The new origin is negated in the same way into a scroll position and truncated to whole
    // pixels.
    m_pView->ScrollToPosition({static_cast<int>(-ox), static_cast<int>(-oy)});
    m_pView->GetKDC();
}

void KToolZoom::ZoomRect(KDC* dc, double x1, double y1, double x2, double y2) {
    const KDeviceRect client = m_pView->GetClientRect();
    double scale = 0, ox = 0, oy = 0;
    {
        // The zoom is worked out with a default coordinate block in force, so the box is read in
        // plain view coordinates; the earlier block returns when the scope ends.
        KCoordScope saved(dc, KCoordinate());
        dc->ZoomRect(scale, ox, oy, x1, y1, x2, y2, client.left, client.top, client.right,
                     client.bottom);
    }
    Apply(dc, scale, ox, oy);
}

void KToolZoom::ZoomPage(KDC* dc, double x1, double y1, double x2, double y2) {
    double ratio = 0;
    // A cancelled scale dialog leaves both the view and the history as they are.
    if (!KUiService::Current().ChooseZoomScale(ratio)) {
        return;
    }
    const KDeviceSize dpi = m_pView->GetLogicalDpi();
    const auto perMmX = static_cast<float>(dpi.cx * kMmPerInch);
    const auto perMmY = static_cast<float>(dpi.cy * kMmPerInch);
    // The box centre becomes the device point that the target device rectangle is laid around.
    const double cx = (x1 + x2) / 2;
    const double cy = (y1 + y2) / 2;
    KDevicePoint centre;
    dc->LPtoDP(&centre, &cx, &cy, 1);
    // The 2000-unit world square maps to 2h by 2v pixels. Example: at 96 dpi and ratio 1, perMmX
    // is about 3.78, so h is about 3780 and the square spans about 7560 pixels.
    const double h = perMmX * kPageHalf * ratio;
    const double v = perMmY * kPageHalf * ratio;
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, cx - kPageHalf, cy - kPageHalf, cx + kPageHalf, cy + kPageHalf,
                 static_cast<int>(centre.x - h), static_cast<int>(centre.y - v),
                 static_cast<int>(centre.x + h), static_cast<int>(centre.y + v));
    Apply(dc, scale, ox, oy);
}

void KToolZoom::ZoomIn(KDC* dc, double x1, double y1, double x2, double y2) {
    // Sorting the corners keeps the box's device width and height non-negative whichever way it
    // was drawn.
    const double lx[2] = {std::min(x1, x2), std::max(x1, x2)};
    const double ly[2] = {std::min(y1, y2), std::max(y1, y2)};
    KDevicePoint d[2];
    dc->LPtoDP(d, lx, ly, 2);
    const KDeviceRect client = m_pView->GetClientRect();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // An empty client area would divide by zero below.
    if (width <= 0 || height <= 0) {
        return;
    }
    // c is the larger share of the view that the box covers in pixels; the box maps to half that
    // share about the view centre. Example: 200 of 800 wide and 100 of 600 high give c = 0.25 and
    // a target of about 100 by 74 pixels.
    const double c = std::max(static_cast<double>(d[1].x - d[0].x) / width,
                              static_cast<double>(d[1].y - d[0].y) / height);
    const int mx = (client.left + client.right) / 2;
    const int my = (client.top + client.bottom) / 2;
    const int hw = static_cast<int>(c * width * 0.25);
    const int hh = static_cast<int>(c * height * 0.25);
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, lx[0], ly[0], lx[1], ly[1], mx - hw, my - hh, mx + hw, my + hh);
    Apply(dc, scale, ox, oy);
}

void KToolZoom::ZoomFull(KDC* dc) {
    // Without a top layer or a selected frame, nothing changes.
    KLayer* layer = KDocument::GetTopLayer();
    KFrame* frame = layer ? layer->GetSelFrame() : nullptr;
    if (!frame) {
        return;
    }
    KDeviceRect client = m_pView->GetClientRect();
    // A tenth of the client width and height comes off each side; a client too small for that
    // leaves the view as it is.
    const int dx = (client.right - client.left) / 10;
    const int dy = (client.bottom - client.top) / 10;
    client = {client.left + dx, client.top + dy, client.right - dx, client.bottom - dy};
    if (client.right <= client.left || client.bottom <= client.top) {
        return;
    }
    double l = KScrollView::kNoExtent, t = KScrollView::kNoExtent;
    double r = -KScrollView::kNoExtent, b = -KScrollView::kNoExtent;
    frame->Rect(l, t, r, b);
    // An empty frame leaves the extents inverted and ends here.
    if (r < l || b < t) {
        return;
    }
    const double width = client.right - client.left;
    const double height = client.bottom - client.top;
    // The direction with less world a pixel widens to the other's share.
    if ((r - l) / width < (b - t) / height) {
        const double centre = (l + r) / 2;
        const double half = (b - t) / height * width / 2;
        l = centre - half;
        r = centre + half;
    } else {
        const double centre = (t + b) / 2;
        const double half = (r - l) / width * height / 2;
        t = centre - half;
        b = centre + half;
    }
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, l, t, r, b, client.left, client.top, client.right, client.bottom);
    Apply(dc, scale, ox, oy);
}

void KToolZoom::ZoomBack(KDC* dc) {
    // With no history there is nothing to return to.
    if (m_arrScale.empty()) {
        return;
    }
    const double ox = m_arrOrgX.back();
    const double oy = m_arrOrgY.back();
    const double scale = m_arrScale.back();
    // Scale and scroll are restored the way Apply set them, and only then is the entry dropped.
    DrawSlipBox(dc, dc->GetScale() > scale ? 1 : 0);
    dc->SetScale(scale);
    m_pView->ScrollToPosition({static_cast<int>(-ox), static_cast<int>(-oy)});
    m_pView->GetKDC();
    m_arrOrgX.pop_back();
    m_arrOrgY.pop_back();
    m_arrScale.pop_back();
}

void KToolZoom::DrawSlipBox(KDC* dc, int shrink) {
    KSlipBox::Draw(*m_pView, dc, shrink != 0);
}
