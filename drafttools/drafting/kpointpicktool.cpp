/*
 * Base of the point construction tools that collect their picks in m_picks. Enter and Exit clear
 * the list against the data frame, and Exit also redraws. Mouse moves drag a started rubber band
 * in frame coordinates, and a right click drops the picks or else clears the selection. Subclasses
 * search through Find and reject lines without a line rule through IsUnruledLine.
 */
#include "drafttools/drafting/kpointpicktool.h"

#include "core/model/geometry/kline.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"

namespace {
// The kinds the hover cursor is set for: points, straight lines and polylines.
constexpr long kPointPickCursorKinds = KFrame::kFindPoint | KFrame::kFindLine | KFrame::kFindPolyline;
}  // namespace

KPointPickTool::KPointPickTool(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

KPointPickTool::~KPointPickTool() = default;

void KPointPickTool::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KPointPickTool::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear(KDocument::GetDataFrame());
    Refresh(1);
}

// Idle with no current frame, or when there are neither picks nor a selection.
int KPointPickTool::IsIdeal() {
    if (!KDocument::GetCurrFrame()) {
        return 1;
    }
    return m_picks.IsEmpty() && KDocument::GetSelObjectCount() == 0 ? 1 : 0;
}

void KPointPickTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kPointPickCursorKinds,
                  nullptr);
    // Only a started rubber band moves, after the mouse place is turned into the frame's
    // coordinates.
    if (m_picks.RubberBand()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KPointPickTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // Picks come first: a right click with picks only drops them, and the selection is cleared by
    // a later right click.
    if (!m_picks.IsEmpty()) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

KObject* KPointPickTool::Find(const KPoint& local, long kinds) const {
    KFrame* frame = KDocument::GetCurrFrame();
    // Null when there is no current frame or no view.
    return frame && m_pView ? frame->FindObject(m_pView->GetKDC(), local.x, local.y, kinds, nullptr)
                            : nullptr;
}

bool KPointPickTool::IsUnruledLine(const KObject* object) {
    return dynamic_cast<const KLine*>(object) && !LineRuleOf(object);
}
