/*
 * A zoom tool. A left drag zooms into the box, and a drag shorter than kLeastBox either way zooms
 * about the point. The right button goes back to the remembered view or, with none, zooms out by
 * two. Every zoom goes through ZoomRect. It gets from the DC the scale and origin that fit a world
 * rectangle into the client and refuses scales past the limits. When the scale does not fall, it
 * keeps the previous scale and scroll as one history entry. ZoomFullH and ZoomFullV are static
 * helpers that fit the selected bed into the view.
 */
#include "marker/tools/ktoolmzoomfull.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/view/kslipbox.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"

namespace {

// ZoomFull leaves this many pixels left of and above the marker, and moves
// the bottom edge this far.
constexpr int kFullInset = 20;
// How far ZoomFull moves the bottom edge: down when across, up otherwise.
constexpr int kFullBottomShift = 10;

void ScrollTo(KMScrollView& view, double x, double y) {
    view.ScrollToPosition({static_cast<int>(x), static_cast<int>(y)});
    view.GetKDC();
}

}  // namespace

KToolMZoomFull::KToolMZoomFull(KMScrollView& view) : KMBaseTool(view) { Enter(); }

KToolMZoomFull::~KToolMZoomFull() { m_points.clear(); }

void KToolMZoomFull::Enter() {
    m_points.clear();
    m_originX.clear();
    m_originY.clear();
    m_scales.clear();
}

void KToolMZoomFull::Exit() {
    m_points.clear();
    // Redraws only while the view has a window.
    if (View().HasWindow()) View().EraseBkgnd();
}

void KToolMZoomFull::DrawSlipBox(KDC* dc, int out) { KSlipBox::Draw(View(), dc, out != 0); }

void KToolMZoomFull::ZoomRect(KDC* dc, double x1, double y1, double x2, double y2) {
    const KDeviceRect client = View().GetClientRect();
    double s = 0, ox = 0, oy = 0;
    dc->ZoomRect(s, ox, oy, x1, y1, x2, y2, client.left, client.top, client.right,
                 client.bottom);
    const double c = dc->GetScale();
    // A smaller new scale is a zoom out, refused below kMinScale. Otherwise it is a zoom in,
    // refused above kMaxScale, and the old scale and scroll replace any earlier entry. Only one
    // step back is ever kept.
    if (c > s) {
        if (s < kMinScale) return;
        DrawSlipBox(dc, 1);
    } else {
        if (s > kMaxScale) return;
        DrawSlipBox(dc, 0);
        const KDevicePoint scroll = View().GetScrollPosition();
        // The origin is stored as the negated scroll; ScrollTo negates it again.
        m_originX.assign(1, -scroll.x);
        m_originY.assign(1, -scroll.y);
        m_scales.assign(1, c);
    }
    dc->SetScale(s);
    ScrollTo(View(), -ox, -oy);
}

void KToolMZoomFull::ZoomBack(KDC* dc) {
    if (!HasHistory()) return;
    const double scale = m_scales.back();
    // The slip box is drawn outward when the restored scale is smaller.
    DrawSlipBox(dc, dc->GetScale() > scale ? 1 : 0);
    dc->SetScale(scale);
    ScrollTo(View(), -m_originX.back(), -m_originY.back());
    m_originX.pop_back();
    m_originY.pop_back();
    m_scales.pop_back();
}

void KToolMZoomFull::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    // A second press while a box is live is ignored.
    if (!SelBed() || !m_points.empty()) return;
    m_points = {world, world};
}

void KToolMZoomFull::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!SelBed()) return;
    SetIconCursor(kCursorZoom);
    if (m_points.empty()) return;
    m_points[1] = world;
    View().EraseBkgndOT();
}

void KToolMZoomFull::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    if (!SelBed() || m_points.empty()) return;
    KPoint a = m_points[0], b = m_points[1];
    // The size test is made on shrunk points, in drawn coordinates.
    KMaker::ShrinkPoint(a.x, a.y, 0, 0);
    KMaker::ShrinkPoint(b.x, b.y, 0, 0);
    if (std::fabs(b.x - a.x) < kLeastBox || std::fabs(b.y - a.y) < kLeastBox) {
        // A click: half the client's pixels taken as millimetres each way,
        // so the view comes to about a pixel a millimetre about the point.
        const KDeviceSize client = View().GetClientSize();
        // With an 800 by 600 client, the box becomes 800 by 600 units centred on the click.
        const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
        const double hw = client.cx / 2.0, hh = client.cy / 2.0;
        a = KPoint(cx - hw, cy - hh);
        b = KPoint(cx + hw, cy + hh);
    }
    ZoomRect(View().GetKDC(), a.x, a.y, b.x, b.y);
    // Exit clears the points and redraws.
    Exit();
}

void KToolMZoomFull::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!SelBed()) return;
    // A right click during a drag only cancels it.
    if (!m_points.empty()) {
        Exit();
        return;
    }
    KDC* dc = View().GetKDC();
    // The single history entry is used up, so the next right click zooms out.
    if (HasHistory()) {
        ZoomBack(dc);
        Exit();
        return;
    }
    // The client grown by half its size on every side: out by two.
    const KDeviceRect client = View().GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    // A client from 0 to 800 becomes -400 to 1200: 1600 wide, twice the size.
    const KDevicePoint corners[2] = {{client.left - w / 2, client.top - h / 2},
                                     {client.right + w / 2, client.bottom + h / 2}};
    KPoint world[2];
    dc->DPtoLP(corners, world, 2);
    ZoomRect(dc, world[0].x, world[0].y, world[1].x, world[1].y);
    View().EraseBkgnd();
}

void KToolMZoomFull::OnDraw(KDC* dc) {
    if (m_points.empty() || !dc) return;
    KPoint a = m_points[0], b = m_points[1];
    KMaker::ShrinkPoint(a.x, a.y, 0, 0);
    KMaker::ShrinkPoint(b.x, b.y, 0, 0);
    // The previous draw mode is restored after the box is drawn.
    const int mode = dc->SetDrawMode(0);
    {
        KPenScope pen(dc, kColorBlack, KPen::kDot, 1);
        dc->DrawLine(a.x, a.y, b.x, a.y, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(b.x, a.y, b.x, b.y, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(b.x, b.y, a.x, b.y, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(a.x, b.y, a.x, a.y, KDC::kCapNone, KDC::kCapNone);
    }
    dc->SetDrawMode(mode);
}

void KToolMZoomFull::ZoomFullH(KMScrollView& view) { ZoomFull(view, true); }

void KToolMZoomFull::ZoomFullV(KMScrollView& view) { ZoomFull(view, false); }

// Fits a square world area, side by side, into a square device area at the inset corner.
void KToolMZoomFull::ZoomFull(KMScrollView& view, bool across) {
    const KMBed* bed = view.GetSelBed();
    if (!bed) return;
    const KDeviceRect client = view.GetClientRect();
    const int left = client.left + kFullInset;
    const int top = client.top + kFullInset;
    const int right = client.right;
    const int bottom = client.bottom + (across ? kFullBottomShift : -kFullBottomShift);
    double length = 0, width = 0;
    bed->GetRange(length, width);
    const KDevicePoint corner{left, top};
    KPoint p;
    // The world point at the inset corner becomes the top-left of the square.
    view.ViewDPtoLP(&corner, &p, 1);
    // Across: the length fills the width when it is the longer side, else
    // the fabric width fills the height; down the other way round.
    const bool longer = length > width;
    // For example, with length 3000 and width 1500, across fills right - left with 3000. Down
    // fills bottom - top with 1500 instead.
    const bool fillWidth = longer == across;
    const double side = fillWidth ? length : width;
    const int square = fillWidth ? right - left : bottom - top;
    KDC* dc = view.GetKDC();
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, p.x, p.y, p.x + side, p.y + side, left, top, left + square,
                 top + square);
    dc->SetScale(scale);
    // The view returns to scroll position zero; ox and oy are not used here.
    ScrollTo(view, 0, 0);
    view.DelayEraseBkgnd(1);
}
