/*
 * A window listing pieces to place, from which the user drags one onto the marker. It keeps a
 * surface, m_shown, holding the rendered content. A left press turns the hit piece into a new
 * dragged group held by the maker. Moves draw that group's outer outline onto the surface with a
 * NOT-XOR pen, first removing the previous outline at m_feedback. A double click places the group
 * after the used length or below the last placed group, selects it and redraws the marker view.
 * Repaints go through m_invalidate when it is set; otherwise they happen at once.
 */
#include "marker/view/karrangebasewnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/geometry/kangles.h"
#include "core/model/registry/kundomanage.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"
#include "platform/surface/ksurface.h"

KArrangeBaseWnd::KArrangeBaseWnd(KMaker& maker)
    : m_maker(maker), m_shown(std::make_unique<KSurface>(1, 1)) {}

KArrangeBaseWnd::~KArrangeBaseWnd() = default;

KMLayer* KArrangeBaseWnd::Layer() const { return m_maker.GetLayer(); }

KMBed* KArrangeBaseWnd::SelBed() const {
    KMLayer* layer = Layer();
    return layer ? layer->GetSelBed() : nullptr;
}

void KArrangeBaseWnd::SetClientSize(int width, int height) {
    // Negative sizes clamp to 0; EraseBkgnd still keeps the surface at least 1×1.
    m_client = {std::max(width, 0), std::max(height, 0)};
    OnSize();
    Invalidate();
}

KSurface& KArrangeBaseWnd::GetShownImage() { return *m_shown; }

void KArrangeBaseWnd::EraseBkgnd() {
    m_erasePending = false;
    ++m_eraseCount;
    m_shown = std::make_unique<KSurface>(std::max(m_client.cx, 1), std::max(m_client.cy, 1));
    // An empty client area skips OnDraw and leaves a blank surface.
    if (m_client.cx > 0 && m_client.cy > 0) OnDraw(*m_shown);
    // The drag outline stays where it was drawn, so that the next move
    // takes it away again.
    const KMArrange* dragged = m_maker.GetDraging();
    if (m_feedback && dragged) DrawEnding(*m_shown, *dragged, m_maker.GetDragingPoint(), *m_feedback);
}

void KArrangeBaseWnd::Invalidate() {
    m_erasePending = true;
    if (m_invalidate) {
        // With a callback the repaint is deferred. m_erasePending stays true until EraseBkgnd
        // runs, which OnMouseMove checks before drawing on the surface.
        m_invalidate();
    } else {
        EraseBkgnd();
    }
}

void KArrangeBaseWnd::RedrawMarkerView(int all) {
    if (m_view) m_view->DelayEraseBkgnd(all);
}

bool KArrangeBaseWnd::CancelDrag() {
    if (!m_maker.GetDraging()) return false;
    m_maker.CancelMarkEnding(m_maker.TakeDraging());
    m_maker.RemoveSelectAll();
    m_feedback.reset();
    RedrawMarkerView(1);
    Invalidate();
    return true;
}

void KArrangeBaseWnd::OnLButtonDown(KDevicePoint point) { Pick(point); }

void KArrangeBaseWnd::Pick(KDevicePoint point) {
    KMLayer* layer = Layer();
    KMBed* bed = SelBed();
    if (!bed) return;
    // A press during a drag only cancels it; no new piece is picked by the same press.
    if (CancelDrag()) return;
    int32_t gx = 0, gy = 0;
    KMMarkEnding* piece = HitTest(point, gx, gy);
    if (!piece || !bed->CanMarked(piece)) return;

    auto group = std::make_unique<KMArrange>();
    group->SetSrcMarkEnding(piece);
    // The group owns a copy of the hit piece, not the piece itself.
    group->Add(std::make_unique<KMMarkEnding>(*piece));
    const bool flip = layer->GetRevLR() ? bed->CanRevUD(piece) : bed->MustRevUD(piece);
    if (flip) {
        if (bed->AutoRevIsRight(piece)) {
            group->_RevLR(gx);
            group->SetPATLeft(false);
        } else {
            group->_RevUD(gy);
            group->_RevLR(gx);
            group->SetPATLeft(true);
        }
        group->UpdateStateRotate(kPi);
        group->SetPATRev(true);
    } else if (bed->AutoRevIsLeft(piece)) {
        group->SetPATLeft(true);
    } else {
        group->_RevUD(gy);
        group->SetPATLeft(false);
    }
    group->_InitRect();
    group->_InitArea();
    if (layer->GetTRANS180()) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        group->GetAt(0)->GetOuterOutline().Rect(l, t, r, b);
        // The centre is summed in 64 bits so l + r cannot overflow before halving; the group turns
        // by pi about its outline's box centre.
        group->_Rotate(static_cast<int32_t>((int64_t{l} + r) / 2),
                       static_cast<int32_t>((int64_t{t} + b) / 2), kPi);
        group->UpdateStateRotate(kPi);
    }
    m_maker.SetDraging(std::move(group));
    m_maker.SetDragingPoint(KIPoint(gx, gy));
    Invalidate();
}

void KArrangeBaseWnd::OnMouseMove(KDevicePoint point) {
    const bool inside = point.x >= 0 && point.y >= 0 && point.x < m_client.cx &&
                        point.y < m_client.cy;
    if (inside && !m_captured) {
        // Without a capture callback, entering always counts as captured. If the callback answers
        // false the window stays uncaptured and tries again on the next move.
        m_captured = !m_capture || m_capture(true);
    } else if (!inside && m_captured) {
        // The drag stays the controller's: the marker view's tool goes on.
        m_captured = false;
        if (m_capture) m_capture(false);
        m_feedback.reset();
        Invalidate();
        return;
    }
    const KMArrange* dragged = m_maker.GetDraging();
    if (!dragged) return;
    // A pending repaint runs first. EraseBkgnd redraws the old outline at m_feedback, so the draw
    // below still removes it.
    if (m_erasePending) EraseBkgnd();
    const KIPoint grab = m_maker.GetDragingPoint();
    // Drawing the same outline twice with the NOT-XOR pen restores the pixels, which erases the
    // previous feedback.
    if (m_feedback) DrawEnding(*m_shown, *dragged, grab, *m_feedback);
    DrawEnding(*m_shown, *dragged, grab, point);
    m_feedback = point;
    if (m_invalidate) m_invalidate();
}

void KArrangeBaseWnd::OnCaptureLost() {
    if (!m_captured) return;
    m_captured = false;
    m_feedback.reset();
    Invalidate();
}

void KArrangeBaseWnd::DrawEnding(KSurface& dc, const KMArrange& group, KIPoint grab,
                                 KDevicePoint pos) const {
    if (group.GetCount() == 0) return;
    const KMOutline& outline = group.GetAt(0)->GetOuterOutline();
    if (outline.x.empty()) return;
    // Outline units are scaled by 0.001 times the display factor: with a factor of 2, a vertex
    // 5000 units right of the grab point lands 10 pixels right of pos.
    const double factor = 0.001 * GetDisplayFactor();
    const int rop = dc.SetROP2(KSurface::kRopNotXorPen);
    const KPen pen = dc.SelectObject(KPen{});
    const auto at = [&](size_t i) {
        return KDevicePoint{KIPoint::Trunc(std::round(pos.x + (double(outline.x[i]) - grab.x) * factor)),
                            KIPoint::Trunc(std::round(pos.y + (double(outline.y[i]) - grab.y) * factor))};
    };
    const KDevicePoint first = at(0);
    dc.MoveTo(first.x, first.y);
    for (size_t i = 1; i < outline.x.size(); ++i) {
        const KDevicePoint p = at(i);
        dc.LineTo(p.x, p.y);
    }
    dc.LineTo(first.x, first.y);
    dc.SelectObject(pen);
    dc.SetROP2(rop);
}

void KArrangeBaseWnd::OnLButtonDblClk(KDevicePoint) {
    KMBed* bed = SelBed();
    KMArrange* group = m_maker.GetDraging();
    if (!bed || !group) return;
    if (KUndoManage* undo = m_maker.GetUndoManage()) undo->_AddTail();
    // The used length on the unshrunk fabric, where the groups stand, to
    // the nearest thousandth (taking the shrink out leaves a rounding
    // error that truncation would turn into a whole unit).
    double length = bed->ComputerLenA();
    {
        double fx = 0, fy = 0, y = 0;
        bed->GetMaterial().GetExpandFactor(fx, fy);
        RemoveShrink(length, y, 0, 0, fx, fy);
    }
    const int32_t end = KIPoint::Trunc(std::round(length * 1000));
    int32_t tx = 0, ty = 0;
    const auto afterEnd = [&] {
        group->_Zero();
        tx = KIPoint::Trunc(1.0 + end);
        ty = 1;
    };
    const auto& placed = bed->GetArrange();
    if (placed.empty()) {
        afterEnd();
    } else {
        int64_t widest = 0;
        for (const auto& other : placed) {
            int32_t l = 0, t = 0, r = 0, b = 0;
            other->_Rect(l, t, r, b);
            widest = std::max<int64_t>(widest, int64_t{r} - l);
        }
        int32_t l = 0, t = 0, r = 0, b = 0;
        placed.back()->_Rect(l, t, r, b);
        // The group goes after the used end when the used length minus the widest group lies
        // beyond the last group's right edge. For example, 1200 mm gives 1200000; minus a widest
        // group of 300000 that is 900000, beyond a right edge at 800000. Otherwise the group
        // starts just past the last group's left and bottom edges and is dropped with
        // MouseSimpleXYDown. It falls back to after the end if that drop fails.
        if (length * 1000.0 - static_cast<double>(widest) > r) {
            afterEnd();
        } else {
            group->_Zero();
            group->_Move(KIPoint::Trunc(l + 1.0), KIPoint::Trunc(b + 1.0));
            int32_t dx = 0, dy = 0;
            if (m_maker.MouseSimpleXYDown(dx, dy, group, 0, 0, 0, 0, 1)) {
                tx = dx;
                ty = dy;
            } else {
                afterEnd();
            }
        }
    }
    group->_Move(tx, ty);
    std::unique_ptr<KMArrange> owned = m_maker.TakeDraging();
    // When the maker refuses the group it becomes the dragged group again, so nothing is lost and
    // nothing is selected.
    if (!m_maker.PushMarkEnding(owned)) {
        m_maker.SetDraging(std::move(owned));
        return;
    }
    m_feedback.reset();
    m_maker.RemoveSelectAll();
    m_maker.AddSelect(group);
    if (m_view) m_view->SetModified();
    KCommand::SendCommand(KCommand::kCmdPlacementsChanged, 0);
    RedrawMarkerView(1);
    Invalidate();
}

bool KArrangeBaseWnd::GetContextMenu(bool& trans180, bool& revLR) const {
    const KMLayer* layer = Layer();
    // No context menu while a group is being dragged.
    if (!layer || m_maker.GetDraging()) return false;
    trans180 = layer->GetTRANS180() != 0;
    revLR = layer->GetRevLR() != 0;
    return true;
}

bool KArrangeBaseWnd::OnCommand(unsigned id) {
    KMLayer* layer = Layer();
    switch (id) {
    case kCmdSortNone:
        m_sort = kSortNone;
        break;
    case kCmdSortArea:
        m_sort = kSortArea;
        break;
    case kCmdSortSize:
        m_sort = kSortSize;
        break;
    case kCmdTrans180:
        // Without a layer the toggle still answers handled but skips the repaint.
        if (!layer) return true;
        layer->SetTRANS180(layer->GetTRANS180() ? 0 : 1);
        break;
    case kCmdRevLR:
        if (!layer) return true;
        layer->SetRevLR(layer->GetRevLR() ? 0 : 1);
        break;
    default:
        return false;
    }
    Invalidate();
    return true;
}

// This window has no scrolling: all figures 0 and false.
bool KArrangeBaseWnd::GetScrollInfo(bool, int& low, int& high, int& position) const {
    low = high = position = 0;
    return false;
}

void KArrangeBaseWnd::OnScroll(bool, int, int) {}
