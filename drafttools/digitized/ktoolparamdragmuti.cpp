/*
 * Moves digitized points by a typed offset. A press on a point starts a drag and a second press
 * ends it. The offset from the picked point to the point under the mouse, or else to the band end,
 * is confirmed in a two-value dialog before the points move. In the multiple form, the selected
 * points move with the picked one, and a press on empty space opens a box whose release selects
 * the reference-rule points inside it. KToolParamDrag is the same tool with m_single set: it has
 * no box and moves only the picked point. m_arrObject holds either [picked point, band] or
 * [temporary anchor, band], and m_bBox tells which.
 */
#include "drafttools/digitized/ktoolparamdragmuti.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"

KToolParamDragMuti::KToolParamDragMuti(KDocument* document, KScrollView* view)
    : KToolParamDragMuti(document, view, false) {}

KToolParamDragMuti::KToolParamDragMuti(KDocument* document, KScrollView* view, bool single)
    : KToolParamBase(document, view), m_single(single) {}

KToolParamDragMuti::~KToolParamDragMuti() = default;

KToolParamDrag::KToolParamDrag(KDocument* document, KScrollView* view)
    : KToolParamDragMuti(document, view, true) {}

// Every press checks again for a digitized current frame with at least one free reference point,
// and warns otherwise.
bool KToolParamDragMuti::CanDrag() {
    return CheckDigitized("非数字层,不能作数字点拖动!", "无数字点,不能作数字点拖动!", "数字点拖动");
}

void KToolParamDragMuti::Enter() {
    m_arrObject.Clear();
    m_bBox = false;
    // Only the multiple form starts with an empty selection. The single form keeps whatever other
    // tools selected.
    if (!m_single) {
        KDocument::RemoveAllSelObject();
    }
}

void KToolParamDragMuti::Exit() {
    // In the multiple form an unusable tool keeps its state. The single form always clears and
    // repaints.
    if (!m_single && !IsUsable()) {
        return;
    }
    m_arrObject.Clear();
    m_bBox = false;
    Refresh(1);
}

int KToolParamDragMuti::IsIdeal() {
    if (!KDocument::GetCurrFrame()) {
        return 1;
    }
    if (m_single) {
        return m_arrObject.IsEmpty() ? 1 : 0;
    }
    return m_arrObject.IsEmpty() && KDocument::GetSelObjectCount() == 0 ? 1 : 0;
}

void KToolParamDragMuti::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    // Presses are ignored while a box is open; the release or a right click ends the box.
    if (!BeginClick(world, local) || !CanDrag() || !CurrentPiece() || m_bBox) {
        return;
    }
    // A press while a point is already picked ends the drag instead of picking again.
    if (!m_arrObject.IsEmpty()) {
        FinishDrag(world);
        return;
    }
    if (KPoint* point = PointAt(world)) {
        m_arrObject.Add(point);
        m_arrObject.StartRubberBand(local.x, local.y);
    } else if (!m_single) {
        m_arrObject.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_arrObject.StartRubberBand(local.x, local.y);
        m_bBox = true;
    }
}

void KToolParamDragMuti::FinishDrag(const KPoint& world) {
    KPoint* picked = m_arrObject.AtAs<KPoint>(0);
    const KPoint* moving = m_arrObject.RubberBand();
    if (!picked || !moving) {
        return;
    }
    const KPoint* target = PointAt(world);
    // Ending on another point sets the offset to reach that point; otherwise the band end decides.
    // For example, picked (10,20) and target (15,18) give dx 5 and dy -2.
    if (!target) {
        target = moving;
    }
    KData dx("横向", kDataLength);
    KData dy("纵向", kDataLength);
    dx.InitValue(target->x - picked->x, 1);
    dy.InitValue(target->y - picked->y, 1);
    // A cancelled dialog drops the picked point and the band, and nothing moves.
    if (!EditData(&dx, &dy)) {
        m_arrObject.Clear();
        Refresh(1);
        return;
    }
    KToolEdit edit(*this);
    const double x = dx.GetValue();
    const double y = dy.GetValue();
    // Only points move: lines or texts other tools left selected stay.
    std::vector<KPoint*> moved;
    // Duplicates are skipped, so a point that is listed twice, or is both selected and picked,
    // moves only once.
    for (int i = 0; !m_single && i < KDocument::GetSelObjectCount(); ++i) {
        KPoint* point = KPoint::Cast(KDocument::GetAtSelObject(i));
        if (point && std::ranges::find(moved, point) == moved.end()) {
            moved.push_back(point);
        }
    }
    if (std::ranges::find(moved, picked) == moved.end()) {
        moved.push_back(picked);
    }
    for (KPoint* point : moved) {
        point->x += x;
        point->y += y;
    }
    edit.Done({}, KToolEdit::kCreateAll);
}

void KToolParamDragMuti::OnLButtonUp(unsigned flags, KDevicePoint, KPoint) {
    if (m_single || !m_bBox || !IsUsable()) {
        return;
    }
    const KPoint* corner1 = m_arrObject.AtAs<KPoint>(0);
    const KPoint* corner2 = m_arrObject.RubberBand();
    if (corner1 && corner2) {
        // With Shift or Ctrl held, points in the box that are already selected leave the selection
        // and others join it. Without either key, the box replaces the selection.
        const bool toggle = flags & (kFlagShift | kFlagControl);
        if (!toggle) {
            KDocument::RemoveAllSelObject();
        }
        for (KObject* found : PointsInBox(*corner1, *corner2)) {
            const KSource* rule = found->GetSource();
            // Only points with the reference-point rule, free or bound, are taken. Constructed
            // points inside the box are skipped.
            if (!rule || rule->GetSourceID() != KBParamPointSource::kSourceID) {
                continue;
            }
            int at = -1;
            // Without a toggle key this loop does not run, so at stays -1 and the point is added.
            for (int i = 0; toggle && i < KDocument::GetSelObjectCount(); ++i) {
                if (KDocument::GetAtSelObject(i) == found) {
                    at = i;
                    break;
                }
            }
            if (at >= 0) {
                KDocument::RemoveAtSelObject(at);
            } else {
                KDocument::AddSelObject(found);
            }
        }
        // SelectionChanged is sent only when both corners exist, but the box closes in either
        // case.
        KCommand::SendCommand(SelectionChanged);
    }
    CloseBox();
}

void KToolParamDragMuti::CloseBox() {
    m_arrObject.Clear();
    m_bBox = false;
    Refresh(1);
}

void KToolParamDragMuti::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    // The cursor shows whether a point is under the mouse. During a drag or a box, the band
    // follows in frame coordinates.
    SetIconCursor(PointAt(world) ? kCursorPoint : kCursorNothing);
    if (!m_arrObject.IsEmpty()) {
        const KPoint local = ToFrame(world);
        m_arrObject.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolParamDragMuti::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right click undoes one thing at a time: an open box first, then a picked point, then, in
    // the multiple form only, the selection.
    if (m_bBox) {
        CloseBox();
        return;
    }
    if (!m_arrObject.IsEmpty()) {
        m_arrObject.Clear();
        Refresh(1);
        return;
    }
    if (!m_single && KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        Refresh(1);
    }
}

void KToolParamDragMuti::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    // Drawing needs both entries: the anchor or picked point, and the band.
    if (!frame || m_arrObject.Count() < 2) {
        return;
    }
    const KPoint* first = m_arrObject.AtAs<KPoint>(0);
    const KPoint* moving = m_arrObject.RubberBand();
    if (!first || !moving) {
        return;
    }
    if (m_bBox) {
        const KSystemSetting* setting = KGlobalData::GetSystemSetting();
        KCoordScope coordinate(dc);
        KFrame::AttachCoord(dc, frame);
        KPenScope pen(dc, setting ? setting->SelectColor : KRgb(255, 0, 0), KPen::kDot, 1);
        dc->DrawBox(std::min(first->x, moving->x), std::min(first->y, moving->y),
                    std::max(first->x, moving->x), std::max(first->y, moving->y));
        return;
    }
    KPreviewPen pen(dc, frame);
    // The drag preview is two lines from the picked point to the band end, vertical then
    // horizontal, meeting at (first x, moving y).
    dc->DrawLine(first->x, first->y, first->x, moving->y, 0, 0);
    dc->DrawLine(first->x, moving->y, moving->x, moving->y, 0, 2);
}
