/*
 * Lets the user drag a whole piece across the sheet. A press inside a piece in the all-pieces view
 * picks the piece and stores the press point twice. Each move redraws an exclusive-or box shifted
 * by the drag, and the release adds the drag to the piece's coordinate offset. The state is
 * m_pMoveFrame (the dragged piece, null when idle), m_arrPoint (press and current point) and
 * m_box. Enter clears all three, and Exit also repaints, so a finished drag always leaves the tool
 * idle.
 */
#include "drafttools/view/ktoolframemove.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "frame/document/kdocument.h"
#include "frame/view/kopea.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"

namespace {

// A COLORREF: blue.
constexpr KColorRef kMoveBoxColor = 0xFF0000;

}  // namespace

KToolFrameMove::KToolFrameMove(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    KToolFrameMove::Enter();
}

KToolFrameMove::~KToolFrameMove() = default;

int KToolFrameMove::IsUsable() {
    return m_pDocument && m_pView ? 1 : 0;
}

void KToolFrameMove::Enter() {
    m_pMoveFrame = nullptr;
    m_arrPoint.clear();
    m_box.Forget();
}

void KToolFrameMove::Exit() {
    // Enter forgets the box without erasing it; the full repaint that follows clears whatever
    // exclusive-or box was left on the image.
    Enter();
    Refresh(1);
}

int KToolFrameMove::IsIdeal() {
    // Idle only while no drag is under way.
    return m_pMoveFrame ? 0 : 1;
}

void KToolFrameMove::OnDraw(KDC*) {}

void KToolFrameMove::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    const KFrame* current = KDocument::GetCurrFrame();
    // A drag starts only on the frame with ID 1 in the all-pieces view; a press during a running
    // drag is ignored.
    if (!IsUsable() || !current || current->GetFrameID() != 1 ||
        KFrame::GetViewState() != kViewAllPieces || m_pMoveFrame) {
        return;
    }
    // The hit test uses the view's device context and the world point; a press outside every piece
    // leaves the tool idle.
    m_pMoveFrame = KOPEA::FindPatternIn(m_pView->GetKDC(), world.x, world.y);
    if (!m_pMoveFrame) {
        return;
    }
    // Both entries start at the press point, so the first box has zero offset and later moves can
    // index m_arrPoint[1].
    m_arrPoint = {KPoint(world.x, world.y), KPoint(world.x, world.y)};
    DrawMoveBox();
}

void KToolFrameMove::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(kCursorMove);
    // The cursor is set even while idle; only a drag goes on to redraw.
    if (!m_pMoveFrame) {
        return;
    }
    // Erasing the old exclusive-or box before drawing the new one leaves a single box on screen.
    m_box.Erase();
    m_arrPoint[1] = KPoint(world.x, world.y);
    DrawMoveBox();
}

void KToolFrameMove::OnLButtonUp(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable() || !m_pMoveFrame) {
        return;
    }
    // Only the offset changes. Example: press at (100, 50) and release at (130, 40) add 30 to
    // offsetX and -10 to offsetY, whatever the moves in between.
    KCoordinate coordinate = m_pMoveFrame->GetCoordinate();
    coordinate.offsetX += world.x - m_arrPoint[0].x;
    coordinate.offsetY += world.y - m_arrPoint[0].y;
    m_pMoveFrame->SetCoordinate(coordinate);
    // The pattern file keeps the arrangement: closing must ask.
    m_pDocument->SetModifiedFlag();
    Exit();
}

void KToolFrameMove::DrawMoveBox() {
    if (!IsUsable() || !m_pMoveFrame) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // The extents start inverted so that Rect can widen them to the piece's bounds.
    double l = KScrollView::kNoExtent, t = KScrollView::kNoExtent;
    double r = -KScrollView::kNoExtent, b = -KScrollView::kNoExtent;
    m_pMoveFrame->Rect(l, t, r, b);
    // Both corners go from the piece's coordinates to the view's before the drag offset, which is
    // in view coordinates, is added.
    m_pMoveFrame->LToG(dc, l, t);
    m_pMoveFrame->LToG(dc, r, b);
    const double dx = m_arrPoint[1].x - m_arrPoint[0].x;
    const double dy = m_arrPoint[1].y - m_arrPoint[0].y;
    m_box.Draw(*m_pView, [l = l + dx, t = t + dy, r = r + dx, b = b + dy](KDC* on) {
        KPenScope pen(on, kMoveBoxColor, KPen::kDot, 1);
        on->DrawBox(l, t, r, b);
    });
}
