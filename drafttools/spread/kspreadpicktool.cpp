/*
 * Keeps the pick list shared by the spreading and pleat tools. Enter, Exit and the destructor
 * clear it against the document's data frame. Presses add points of the current outlined piece
 * through PointUnderClick, PickPoint and Append. Mouse moves drag the rubber-band end while any
 * pick exists. The band end sits as the list's last entry, after the real picks.
 */
#include "drafttools/spread/kspreadpicktool.h"

#include "core/model/geometry/kpoint.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"

KSpreadPickTool::KSpreadPickTool(KDocument* document, KScrollView* view, long cursorKinds)
    : KBaseTool(document, view), m_cursorKinds(cursorKinds) {}

KSpreadPickTool::~KSpreadPickTool() { m_picks.Clear(KDocument::GetDataFrame()); }

void KSpreadPickTool::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KSpreadPickTool::Exit() {
    m_picks.Clear(KDocument::GetDataFrame());
    Refresh(1);
}

int KSpreadPickTool::IsIdeal() { return IsPieceToolIdle(m_picks) ? 1 : 0; }

void KSpreadPickTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = CurrentPieceWithOutline();
    if (!IsUsable() || !frame) {
        return;
    }
    const KPoint local = ToFrame(world);
    SetIconCursor(m_pView->GetKDC(), local.x, local.y, frame, m_cursorKinds, nullptr);
    // With no picks there is no band, so only the cursor changes.
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

KPoint* KSpreadPickTool::PointUnderClick(const KPoint& world, KPoint& local, KPattern** piece) {
    if (!BeginClick(world, local)) {
        return nullptr;
    }
    KPattern* current = CurrentPieceWithOutline();
    if (piece) {
        *piece = current;
    }
    // Only points are hit-tested (kFindPoint), in the piece's own coordinates from BeginClick.
    return current ? KPoint::Cast(current->FindObject(m_pView->GetKDC(), local.x, local.y,
                                                      KFrame::kFindPoint, nullptr))
                   : nullptr;
}

bool KSpreadPickTool::PickPoint(const KPoint& world) {
    KPoint local;
    KPoint* point = PointUnderClick(world, local);
    if (!point) {
        return false;
    }
    // Count minus two is the last real pick, since the band end is the final entry, so clicking
    // that point again adds nothing. An empty list skips this check, so the first hit always
    // appends.
    if (!m_picks.IsEmpty() && m_picks.At(m_picks.Count() - 2) == point) {
        return false;  // the same point again
    }
    Append(point, local);
    return true;
}

void KSpreadPickTool::Append(KObject* picked, const KPoint& local) {
    const bool first = m_picks.IsEmpty();
    m_picks.Add(picked);
    // Only the first pick starts the band, at the press place, and repaints; later picks are only
    // added.
    if (first) {
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    }
}
