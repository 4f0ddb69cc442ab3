/*
 * Drives the layout window without a real window. A scale and an offset map world millimetres to
 * pixels. Zoom and scrolling change those two values and keep the scroll bars in step with them.
 * The mouse handlers turn clicks into item selection, item moves and a zoom rectangle. Each
 * visible change ends in Repaint, and each scroll change ends in ScrollChanged, and both reach the
 * host only when one is set. Every gesture shares the drag fields: the first point is fixed at
 * button-down and the second follows the mouse.
 */
#include "apps/draftor/output/koutputwndcore.h"

#include <algorithm>
#include <cmath>

#include "apps/draftor/output/koutputitem.h"
#include "apps/draftor/output/koutputlayout.h"

void KOutputWndCore::SetLayout(KOutputLayout* layout) {
    m_layout = layout;
    ItemsChanged();
}

void KOutputWndCore::ItemsChanged() {
    m_selection.clear();
    m_held = nullptr;
    m_hasDrag = false;
}

void KOutputWndCore::SetClientSize(int width, int height) {
    m_clientWidth = std::max(width, 0);
    m_clientHeight = std::max(height, 0);
}

// At scale 0.25 with offset (-100, 0), world (500, 40) lands on pixel (100, 10); ScreenToWorld
// maps it back.
void KOutputWndCore::WorldToScreen(double x, double y, double& sx, double& sy) const {
    sx = (x + m_offsetX) * m_scale;
    sy = (y + m_offsetY) * m_scale;
}

void KOutputWndCore::ScreenToWorld(double sx, double sy, double& x, double& y) const {
    // Dividing is sound because m_scale starts at 0.25 and ZoomFull and ZoomRect only ever store
    // positive values.
    x = sx / m_scale - m_offsetX;
    y = sy / m_scale - m_offsetY;
}

void KOutputWndCore::Repaint() {
    if (m_host) {
        m_host->Repaint();
    }
}

void KOutputWndCore::ScrollChanged() {
    if (m_host) {
        m_host->ScrollChanged();
    }
}

void KOutputWndCore::SetMode(int mode) {
    m_mode = mode;
    Repaint();
}

void KOutputWndCore::ZoomFull() {
    if (!m_layout) {
        return;
    }
    // With a 402-pixel client and a 1600 mm wide fabric, the scale is 400 / 1600 = 0.25.
    const double height = m_clientHeight - 2;
    m_offsetX = 0;
    m_offsetY = 0;
    // A zero or negative width or client keeps the scale it had.
    if (m_layout->GetWidth() > 0 && height > 0) {
        m_scale = height / m_layout->GetWidth();
    }
    SetScrollRanges();
    Repaint();
}

void KOutputWndCore::ZoomRect(double x1, double y1, double x2, double y2) {
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right - left > 0 && bottom - top > 0) {
        // The smaller ratio is used so the whole rectangle fits. A 200 by 50 mm rectangle in an
        // 800 by 400 client gives min(4, 8) = 4 pixels per mm. A zero-sized client gives 0, and
        // the old scale stays.
        const double scale = std::min(m_clientWidth / (right - left), m_clientHeight / (bottom - top));
        if (scale > 0) {
            m_scale = scale;
        }
    }
    // The rectangle's top-left corner becomes the view origin, but the offset is never positive. A
    // rectangle starting at x = 300 gives offset -300, while one starting at x = -20 gives 0.
    m_offsetX = -left > 0 ? 0 : -left;
    m_offsetY = -top > 0 ? 0 : -top;
    SetScrollRanges();
    Repaint();
}

void KOutputWndCore::SetScrollRanges() {
    if (!m_layout) {
        return;
    }
    // Each range is the content in pixels less the client, floored at 0. The horizontal range gets
    // 100 extra pixels of run-out. For example, a 4000 mm length at scale 0.25 in a 600-pixel
    // client gives 1000 - 600 + 100 = 500.
    const double vertical = m_layout->GetWidth() * m_scale - m_clientHeight;
    const double horizontal = m_layout->GetLength() * m_scale - m_clientWidth + 100;
    m_vScroll.min = 0;
    m_vScroll.max = vertical > 0 ? static_cast<int>(vertical) : 0;
    m_hScroll.min = 0;
    m_hScroll.max = horizontal > 0 ? static_cast<int>(horizontal) : 0;
    // Positions are the negated offsets in pixels, so offset -300 at scale 0.25 gives position 75.
    m_vScroll.pos = static_cast<int>(-m_offsetY * m_scale);
    m_hScroll.pos = static_cast<int>(-m_offsetX * m_scale);
    ScrollChanged();
}

void KOutputWndCore::RotateSelected(double radians) {
    for (KOutputItem* item : m_selection) {
        item->SetAngle(item->GetAngle() + radians);
    }
    Repaint();
}

void KOutputWndCore::AutoArrange() {
    if (m_layout) {
        m_layout->AutoArrange();
    }
}

KOutputItem* KOutputWndCore::HitItem(double x, double y) const {
    if (!m_layout) {
        return nullptr;
    }
    // Items are searched in item order, so where items overlap, the earliest one in the list wins.
    for (int i = 0; i < m_layout->GetItemCount(); ++i) {
        if (m_layout->GetAtItem(i)->PtIsIn(x, y)) {
            return m_layout->GetAtItem(i);
        }
    }
    return nullptr;
}

bool KOutputWndCore::GetShowClean() const {
    return m_layout && m_layout->GetShowClean();
}

void KOutputWndCore::SetShowClean(bool show) {
    if (m_layout) {
        m_layout->SetShowClean(show);
    }
}

bool KOutputWndCore::GetOverlay() const {
    return m_layout && m_layout->GetOverlay();
}

void KOutputWndCore::SetOverlay(bool overlay) {
    if (!m_layout) {
        return;
    }
    m_layout->SetOverlay(overlay);
    for (int i = 0; i < m_layout->GetItemCount(); ++i) {
        m_layout->GetAtItem(i)->Normalize();
    }
}

bool KOutputWndCore::IsSelected(const KOutputItem* item) const {
    return std::find(m_selection.begin(), m_selection.end(), item) != m_selection.end();
}

void KOutputWndCore::GetDrag(double& x1, double& y1, double& x2, double& y2) const {
    x1 = m_dragX1;
    y1 = m_dragY1;
    x2 = m_dragX2;
    y2 = m_dragY2;
}

void KOutputWndCore::EndDrag() {
    m_hasDrag = false;
    m_held = nullptr;
}

void KOutputWndCore::OnLButtonDown(double x, double y, bool shift) {
    if (m_mode == kZoomMode) {
        m_hasDrag = true;
        m_dragX1 = m_dragX2 = x;
        m_dragY1 = m_dragY2 = y;
        Repaint();
        return;
    }
    if (m_held) {
        // Put down where it is: the moves have already taken it there.
        EndDrag();
        Repaint();
        return;
    }
    // A miss changes nothing, not even the selection. Shift-clicking an item that is already
    // selected appends it a second time.
    KOutputItem* hit = HitItem(x, y);
    if (!hit) {
        return;
    }
    m_held = hit;
    m_hasDrag = true;
    m_dragX1 = m_dragX2 = x;
    m_dragY1 = m_dragY2 = y;
    if (!shift) {
        m_selection.clear();
    }
    m_selection.push_back(hit);
    Repaint();
}

void KOutputWndCore::OnMouseMove(double x, double y) {
    if (m_mode == kZoomMode) {
        if (m_hasDrag) {
            m_dragX2 = x;
            m_dragY2 = y;
            Repaint();
        }
        return;
    }
    if (m_held) {
        // Each move uses the step since the last event, so the second drag point must advance
        // after every move while the first stays at the press.
        m_held->Move(x - m_dragX2, y - m_dragY2);
        m_dragX2 = x;
        m_dragY2 = y;
        Repaint();
    }
}

void KOutputWndCore::OnLButtonUp(double, double) {
    // Only a zoom drag ends on release. An item held while arranging stays held until the next
    // left or right click.
    if (m_mode != kZoomMode || !m_hasDrag) {
        return;
    }
    const double x1 = m_dragX1, y1 = m_dragY1, x2 = m_dragX2, y2 = m_dragY2;
    EndDrag();
    // A drag of 5 mm or less on either axis, such as 40 by 3 mm, only clears the rectangle and
    // does not zoom.
    if (std::fabs(x2 - x1) > kMinZoomDrag && std::fabs(y2 - y1) > kMinZoomDrag) {
        ZoomRect(x1, y1, x2, y2);
    } else {
        Repaint();
    }
}

void KOutputWndCore::OnRButtonDown(double, double) {
    // A right click cancels any drag. A held item stays wherever the moves left it; nothing is
    // undone.
    if (m_hasDrag) {
        EndDrag();
        Repaint();
        return;
    }
    if (m_mode == kZoomMode) {
        ZoomFull();
    }
}

void KOutputWndCore::Scroll(ScrollBar& bar, double& offset, double extent, int code, int thumb) {
    // One step is a tenth of the extent in pixels for every request, so line, page and top/bottom
    // requests all move by the same amount. For example, a width of 1600 mm at scale 0.25 gives a
    // step of 40 pixels.
    const int step = static_cast<int>(extent * m_scale * 0.1);
    int pos = bar.pos;
    switch (code) {
    case kLineUp:
    case kPageUp:
    case kTop:
        pos -= step;
        break;
    case kLineDown:
    case kPageDown:
    case kBottom:
        pos += step;
        break;
    case kThumbTrack:
        pos = thumb;
        break;
    case kThumbPosition:
        break;
    default:
        return;
    }
    // Taking max(min, max) keeps clamp's bounds in order when the range is empty. The offset is
    // then derived back from the clamped position, so position 40 at scale 0.25 gives offset -160.
    // A thumb-position request only re-clamps.
    bar.pos = std::clamp(pos, bar.min, std::max(bar.min, bar.max));
    offset = -bar.pos / m_scale;
    ScrollChanged();
    Repaint();
}

void KOutputWndCore::OnVScroll(int code, int thumb) {
    if (m_layout) {
        Scroll(m_vScroll, m_offsetY, m_layout->GetWidth(), code, thumb);
    }
}

void KOutputWndCore::OnHScroll(int code, int thumb) {
    if (m_layout) {
        Scroll(m_hScroll, m_offsetX, m_layout->GetLength(), code, thumb);
    }
}

void KOutputWndCore::OnMouseWheel(int delta) {
    // The wheel scrolls along the layout length; a negative delta steps toward the end.
    OnHScroll(delta < 0 ? kLineDown : kLineUp, 0);
}
