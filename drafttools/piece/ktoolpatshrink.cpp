/*
 * Lets the user place shrinkage marks on the current piece and edit or delete them. A first press
 * on a point starts a rubber band from it, a second press on a point fixes the base direction, and
 * a third press anywhere sets the side. The dialog's rates are then stored on a new KShrinkData
 * and the picks are dropped. Presses that find a mark go to the shared annotation selection, which
 * double click, Delete and OnDraw work on. Every mark of the piece is drawn dotted, with the
 * selected ones over them in the preview colour.
 */
#include "drafttools/piece/ktoolpatshrink.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kshrinkdata.h"

namespace {

// Converts the dialog's per cent to the stored fraction and back: 1.0 per cent is stored as 0.01.
constexpr double kPercent = 0.01;

}  // namespace

KToolPATShrink::KToolPATShrink(KDocument* document, KScrollView* view)
    : KAnnotationTool(document, view) {}

KToolPATShrink::~KToolPATShrink() = default;

void KToolPATShrink::Enter() {
    // Both the picks and the selection start empty on each entry.
    m_picks.Clear(KDocument::GetDataFrame());
    m_selection.clear();
}

void KToolPATShrink::Exit() {
    if (IsUsable()) {
        DropPicks();
    }
}

void KToolPATShrink::AddMark(KPattern* piece) {
    auto* first = m_picks.AtAs<KPoint>(0);
    auto* second = m_picks.AtAs<KPoint>(1);
    const KPoint* moving = m_picks.RubberBand();
    double horizontal = kNewRate;
    double vertical = kNewRate;
    // All three positions are needed, and a cancelled dialog makes no mark.
    if (!first || !second || !moving ||
        !KUiService::Current().EditShrink(horizontal, vertical)) {
        return;
    }
    auto mark = std::make_unique<KShrinkData>();
    mark->SetPoints(first, second);
    mark->SetAlong(horizontal * kPercent);
    mark->SetAcross(vertical * kPercent);
    // The side comes from where the moving point lies against the line from first to second.
    mark->SetSide(KMath::Direct(first->x, first->y, second->x, second->y, moving->x, moving->y));
    AddAnnotation(*piece, std::move(mark), &KPatternData::AddShrinkData);
}

void KToolPATShrink::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    auto* point =
        KPoint::Cast(piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    if (m_picks.IsEmpty()) {
        if (point) {
            m_picks.Add(point);
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        // A mark under the press is selected as well, a point or not.
        if (KShrinkData* mark =
                piece->FindShrinkData(dc, world.x, world.y, kAnnotationTolerance)) {
            PressOnAnnotation(mark, flags);
        }
        return;
    }
    // Two picks here are the first point and the rubber band, as in OnDraw. A press on a point
    // adds the second point; a press elsewhere does nothing.
    if (m_picks.Count() == 2) {
        if (point) {
            m_picks.Add(point);
            Refresh(0);
        }
        return;
    }
    // With the second point in, the third press moves the band to where it lands, and that becomes
    // the side point. Exit then drops the picks whether or not a mark was made.
    m_picks.MoveRubberBand(local.x, local.y);
    AddMark(piece);
    Exit();
}

void KToolPATShrink::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // A point takes the cursor over a mark, matching the order a press checks them.
    if (piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr)) {
        SetIconCursor(kCursorPoint);
    } else if (piece->FindShrinkData(dc, world.x, world.y, kAnnotationTolerance)) {
        SetIconCursor(kCursorAnnotation);
    } else {
        SetIconCursor(kCursorNothing);
    }
    FollowMouse(world);
}

void KToolPATShrink::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    DropPicksOrSelection();
}

void KToolPATShrink::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece || !m_picks.IsEmpty()) {
        return;
    }
    KShrinkData* mark =
        piece->FindShrinkData(m_pView->GetKDC(), world.x, world.y, kAnnotationTolerance);
    // Only a mark already selected is edited, and only while no pick is in progress.
    if (!mark || FindPtrIndex(m_selection, mark) < 0) {
        return;
    }
    // The stored fractions are shown in per cent again; 0.015 becomes 1.5.
    double horizontal = mark->GetAlong() / kPercent;
    double vertical = mark->GetAcross() / kPercent;
    if (KUiService::Current().EditShrink(horizontal, vertical)) {
        mark->SetAlong(horizontal * kPercent);
        mark->SetAcross(vertical * kPercent);
        // Create rebuilds the mark from its new rates. The document is marked changed only on OK,
        // while the view repaints either way.
        mark->Create();
        m_pDocument->SetModifiedFlag(1);
    }
    Refresh(1);
}

int KToolPATShrink::Delete() {
    return DeleteSelectedAnnotations(*this, m_selection, "是否删除选择缩水?");
}

int KToolPATShrink::SelectAll() {
    return SelectEvery(&KPatternData::GetShrinkDataA, false);
}

void KToolPATShrink::OnDraw(KDC* dc) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece) {
        return;
    }
    KPreviewPen pen(dc, piece);
    {
        const KSystemSetting* setting = KGlobalData::GetSystemSetting();
        KPenScope dotted(dc, setting ? setting->ObjectColor : 0, KPen::kDot);
        // Every mark of the piece is drawn dotted in the object colour, or 0 without a system
        // setting. The scope ends before the selected marks are drawn over them.
        for (const auto& mark : piece->GetPatternData().GetShrinkDataA()) {
            mark->Draw(dc);
        }
    }
    KPenScope dotted(dc, KPreviewPen::Color(), KPen::kDot);
    for (const KShrinkData* mark : m_selection) {
        mark->Draw(dc);
    }
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* moving = m_picks.RubberBand();
    if (!first || !moving) {
        return;
    }
    KPenScope solid(dc, KPreviewPen::Color(), KPen::kSolid);
    // Two picks means only the first point and the band, so a line follows the mouse. With the
    // second point in, the base line is drawn, plus a line from the band to fx, fy, the point
    // KMath::MapPoint gives for it against the base.
    if (m_picks.Count() == 2) {
        dc->DrawLine(first->x, first->y, moving->x, moving->y, 0, 2);
        return;
    }
    const KPoint* second = m_picks.AtAs<KPoint>(1);
    double fx = 0;
    double fy = 0;
    KMath::MapPoint(fx, fy, moving->x, moving->y, first->x, first->y, second->x, second->y);
    dc->DrawLine(first->x, first->y, second->x, second->y, 0, 2);
    dc->DrawLine(fx, fy, moving->x, moving->y, 0, 2);
}
