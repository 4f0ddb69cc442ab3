/*
 * Shared behaviour for tools that collect picks ending in a rubber band: the band follows the
 * mouse, and the right button drops the picks or else the document selection.
 */
#include "drafttools/points/kpicktool.h"

#include "core/model/geometry/kpoint.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"

KPickTool::~KPickTool() = default;

void KPickTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), CursorKinds(),
                  nullptr);
    if (!m_picks.IsEmpty()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KPickTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (!m_picks.IsEmpty()) {
        Exit();
    } else {
        ClearSelection();
    }
}

int KPickTool::IsIdeal() {
    // Busy only when there is a current frame with picks or selected objects; without a frame the
    // tool counts as idle.
    if (KDocument::GetCurrFrame() && (!m_picks.IsEmpty() || KDocument::GetSelObjectCount() > 0)) {
        return 0;
    }
    return 1;
}

void KPickTool::ClearPicks() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear(KDocument::GetDataFrame());
    Refresh(1);
}

void KPickTool::ClearSelection() {
    // Nothing is sent or redrawn when nothing is selected.
    if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}
