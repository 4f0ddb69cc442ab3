/*
 * Edits a piece's seam allowance and its grain line. A press on the grain line starts a drag of
 * its head, tail or body, and mouse moves update it. A second press aligns the grain to the line
 * under the cursor. A press on an outline edge opens the seam dialog for that edge. In box mode, a
 * press in empty space opens a box, and the next press or the release commits its edges. State
 * shared across handlers: m_tracking, m_dragMode, m_moving, m_anchor and m_constrain.
 */
#include "drafttools/piece/ktoolcreatesew.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace {

// The hit distance passed to the grain-line search.
constexpr int kGrainTolerance = 4;
// Quarter and half turns in radians, used when aligning the grain line.
constexpr double kQuarterTurn = 1.57079632679;
constexpr double kHalfTurn = 3.14159265358;

}  // namespace

// Walks the outline rule's parents as edges. A point followed by a point is a straight edge,
// recorded with the start index and kind 0. A point followed by a curve is recorded with the
// curve's index and kind 1, and the walk skips two, so the curve's end point starts the next edge.
// Example: for [P0, P1, C, P2], a box touching both edges records (0, 0) then (2, 1). Results are
// appended to the vectors, and the returned count includes any entries they already held.
int CollectSegmentsInBox(KDC*, double x1, double y1, double x2, double y2, KSource* outline,
                         std::vector<int>& indexes, std::vector<int>& kinds) {
    // The corners are normalised, so the box may be dragged in any direction.
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double top = std::min(y1, y2);
    const double bottom = std::max(y1, y2);
    const int n = outline ? outline->GetSrcCount() : 0;
    for (int i = 0; i < n - 1;) {
        const KPoint* p = KPoint::Cast(outline->GetAtSrc(i));
        KObject* q = outline->GetAtSrc(i + 1);
        // A non-point start is skipped by one step.
        if (!p) {
            ++i;
            continue;
        }
        if (const KPoint* end = KPoint::Cast(q)) {
            if (KLine(p->x, p->y, end->x, end->y).IsOnBox(left, top, right, bottom)) {
                indexes.push_back(i);
                kinds.push_back(0);
            }
            ++i;
            continue;
        }
        if (q && q->IsOnBox(left, top, right, bottom)) {
            indexes.push_back(i + 1);
            kinds.push_back(1);
        }
        i += 2;
    }
    return static_cast<int>(indexes.size());
}

// The plain tool is the same tool with box picking off.
KToolCreateSew::KToolCreateSew(KDocument* document, KScrollView* view)
    : KToolCreateSew(document, view, false) {}

KToolCreateSew::KToolCreateSew(KDocument* document, KScrollView* view, bool boxes)
    : KBaseTool(document, view), m_boxes(boxes) {}

KToolCreateSew::~KToolCreateSew() = default;

void KToolCreateSew::Enter() {
    m_constrain = false;
    StopTracking();
}

void KToolCreateSew::Exit() {
    if (!IsUsable()) {
        return;
    }
    StopTracking();
    m_constrain = false;
    Refresh(1);
}

void KToolCreateSew::StopTracking() {
    m_tracking = false;
    m_dragMode = kNoDrag;
}

// Busy (0) only with a current frame and either tracking or a selection; otherwise idle (1).
int KToolCreateSew::IsIdeal() {
    return KDocument::GetCurrFrame() && (m_tracking || KDocument::GetSelObjectCount() > 0) ? 0
                                                                                          : 1;
}

// The dialog is preloaded with the sew record of the first edge, and its single answer is applied
// to every edge. Without a UI service, with no edges, or when the dialog is cancelled, nothing
// changes and false is returned. After the additions, CreatePATData rebuilds the piece data inside
// the same edit.
bool KToolCreateSew::EditEdges(KPattern* piece, const std::vector<KPoint*>& from,
                               const std::vector<KPoint*>& to, const std::vector<int>& kinds,
                               int foldAllowed) {
    KUiService* ui = KUiService::Installed();
    KSewData& sew = piece->GetSewData();
    KSewAnswer answer;
    if (!ui || from.empty() ||
        !ui->EditSew(sew, sew.Find(from[0], to[0], kinds[0]), foldAllowed, answer)) {
        return false;
    }
    KToolEdit edit(*this);
    for (size_t i = 0; i < from.size(); ++i) {
        sew.Add(from[i], to[i], kinds[i], static_cast<KPointSewTypeEum>(answer.startType),
                answer.startSew, answer.startValue, static_cast<KPointSewTypeEum>(answer.endType),
                answer.endSew, answer.endValue, answer.hem);
    }
    piece->CreatePATData();
    edit.Done({});
    return true;
}

// For a straight edge the start point is at the index itself; for a curve it is the point before
// the curve. The end point is always at index + 1. Example: a curve at index 2 gives from = parent
// 1 and to = parent 3.
void KToolCreateSew::CommitBox(KPattern* piece, bool release) {
    KSource* rule = CleanOutlineRule(piece);
    std::vector<int> indexes;
    std::vector<int> kinds;
    CollectSegmentsInBox(nullptr, m_moving.x, m_moving.y, m_anchor.x, m_anchor.y, rule, indexes,
                         kinds);
    // A release always closes the box, even an empty one; EditEdges then does nothing for an empty
    // box.
    if (indexes.empty() && !release) {
        return;  // an empty box stays open under a press
    }
    std::vector<KPoint*> from;
    std::vector<KPoint*> to;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int at = indexes[i];
        const int first = kinds[i] == 0 ? at : at - 1;
        from.push_back(KPoint::Cast(rule->GetAtSrc(first)));
        to.push_back(KPoint::Cast(rule->GetAtSrc(at + 1)));
    }
    EditEdges(piece, from, to, kinds, 0);
    StopTracking();
    Refresh(1);
}

void KToolCreateSew::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // Tracking without a drag mode only happens for an open box, so this press commits the box.
    if (m_tracking && m_dragMode == kNoDrag) {
        CommitBox(piece, false);
        return;
    }
    // A press during a grain drag ends the drag by aligning the grain to a line.
    if (m_tracking) {
        AlignGrainLine(piece, world, local);
        return;
    }
    const int hit = piece->FindSiLiuLine(dc, world.x, world.y, kGrainTolerance);
    if (hit >= kHead) {
        const tagKLINE& line = piece->GetSiLiuLineInfo().GetLine();
        m_dragMode = hit;
        // A tail drag starts from the tail's own position, so snapping measures from the real end.
        // Head and body drags start at the click.
        m_moving = hit == kTail ? KPoint(line.x2, line.y2) : local;
        m_anchor = m_moving;
        m_tracking = true;
        return;
    }
    // Edges can only be edited once the piece has a seam structure.
    if (!KSewCreate::IsSewedPAT(piece)) {
        return;
    }
    KOutlineSource* rule = CleanOutlineRule(piece);
    int kind = -1;
    const int at = rule->PtIsOnSegment(dc, local.x, local.y, &kind);
    if (at >= 0) {
        // Only a straight edge (kind 0) allows a fold in the dialog.
        const int first = kind == 0 ? at : at - 1;
        EditEdges(piece, {KPoint::Cast(rule->GetAtSrc(first))},
                  {KPoint::Cast(rule->GetAtSrc(at + 1))}, {kind}, kind == 0 ? 1 : 0);
        StopTracking();
        Refresh(1);
        return;
    }
    // Without box picking, a press in empty space does nothing.
    if (m_boxes) {
        m_moving = local;
        m_anchor = local;
        m_tracking = true;
    }
}

void KToolCreateSew::OnLButtonUp(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    // A release only commits an open box, never a grain drag.
    if (!m_boxes || !m_tracking || m_dragMode != kNoDrag || !BeginClick(world, local)) {
        return;
    }
    if (KPattern* piece = CurrentPieceWithOutline()) {
        CommitBox(piece, true);
    }
}

void KToolCreateSew::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    // A double click ends any open box. It then recomputes an existing seam structure, or creates
    // one and adds the piece to the top layer's selected group.
    if (m_boxes) {
        StopTracking();
    }
    KToolEdit edit(*this);
    if (KSewCreate::IsSewedPAT(piece)) {
        piece->CreatePATData();
    } else {
        KSewCreate::CreateSewStructPAT(piece);
        KLayer* layer = KDocument::GetTopLayer();
        if (KPatternGroup* group = layer ? layer->GetSelGroup() : nullptr) {
            group->AddPattern(piece);
        }
    }
    edit.Done({SewStructChanged});
}

// Returns 1 in every case; the seam data is only removed after the user confirms.
int KToolCreateSew::Delete() {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece || !KSewCreate::IsSewedPAT(piece) ||
        !KPrompt::Ask("是否删除放缝数据?", "删除")) {
        return 1;
    }
    KToolEdit edit(*this);
    KSewCreate::DestorySewStructPAT(piece);
    edit.Done({SewStructChanged});
    return 1;
}

void KToolCreateSew::DragGrainLine(KPattern* piece, const KPoint& local) {
    KSiLiuLineInfo& grain = piece->GetSiLiuLineInfo();
    tagKLINE line = grain.GetLine();
    // Head drags go through KMath::MapPoint with both ends of the line. Tail drags free the grain
    // from its bound points and may be snapped while constrained.
    if (m_dragMode == kHead) {
        KMath::MapPoint(line.x1, line.y1, local.x, local.y, line.x1, line.y1, line.x2, line.y2);
    } else if (m_dragMode == kTail) {
        grain.SetPLine(nullptr, nullptr);
        line.x2 = local.x;
        line.y2 = local.y;
        if (m_constrain) {
            SnapDirection(line.x2, line.y2, line.x1, line.y1, line.x2, line.y2);
        }
    } else {
        // Body drags move both ends by the change since the last event. Example: with m_moving at
        // (10,10) and local at (12,15), both ends shift by (2,5). m_moving is then updated so the
        // next change starts from here.
        const double dx = local.x - m_moving.x;
        const double dy = local.y - m_moving.y;
        line.x1 += dx;
        line.y1 += dy;
        line.x2 += dx;
        line.y2 += dy;
    }
    grain.SetLine(line);
    m_moving = local;
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
}

// With no line under the cursor, the drag is simply ended without changes.
void KToolCreateSew::AlignGrainLine(KPattern* piece, const KPoint& world, const KPoint& local) {
    auto* found = dynamic_cast<KLine*>(
        piece->FindObject(m_pView->GetKDC(), world.x, world.y, KFrame::kFindLine, nullptr));
    if (!found) {
        StopTracking();
        Refresh(1);
        return;
    }
    KSiLiuLineInfo& grain = piece->GetSiLiuLineInfo();
    tagKLINE line = grain.GetLine();
    const double a = KMath::Angle(line.x1, line.y1, line.x2, line.y2);
    const double b = KMath::Angle(found->x1, found->y1, found->x2, found->y2);
    // When the angles differ by more than a quarter turn, adding a half turn makes the grain lie
    // along the line reversed, instead of swinging nearly round. Example: a = 0 and b = 3 give a
    // turn of 6.14, which equals a small turn of about -0.14.
    const double turn = std::fabs(a - b) > kQuarterTurn ? (b - a) + kHalfTurn : b - a;
    // Both ends rotate about the click point.
    KMath::Rotate(line.x1, line.y1, line.x1, line.y1, local.x, local.y, turn);
    KMath::Rotate(line.x2, line.y2, line.x2, line.y2, local.x, local.y, turn);
    // The old binding is cleared first, so a line without a line rule leaves the grain unbound.
    grain.SetPLine(nullptr, nullptr);
    grain.SetLine(line);
    if (const auto* rule = dynamic_cast<const KLineSource*>(found->GetSource())) {
        grain.SetPLine(rule->GetHeadPoint(), rule->GetTailPoint());
    }
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
    Refresh(0);
}

void KToolCreateSew::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    const KPoint local = ToFrame(world);
    // During tracking, only the position is updated and the view redrawn; the grain line changes
    // only in a drag.
    if (m_tracking) {
        SetIconCursor(dc, world.x, world.y, piece, KFrame::kFindLine, nullptr);
        if (m_dragMode != kNoDrag) {
            DragGrainLine(piece, local);
        } else {
            m_moving = local;
        }
        Refresh(0);
        return;
    }
    // The cursor table is indexed directly by the grain hit code, in head, tail, body order.
    static constexpr unsigned kGrainCursors[] = {kCursorHead, kCursorTail, kCursorBody};
    const int hit = piece->FindSiLiuLine(dc, world.x, world.y, kGrainTolerance);
    int kind = -1;
    if (hit >= kHead && hit <= kBody) {
        SetIconCursor(kGrainCursors[hit]);
    } else if (CleanOutlineRule(piece)->PtIsOnSegment(dc, local.x, local.y, &kind) >= 0) {
        SetIconCursor(kCursorEdge);
    } else {
        SetIconCursor(kCursorNothing);
    }
}

void KToolCreateSew::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right click cancels tracking first; otherwise it clears the selection.
    if (m_tracking) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolCreateSew::OnKeyDown(unsigned key, unsigned, unsigned) {
    // The redraw happens only when the constrain state actually changes, so key repeat does not
    // redraw.
    if ((key == kKeyShift || key == kKeyControl) && !m_constrain) {
        m_constrain = true;
        Refresh(0);
    }
}

void KToolCreateSew::OnKeyUp(unsigned key, unsigned, unsigned) {
    if ((key == kKeyShift || key == kKeyControl) && m_constrain) {
        m_constrain = false;
        Refresh(0);
    }
}

void KToolCreateSew::OnDraw(KDC* dc) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece || !m_tracking) {
        return;
    }
    KPreviewPen pen(dc, piece);
    // A grain drag only redraws the grain line.
    if (m_dragMode != kNoDrag) {
        piece->DrawSiLiuLine(dc);
        return;
    }
    if (m_boxes) {
        // The box is drawn dotted between the anchor and the current corner.
        KPenScope dotted(dc, 0, KPen::kDot);
        dc->DrawLine(m_anchor.x, m_anchor.y, m_moving.x, m_anchor.y, 0, 0);
        dc->DrawLine(m_moving.x, m_anchor.y, m_moving.x, m_moving.y, 0, 0);
        dc->DrawLine(m_moving.x, m_moving.y, m_anchor.x, m_moving.y, 0, 0);
        dc->DrawLine(m_anchor.x, m_moving.y, m_anchor.x, m_anchor.y, 0, 0);
    }
}
