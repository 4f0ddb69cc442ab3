/*
 * Binds reference points of a digitized frame to a parameter point. A first press either picks one
 * reference point, with a rubber band to the pointer, or on an empty spot starts a box. The box's
 * release replaces the picks with the editable reference points inside it. A later press on a
 * non-reference point binds every pick to that point in one edit. m_picks, m_selected and m_hover
 * hold document points across calls, so ForgetGone prunes those the frame no longer lists before
 * drawing and deleting. Each right press unwinds one level of this state.
 */
#include "drafttools/digitized/ktoolparampoint.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/ui/kprompt.h"

namespace {

// The rule is returned only when its id marks a KBParamPointSource and the cast agrees; otherwise
// the result is null.
KBParamPointSource* EditableReferenceRule(KObject* point) {
    KSource* rule = point ? point->GetSource() : nullptr;
    return rule && rule->GetSourceID() == KBParamPointSource::kSourceID
               ? dynamic_cast<KBParamPointSource*>(rule)
               : nullptr;
}

}  // namespace

KToolParamPoint::KToolParamPoint(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamPoint::~KToolParamPoint() = default;

void KToolParamPoint::Enter() {
    m_picks.Clear();
    m_selected.clear();
    m_hover = nullptr;
    m_boxMode = false;
}

void KToolParamPoint::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear();
    m_boxMode = false;
    m_selected.clear();
    m_hover = nullptr;
    Refresh(1);
}

// The tool is idle with no frame, or when nothing is picked, nothing is selected by the tool and
// nothing is selected in the document.
int KToolParamPoint::IsIdeal() {
    return !KDocument::GetCurrFrame() ||
                   (m_picks.IsEmpty() && m_selected.empty() && KDocument::GetSelObjectCount() == 0)
               ? 1
               : 0;
}

void KToolParamPoint::Select(KPoint* point) {
    if (std::ranges::find(m_selected, point) == m_selected.end()) {
        m_selected.push_back(point);
    }
}

// With no frame the set is empty, so every selected point and the hover point are dropped.
void KToolParamPoint::ForgetGone() {
    const KFrame* frame = KDocument::GetCurrFrame();
    std::unordered_set<const KPoint*> listed;
    for (int i = 0; frame && i < frame->GetPointCount(); ++i) {
        listed.insert(frame->GetAtPoint(i));
    }
    std::erase_if(m_selected, [&](const KPoint* point) { return !listed.count(point); });
    if (!listed.count(m_hover)) {
        m_hover = nullptr;
    }
}

KPoint* KToolParamPoint::BoundPointAt(const KPoint& world) const {
    KPoint* point = PointAt(world);
    return IsBoundPoint(point) ? point : nullptr;
}

void KToolParamPoint::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    if (!IsDigitized(KDocument::GetCurrFrame())) {
        Warn("非数字层,不能作参数化!", "参数化");
        return;
    }
    if (m_boxMode) {
        return;
    }
    KPoint* point = PointAt(world);
    // A reference point starts single-pick mode. A press on empty space, or on a point without a
    // rule, starts box mode with a temporary anchor. A point with any other rule is ignored.
    const KSource* rule = point ? point->GetSource() : nullptr;
    const bool reference = rule && rule->GetSourceID() == KBParamPointSource::kSourceID;
    if (m_picks.IsEmpty()) {
        if (reference) {
            m_picks.Add(point);
            m_picks.StartRubberBand(local.x, local.y);
        } else if (!rule) {
            m_boxMode = true;
            m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            m_picks.StartRubberBand(local.x, local.y);
        }
        return;
    }
    if (!point || reference) {
        return;  // a reference point is never a parameter point
    }
    KToolEdit edit(*this);
    // The last entry is the rubber-band point, so the loop stops one short of it. A pick whose
    // rule is no longer a reference rule is skipped and not selected.
    for (int i = 0; i + 1 < m_picks.Count(); ++i) {
        KPoint* picked = m_picks.AtAs<KPoint>(i);
        if (KBParamPointSource* bound = EditableReferenceRule(picked)) {
            bound->SetParamPoint(point);
            Select(picked);
        }
    }
    m_picks.Clear();
    if (KLayer* layer = KDocument::GetTopLayer()) {
        layer->CleanData();
    }
    // The edit's return to idle would forget what was just bound.
    const std::vector<KPoint*> selected = m_selected;
    edit.Done({});
    m_selected = selected;
    Refresh(1);
}

// Only the editable reference points inside the box become picks; when there are none, the tool is
// left idle.
void KToolParamPoint::OnLButtonUp(unsigned, KDevicePoint, KPoint world) {
    const KPoint* anchor = m_picks.AtAs<KPoint>(0);
    const KPoint* corner = m_picks.RubberBand();
    if (!m_boxMode || !anchor || !corner) {
        return;
    }
    const std::vector<KObject*> found = PointsInBox(*anchor, *corner);
    m_picks.Clear();
    m_boxMode = false;
    for (KObject* point : found) {
        if (EditableReferenceRule(point)) {
            m_picks.Add(point);
        }
    }
    if (!m_picks.IsEmpty()) {
        const KPoint local = ToFrame(world);
        m_picks.StartRubberBand(local.x, local.y);
    }
    Refresh(0);
}

void KToolParamPoint::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    if (m_boxMode || !IsUsable()) {
        return;
    }
    // A double-click adds the bound point under the pointer to the selection and drops any picks
    // in progress.
    if (KPoint* point = BoundPointAt(world)) {
        Select(point);
    }
    m_picks.Clear();
    Refresh(0);
}

void KToolParamPoint::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(),
                  KFrame::kFindPoint, nullptr);
    const KPoint local = ToFrame(world);
    // In box mode, moving only resizes the box; the hover point is not updated.
    if (m_boxMode) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    // The highlight stays steady while the pointer rests on one point.
    KPoint* hover = BoundPointAt(world);
    const bool changed = hover != m_hover;
    m_hover = hover;
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    } else if (changed) {
        Refresh(0);
    }
}

void KToolParamPoint::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // The order is box, then picks, then tool selection, then document selection; each press
    // clears only the first one present.
    if (m_boxMode) {
        m_picks.Clear();
        m_boxMode = false;
    } else if (!m_picks.IsEmpty()) {
        m_picks.Clear();
    } else if (!m_selected.empty()) {
        m_selected.clear();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
    } else {
        return;
    }
    Refresh(1);
}

int KToolParamPoint::Delete() {
    if (!KDocument::GetCurrFrame() || m_boxMode) {
        return 1;
    }
    // Stale points are pruned first, so the unbinding loop touches only points the frame still
    // lists.
    ForgetGone();
    if (m_selected.empty() || !KPrompt::Ask("是否删除选择参数化数据?", "删除")) {
        return 1;
    }
    KToolEdit edit(*this);
    for (KPoint* point : m_selected) {
        if (KBParamPointSource* rule = EditableReferenceRule(point)) {
            // Unbinding clears the rule's parameter point; the point and its rule stay in the
            // piece.
            rule->SetParamPoint(nullptr);
        }
    }
    m_hover = nullptr;
    m_selected.clear();
    edit.Done({});
    return 1;
}

int KToolParamPoint::SelectAll() {
    const KFrame* frame = KDocument::GetCurrFrame();
    if (!frame || m_boxMode) {
        return 1;
    }
    m_hover = nullptr;
    // The selection is replaced as a whole by the frame's parameterized points.
    m_selected = GetParamObjectS(frame);
    Refresh(0);
    return 1;
}

void KToolParamPoint::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    ForgetGone();
    KPreviewPen pen(dc, frame);
    const KPoint* rubber = m_picks.RubberBand();
    if (m_boxMode) {
        const KPoint* anchor = m_picks.AtAs<KPoint>(0);
        if (anchor && rubber) {
            // The corners are normalized with min and max, so a box dragged in any direction draws
            // correctly.
            dc->DrawBox(std::min(anchor->x, rubber->x), std::min(anchor->y, rubber->y),
                        std::max(anchor->x, rubber->x), std::max(anchor->y, rubber->y));
        }
        return;
    }
    for (int i = 0; rubber && i + 1 < m_picks.Count(); ++i) {
        const KPoint* picked = m_picks.AtAs<KPoint>(i);
        dc->DrawLine(picked->x, picked->y, rubber->x, rubber->y, 0, 2);
    }
    for (const KPoint* point : m_selected) {
        point->DrawSelect(dc);
    }
    if (m_hover) {
        m_hover->DrawSelect(dc);
    }
}
