/*
 * Runs the digitizer view's magnifier. A left press puts two equal corners into m_box, mouse moves
 * drag the second one and OnDraw outlines them. On release, a big enough box goes to ZoomRect,
 * which takes the fitting scale and offsets from the drawing context, plays the slip-box animation
 * and scrolls there. Each zoom-in keeps the view before it as a one-entry history for ZoomBack,
 * and ZoomFull works apart from it, fitting the board into the view.
 */
#include "digitizer/tools/idigitzoomfulltool.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/tools/kbasedoc.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kbasewnd.h"
#include "digitizer/tools/kdigiticons.h"
#include "platform/surface/ksurface.h"

namespace {

// ZoomFull leaves this many pixels free right of and below the board.
constexpr int kFullMargin = 20;
// Ten frames of 10 ms hold the view for about a tenth of a second per animation.
constexpr int kSlipSteps = 10;
constexpr auto kSlipPause = std::chrono::milliseconds(10);

KDevicePoint ViewportOrigin(const KDC* dc) {
    return dc->GetDC() ? dc->GetDC()->GetViewportOrg() : KDevicePoint{};
}

// The casts truncate toward zero, so an offset of -12.7 scrolls to -12.
void SetScroll(KBaseWnd* wnd, double x, double y) {
    wnd->SetScrollPos(KBaseWnd::kHorz, static_cast<int>(x), true);
    wnd->SetScrollPos(KBaseWnd::kVert, static_cast<int>(y), true);
}

}  // namespace

IDigitZoomFullTool::IDigitZoomFullTool() {
    Enter();
}

IDigitZoomFullTool::~IDigitZoomFullTool() {
    Exit();
}

void IDigitZoomFullTool::Enter() {
    m_box.clear();
}

void IDigitZoomFullTool::Exit() {
    m_box.clear();
    Refresh(1);
}

// Both corners start at the press point, so the box is empty until the mouse moves.
void IDigitZoomFullTool::OnLButtonDown(unsigned, KDevicePoint, const KPoint& world) {
    if (!IsUsable() || !m_box.empty()) return;
    m_box.push_back(std::make_unique<KPoint>(world.x, world.y));
    m_box.push_back(std::make_unique<KPoint>(world.x, world.y));
}

// Only a drag moves the second corner and repaints without erasing; the cross cursor is set on
// every move.
void IDigitZoomFullTool::OnMouseMove(unsigned, KDevicePoint, const KPoint& world) {
    if (!IsUsable()) return;
    if (m_box.size() == 2) {
        *m_box[1] = KPoint(world.x, world.y);
        Refresh(0);
    }
    SetIconCursor(KDigitIcons::kCross);
}

void IDigitZoomFullTool::OnLButtonUp(unsigned, KDevicePoint, const KPoint&) {
    if (!IsUsable() || m_box.size() != 2) return;
    const double x1 = m_box[0]->x, y1 = m_box[0]->y, x2 = m_box[1]->x, y2 = m_box[1]->y;
    // A 10 by 3 mm box does not zoom, since 3 is not above kMinBox; Exit drops the box and
    // repaints either way.
    if (std::abs(x2 - x1) > kMinBox && std::abs(y2 - y1) > kMinBox) {
        if (KDC* dc = KBaseMessage::GetKDC(nullptr)) ZoomRect(dc, x1, y1, x2, y2);
    }
    Exit();
}

void IDigitZoomFullTool::OnRButtonDown(unsigned, KDevicePoint, const KPoint&) {
    if (!IsUsable()) return;
    if (!m_box.empty()) {
        Exit();
        return;
    }
    KDC* dc = KBaseMessage::GetKDC(nullptr);
    KBaseWnd* wnd = KBaseMessage::GetWnd();
    if (!dc || !wnd) return;
    if (HasHistory()) {
        ZoomBack(dc);
        Exit();
        return;
    }
    // The client rectangle grown by half its size on every side: a zoom-out
    // by half about the view's centre.
    const KDeviceRect client = wnd->GetClientRect();
    // For a client rectangle (0, 0, 800, 600) the corners are (-400, -300) and (1200, 900), twice
    // as wide and as high as the view.
    const int w = client.right - client.left, h = client.bottom - client.top;
    const KDevicePoint corners[2] = {{client.left - w / 2, client.top - h / 2},
                                     {client.right + w / 2, client.bottom + h / 2}};
    KPoint world[2];
    dc->DPtoLP(corners, world, 2);
    ZoomRect(dc, world[0].x, world[0].y, world[1].x, world[1].y);
    Refresh(1);
}

void IDigitZoomFullTool::ZoomRect(KDC* dc, double x1, double y1, double x2, double y2) {
    KBaseWnd* wnd = KBaseMessage::GetWnd();
    if (!IsUsable() || !dc || !wnd) return;
    const KDeviceRect client = wnd->GetClientRect();
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, x1, y1, x2, y2, client.left, client.top, client.right,
                 client.bottom);
    const KDevicePoint origin = ViewportOrigin(dc);
    const double current = dc->GetScale();
    // A smaller scale is a zoom-out: it is refused below kMinScale before anything changes, and it
    // leaves the history alone. Otherwise, an equal scale included, the prior view replaces any
    // saved one, so ZoomBack undoes only the last zoom-in.
    if (scale < current) {
        if (scale < kMinScale) return;
        DrawSlipBox(dc, 1);
    } else {
        DrawSlipBox(dc, 0);
        m_originX.assign(1, origin.x);
        m_originY.assign(1, origin.y);
        m_scales.assign(1, current);
    }
    dc->SetScale(scale);
    SetScroll(wnd, -ox, -oy);
}

void IDigitZoomFullTool::ZoomBack(KDC* dc) {
    KBaseWnd* wnd = KBaseMessage::GetWnd();
    if (!HasHistory() || !dc || !wnd) return;
    const double scale = m_scales.back();
    // Going back to a smaller scale plays shrinking boxes, and going back to a larger one plays
    // growing boxes.
    DrawSlipBox(dc, dc->GetScale() > scale ? 1 : 0);
    dc->SetScale(scale);
    SetScroll(wnd, -m_originX.back(), -m_originY.back());
    m_originX.pop_back();
    m_originY.pop_back();
    m_scales.pop_back();
}

void IDigitZoomFullTool::DrawSlipBox(KDC* dc, int shrinking) {
    KBaseWnd* wnd = KBaseMessage::GetWnd();
    // Headless there is nobody to see the animation.
    if (!dc || !wnd || !wnd->IsWindowVisible()) return;
    const KDeviceRect client = wnd->GetClientRect();
    const KDevicePoint corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    double x[2] = {}, y[2] = {};
    dc->DPtoLP(corners, x, y, 2);
    const int left = static_cast<int>(x[0]), top = static_cast<int>(y[0]);
    const int right = static_cast<int>(x[1]), bottom = static_cast<int>(y[1]);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const KPen oldPen = dc->SelectObject(KDPens::DottedBlack());
    // Under the not-xor pen a box drawn twice is gone again, which leaves the picture unchanged.
    const int oldRop = dc->SetROP2(KSurface::kRopNotXorPen);
    const int oldMode = dc->SetDrawMode(0);
    auto box = [&](int step) {
        // Step s gives a box s/10 of the view's size, so step 10 fills the view and step 0 is a
        // point. Growing plays steps 0 to 9, shrinking plays 10 down to 1.
        const double hw = step * (right - left) / 20.0, hh = step * (bottom - top) / 20.0;
        dc->DrawLine(cx - hw, cy - hh, cx + hw, cy - hh, 0, 0);
        dc->DrawLine(cx + hw, cy - hh, cx + hw, cy + hh, 0, 0);
        dc->DrawLine(cx + hw, cy + hh, cx - hw, cy + hh, 0, 0);
        dc->DrawLine(cx - hw, cy + hh, cx - hw, cy - hh, 0, 0);
    };
    for (int i = 0; i < kSlipSteps; ++i) {
        const int step = shrinking ? kSlipSteps - i : i;
        box(step);
        std::this_thread::sleep_for(kSlipPause);
        box(step);
    }
    dc->SetDrawMode(oldMode);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
}

void IDigitZoomFullTool::ZoomFull() {
    KDigitManager* manager = KBaseDoc::GetDigitManager();
    KBaseWnd* wnd = KBaseMessage::GetWnd();
    KDC* dc = KBaseMessage::GetKDC(nullptr);
    if (!manager || !wnd || !dc) return;
    const KPoint origin = KBaseDoc::GetDOrgion();
    const KDeviceRect client = wnd->GetClientRect();
    const int left = static_cast<int>(origin.x), top = static_cast<int>(origin.y);
    const int w = client.right - kFullMargin - left, h = client.bottom - kFullMargin - top;
    const double boardW = manager->GetMetricWidth(), boardL = manager->GetMetricLength();
    // A view too small for the margin, or a board without size, has nothing
    // to fit.
    if (w <= 0 || h <= 0 || boardW <= 0 || boardL <= 0) return;
    // The board side needing more millimetres per pixel decides the fit. With a 1000 by 800 client
    // and origin (10, 10), w = 970 and h = 770; a 900 by 600 board gives 0.93 against 0.78, so 900
    // mm are fitted to 970 pixels.
    const bool byWidth = boardW / w > boardL / h;
    const int side = byWidth ? w : h;
    const double size = byWidth ? boardW : boardL;
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, origin.x, origin.y, origin.x + size, origin.y + size, left, top,
                 left + side, top + side);
    dc->SetScale(scale);
    // Scroll goes back to zero, and the zoom history is left as it was.
    SetScroll(wnd, 0, 0);
    KBaseMessage::Refresh(1);
}

// Draw mode 0 holds while the selected piece's selection and, during a drag, the dotted box are
// drawn.
void IDigitZoomFullTool::OnDraw(KDC* dc) {
    if (!dc) return;
    const int mode = dc->SetDrawMode(0);
    KDLayer* layer = KBaseDoc::GetDLayer();
    if (KDPattern* piece = layer ? layer->GetSelectedDPattern() : nullptr) piece->DrawSelect(dc);
    if (m_box.size() == 2) {
        const KPen old = dc->SelectObject(KDPens::DottedBlack());
        const double x1 = m_box[0]->x, y1 = m_box[0]->y, x2 = m_box[1]->x, y2 = m_box[1]->y;
        dc->DrawLine(x1, y1, x2, y1, 0, 0);
        dc->DrawLine(x2, y1, x2, y2, 0, 0);
        dc->DrawLine(x2, y2, x1, y2, 0, 0);
        dc->DrawLine(x1, y2, x1, y1, 0, 0);
        dc->SelectObject(old);
    }
    dc->SetDrawMode(mode);
}
