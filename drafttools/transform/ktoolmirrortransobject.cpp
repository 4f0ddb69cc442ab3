/*
 * Copies the selection through one centre point kept in m_centre rather than in the pick list.
 * Mouse moves over a point set the centre while objects are selected, and a left click on a point
 * fixes it and runs Finish. GetReferences hands the centre to the shared copy code as the only
 * reference. The preview turns each copy half a turn about the centre.
 */
#include "drafttools/transform/ktoolmirrortransobject.h"

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/curves/klinkedcurves.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/copy/ksourcemirrorpoint.h"

namespace {
constexpr double kHalfTurnDegrees = 180;
}  // namespace

// Drops any old centre before the shared entry clears the picks, which may hand over to the next
// tool when nothing is selected.
void KToolMirrorTransObject::Enter() {
    m_centre = nullptr;
    KTransObjectTool::Enter();
}

// An unusable tool keeps its centre. Otherwise the centre is forgotten and the view is redrawn
// with Refresh(1).
void KToolMirrorTransObject::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_centre = nullptr;
    Refresh(1);
}

// The tool is ideal, and OnDraw draws nothing, when there is no current frame or no centre.
int KToolMirrorTransObject::IsIdeal() { return !KDocument::GetCurrFrame() || !m_centre ? 1 : 0; }

KTransObjectTool::References KToolMirrorTransObject::GetReferences() const {
    return m_centre ? References{m_centre} : References{};
}

void KToolMirrorTransObject::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        SetIconCursor(kCursorNothing);
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    SetIconCursor(dc, world.x, world.y, frame, KFrame::kFindPoint, nullptr);
    if (KDocument::GetSelObjectCount() > 0) {
        KPoint* under = KPoint::Cast(frame->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
        // Moving off every point sets the centre back to null, which hides the preview. The view
        // is redrawn only when the point under the pointer changes.
        if (under != m_centre) {
            m_centre = under;
            Refresh(0);
        }
    }
}

void KToolMirrorTransObject::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPoint* under = KPoint::Cast(KDocument::GetCurrFrame()->FindObject(
        m_pView->GetKDC(), world.x, world.y, KFrame::kFindPoint, nullptr));
    if (!under) {
        return;
    }
    m_centre = under;  // whatever the last move found
    Finish();
}

void KToolMirrorTransObject::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && m_centre) {
        Exit();
    }
}

KPoint* KToolMirrorTransObject::FindCopy(KFrame* rules, KPoint* point,
                                         const References& refs) const {
    return FindMirrorPoint(rules, point, refs[0]);
}

std::unique_ptr<KSource> KToolMirrorTransObject::MakeRule(KPoint* dest, KPoint* point,
                                                          const References& refs) const {
    return std::make_unique<KSourceMirrorPoint>(dest, point, refs[0]);
}

KNewCurve KToolMirrorTransObject::CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                                            const References& refs) const {
    return CreateMirrorCurve(rules, target, curve, refs[0], nullptr, nullptr);
}

bool KToolMirrorTransObject::PreviewTransform(KObject& copy) const {
    if (!m_centre) {
        return false;
    }
    // A half turn maps c to 2C - c. With C at (100, 50), the point (130, 70) goes to (70, 30).
    copy.Rotate(m_centre->x, m_centre->y, KMath::Radian(kHalfTurnDegrees));
    return true;
}

void KToolMirrorTransObject::DrawMarks(KDC* dc) const {
    if (m_centre) {
        m_centre->Draw(dc);
    }
}
