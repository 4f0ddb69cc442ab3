/*
 * Selects ruled lines and curves of a design frame and traces them into a piece. A left click
 * toggles the hit line or curve in the document selection. A click on empty space stores a
 * temporary corner point and starts a rubber band, and the next click toggles everything inside
 * that box and clears the picks. A right click drops a box under way or traces the selection
 * through KPieceTracing. The box and right-click steps are static and take any KBaseTool, so they
 * depend only on the picks and the document selection.
 */
#include "drafttools/piece/ktoolpatcreate.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/piece/kpiecetracing.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"

KToolPATCreate::KToolPATCreate(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

KToolPATCreate::~KToolPATCreate() = default;

// Starts with no box and an empty selection, announced so selection listeners update.
void KToolPATCreate::Enter() {
    m_picks.Clear();
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    Refresh(1);
}

// Without a usable document, view and frame nothing is cleared.
void KToolPATCreate::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear();
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    Refresh(1);
}

int KToolPATCreate::IsIdeal() { return IsPieceToolIdle(m_picks) ? 1 : 0; }

// A toggle: an object already selected is removed at its index and the search stops, so an object
// is never held twice; otherwise it is appended.
void KToolPATCreate::AddSelObject(KObject* object) {
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (KDocument::GetAtSelObject(i) == object) {
            KDocument::RemoveAtSelObject(i);
            return;
        }
    }
    KDocument::AddSelObject(object);
}

void KToolPATCreate::ToggleBox(KDC* dc, KFrame* frame, const KPoint& corner1,
                               const KPoint& corner2) {
    std::vector<KObject*> inside;
    // The corners are ordered by min and max, so a box dragged in any direction searches the same
    // rectangle.
    frame->FindObject(dc, std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y),
                      std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y), kSideKinds,
                      inside);
    for (KObject* object : inside) {
        // Objects without a source rule are left out of the toggle.
        if (object->GetSource()) {
            AddSelObject(object);
        }
    }
}

void KToolPATCreate::CompleteBox(KBaseTool& tool, KDC* dc, KFrame* frame, KPickList& picks) {
    // The second corner is the rubber-band end, read before Clear drops it.
    ToggleBox(dc, frame, *KPoint::Cast(picks.At(0)), *picks.RubberBand());
    picks.Clear();
    KCommand::SendCommand(SelectionChanged);
    tool.Refresh(1);
}

void KToolPATCreate::TracingRightClick(KBaseTool& tool, const KPickList& picks) {
    // Picks present mean a box is under way, and Exit cancels it instead of tracing.
    if (!picks.IsEmpty()) {
        tool.Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        tool.AddToDocument();
    }
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    tool.Refresh(1);
}

void KToolPATCreate::DrawBox(KDC* dc, KFrame* frame, const KPoint& corner1,
                             const KPoint& corner2) {
    KPreviewPen pen(dc, frame, KPen::kDot);
    dc->DrawLine(corner1.x, corner1.y, corner2.x, corner1.y, 0, 0);
    dc->DrawLine(corner2.x, corner1.y, corner2.x, corner2.y, 0, 0);
    dc->DrawLine(corner2.x, corner2.y, corner1.x, corner2.y, 0, 0);
    dc->DrawLine(corner1.x, corner2.y, corner1.x, corner1.y, 0, 0);
}

void KToolPATCreate::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    // BeginClick stops the click when the tool cannot act; otherwise it gives the click in frame
    // coordinates.
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    if (IsPiece(frame)) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // Two picks are the stored corner and the rubber-band end, so this click closes the box.
    if (m_picks.Count() == 2) {
        CompleteBox(*this, dc, frame, m_picks);
        return;
    }
    KObject* hit = frame->FindObject(dc, local.x, local.y, kSideKinds, nullptr);
    if (!hit) {
        m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_picks.StartRubberBand(local.x, local.y);
        return;
    }
    // A hit without a source rule is ignored, as in ToggleBox.
    if (hit->GetSource()) {
        AddSelObject(hit);
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolPATCreate::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    if (IsPiece(frame)) {
        SetIconCursor(kCursorNoEntry);
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, frame, 7, nullptr);
    if (m_picks.RubberBand()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATCreate::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && !IsPiece(KDocument::GetCurrFrame())) {
        TracingRightClick(*this, m_picks);
    }
}

int KToolPATCreate::AddToDocument() {
    if (!IsUsable()) {
        return 0;
    }
    // The selection is traced with an empty argument list, and the tracing result is returned as
    // it is.
    return KPieceTracing::Trace(*this, {});
}

void KToolPATCreate::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    // Nothing is drawn unless a box is under way.
    if (!IsUsable() || !frame || m_picks.Count() != 2) {
        return;
    }
    DrawBox(dc, frame, *KPoint::Cast(m_picks.At(0)), *m_picks.RubberBand());
}
