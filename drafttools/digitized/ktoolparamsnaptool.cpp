/*
 * Holds the pick list and snap flag that the rotate and symmetry tools build on. Enter and Exit
 * reset both. Key events drive the flag, and mouse moves drive the rubber-band end of the list.
 * Subclasses add picks with AddPick and read m_bSnap when drawing and applying.
 */
#include "drafttools/digitized/ktoolparamsnaptool.h"

#include <memory>

#include "core/model/geometry/kpoint.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"

KToolParamSnapTool::KToolParamSnapTool(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamSnapTool::~KToolParamSnapTool() = default;

void KToolParamSnapTool::Enter() {
    m_arrObject.Clear();
    m_bSnap = false;
}

void KToolParamSnapTool::Exit() {
    // When the tool is not usable, Exit keeps the picks and the flag.
    if (!IsUsable()) {
        return;
    }
    m_arrObject.Clear();
    m_bSnap = false;
    Refresh(1);
}

int KToolParamSnapTool::IsIdeal() {
    // Ideal with no current frame or with no picks.
    return !KDocument::GetCurrFrame() || m_arrObject.IsEmpty() ? 1 : 0;
}

void KToolParamSnapTool::OnKeyDown(unsigned key, unsigned, unsigned) {
    // The !m_bSnap test keeps key repeat from refreshing again and again.
    if ((key == kKeyShift || key == kKeyControl) && !m_bSnap) {
        m_bSnap = true;
        Refresh(0);
    }
}

void KToolParamSnapTool::OnKeyUp(unsigned key, unsigned, unsigned) {
    // Releasing either key clears the flag, even while the other key is still held.
    if (key == kKeyShift || key == kKeyControl) {
        m_bSnap = false;
        Refresh(0);
    }
}

KPoint* KToolParamSnapTool::AddPick(const KPoint& world, const KPoint& local) {
    const KPoint* hit = PointAt(world);
    // A hit point's coordinates are copied, so the pick is always tool-owned and keeps no link to
    // the frame's point.
    return m_arrObject.AddTemporary(hit ? std::make_unique<KPoint>(hit->x, hit->y)
                                        : std::make_unique<KPoint>(local.x, local.y));
}

void KToolParamSnapTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(),
                  KFrame::kFindPoint | KFrame::kFindLine | KFrame::kFindPolyline, nullptr);
    if (!m_arrObject.IsEmpty()) {
        const KPoint local = ToFrame(world);
        m_arrObject.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolParamSnapTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && !m_arrObject.IsEmpty()) {
        Exit();
    }
}
