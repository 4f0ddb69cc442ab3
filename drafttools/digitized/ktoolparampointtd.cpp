/*
 * Converts points to the KBParamPointSource rule in two ways, each time only after a yes to
 * kQuestion. A press on a point converts that one point. A press on empty space opens a box: the
 * fixed corner is a tool-owned point and the rubber band follows the mouse in frame coordinates.
 * On release, every point in the box that IsConvertible accepts is converted, and the converted
 * points become the selection. m_arrBox is cleared on Enter, on Exit and at each release that gets
 * past the guard, so no box outlives one drag.
 */
#include "drafttools/digitized/ktoolparampointtd.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "platform/ui/kprompt.h"

namespace {
constexpr const char* kQuestion = "是否转化为数字点?";
constexpr const char* kConvertTitle = "转化";
}  // namespace

KToolParamPointTD::KToolParamPointTD(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamPointTD::~KToolParamPointTD() = default;

void KToolParamPointTD::Enter() { m_arrBox.Clear(); }

void KToolParamPointTD::Exit() {
    m_arrBox.Clear();
    Refresh(1);
}

// A null point gives false. A point with no rule is convertible. Any other point is convertible
// unless its rule already has KBParamPointSource's ID, so converting a point twice does nothing.
bool KToolParamPointTD::IsConvertible(const KObject* point) {
    const KSource* rule = point ? point->GetSource() : nullptr;
    return point && (!rule || rule->GetSourceID() != KBParamPointSource::kSourceID);
}

void KToolParamPointTD::Convert(KFrame* frame, KPoint* point) {
    // Rules live in the frame's data frame when it has one, otherwise in the frame itself.
    KFrame* data = frame->GetDataFrame() ? frame->GetDataFrame() : frame;
    KSource* old = point->GetSource();
    auto* rule = new KBParamPointSource(point);  // the point's rule from now on
    // at is -1 when the point has no rule or its rule is not listed in that frame; then the new
    // rule is appended and the old rule, if any, is not deleted here.
    const int at = old ? data->FindSource(old) : -1;
    if (at >= 0) {
        // Replacing at the same index keeps the new rule at the old rule's place in the list
        // rather than at its end; the old rule is deleted only after the list no longer holds it.
        data->SetAtSource(at, rule);
        delete old;
    } else {
        data->AddSource(rule);
    }
}

void KToolParamPointTD::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    // The box is kept in frame coordinates, while PointAt still takes the world point.
    const KPoint local = ToFrame(world);
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* point = PointAt(world);
    if (!point) {
        // While this box exists, IsBoxOpen is true; it ends at release or on Exit.
        m_arrBox.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_arrBox.StartRubberBand(local.x, local.y);
        return;
    }
    // Points already under the KBParamPointSource rule, and a "no" answer, return before any edit
    // is opened.
    if (!IsConvertible(point) || !KPrompt::Ask(kQuestion, kConvertTitle)) {
        return;
    }
    // Convert runs inside the KToolEdit scope, and Done adds no notification, unlike the box path,
    // which passes SelectionChanged.
    KToolEdit edit(*this);
    Convert(frame, point);
    edit.Done({});
}

void KToolParamPointTD::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    // A release after a press on a point finds no anchor and returns, because that press never
    // opened a box.
    const KPoint* anchor = m_arrBox.AtAs<KPoint>(0);
    const KPoint* corner = m_arrBox.RubberBand();
    if (!IsUsable() || !anchor || !corner) {
        return;
    }
    std::vector<KObject*> found = PointsInBox(*anchor, *corner);
    std::erase_if(found, [](const KObject* point) { return !IsConvertible(point); });
    // The box is cleared before any prompt, so both the message and a "no" still end it.
    m_arrBox.Clear();
    if (found.empty()) {
        KPrompt::Message("没找到参数点!", kConvertTitle);
    } else if (KPrompt::Ask(kQuestion, kConvertTitle)) {
        KToolEdit edit(*this);
        KDocument::RemoveAllSelObject();
        KFrame* frame = KDocument::GetCurrFrame();
        for (KObject* point : found) {
            // The results of PointsInBox are treated as KPoint here.
            Convert(frame, static_cast<KPoint*>(point));
            KDocument::AddSelObject(point);
        }
        edit.Done({SelectionChanged});
    }
    // The same Refresh(1) as Exit erases the box in every branch that got past the guard.
    Refresh(1);
}

void KToolParamPointTD::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(),
                  KFrame::kFindPoint, nullptr);
    // Only an open box follows the mouse; otherwise only the cursor changes.
    if (IsBoxOpen()) {
        const KPoint local = ToFrame(world);
        m_arrBox.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolParamPointTD::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (IsBoxOpen()) {
        // Exit drops the box and refreshes; the selection is kept.
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolParamPointTD::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* anchor = m_arrBox.AtAs<KPoint>(0);
    const KPoint* corner = m_arrBox.RubberBand();
    if (!frame || !anchor || !corner) {
        return;
    }
    KPreviewPen pen(dc, frame, KPen::kDot);
    // min and max order the corners, so a box dragged up or left draws the same way: anchor (10,5)
    // and corner (2,8) give the box (2,5) to (10,8).
    dc->DrawBox(std::min(anchor->x, corner->x), std::min(anchor->y, corner->y),
                std::max(anchor->x, corner->x), std::max(anchor->y, corner->y));
}
