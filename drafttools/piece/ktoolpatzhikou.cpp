/*
 * Lets the user add facing lines to the current piece's clean outline and edit or delete them. A
 * press on a point starts a rubber band, and a press on a point lying on the clean outline ends
 * it. The line is then built between the two, given default width and trims, shown in the dialog,
 * and kept only on OK. A press that finds no point goes to the shared annotation selection, which
 * double click, Delete and OnDraw use. OnDraw also previews the stretch of outline the line would
 * follow.
 */
#include "drafttools/piece/ktoolpatzhikou.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kzhikoulinedata.h"

KToolPATZhikou::KToolPATZhikou(KDocument* document, KScrollView* view)
    : KAnnotationTool(document, view) {}

KToolPATZhikou::~KToolPATZhikou() = default;

// Only the picks are cleared here; the selection survives until Exit.
void KToolPATZhikou::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolPATZhikou::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear(KDocument::GetDataFrame());
    m_selection.clear();
    Refresh(1);
}

void KToolPATZhikou::AddLine(KPattern* piece, KPoint* end) {
    auto line = std::make_unique<KZhiKouLineData>();
    // The line is tied to the clean outline. On cancel it stays owned by the unique_ptr and is
    // freed when this returns.
    line->SetOutline(piece->GetCleanOutline());
    line->SetPoints(m_picks.AtAs<KPoint>(0), end);
    line->SetWidth(kNewWidth);
    line->SetCutStart(kNewTrim);
    line->SetCutEnd(kNewTrim);
    if (!KUiService::Current().EditZhiKouLine(*line)) {
        return;
    }
    AddAnnotation(*piece, std::move(line), &KPatternData::AddZhiKouLineData);
}

void KToolPATZhikou::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    auto* point =
        KPoint::Cast(piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    if (!m_picks.IsEmpty()) {
        // The end point must lie on the clean outline; otherwise the press is ignored and the
        // first pick waits. After a valid end the picks are dropped whether or not the dialog was
        // accepted.
        if (point && IsOnCleanOutline(piece, point->x, point->y)) {
            m_picks.Add(point);
            AddLine(piece, point);
            DropPicks();
        }
        return;
    }
    // With no pick in progress, a point starts a new line; only a press that finds no point can
    // select a facing line.
    if (point) {
        m_picks.Add(point);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    } else if (KZhiKouLineData* line =
                   piece->FindZhiKouData(dc, world.x, world.y, kAnnotationTolerance)) {
        PressOnAnnotation(line, flags);
    }
}

void KToolPATZhikou::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    if (piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr)) {
        SetIconCursor(kCursorPoint);
    } else if (piece->FindZhiKouData(dc, world.x, world.y, kAnnotationTolerance)) {
        SetIconCursor(kCursorAnnotation);
    } else {
        SetIconCursor(kCursorNothing);
    }
    FollowMouse(world);
}

void KToolPATZhikou::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    DropPicksOrSelection();
}

void KToolPATZhikou::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece || !m_picks.IsEmpty()) {
        return;
    }
    KZhiKouLineData* line =
        piece->FindZhiKouData(m_pView->GetKDC(), world.x, world.y, kAnnotationTolerance);
    // Only a selected line is edited, and a cancel leaves every line unchanged.
    if (!line || FindPtrIndex(m_selection, line) < 0 ||
        !KUiService::Current().EditZhiKouLine(*line)) {
        return;
    }
    // The edited line's width and trims go to every selected line, itself included, and each is
    // rebuilt.
    for (KZhiKouLineData* each : m_selection) {
        each->SetWidth(line->GetWidth());
        each->SetCutStart(line->GetCutStart());
        each->SetCutEnd(line->GetCutEnd());
        each->Create();
    }
    m_pDocument->SetModifiedFlag(1);
    Refresh(1);
}

int KToolPATZhikou::Delete() {
    return DeleteSelectedAnnotations(*this, m_selection, "是否删除选择止口线?");
}

int KToolPATZhikou::SelectAll() {
    return SelectEvery(&KPatternData::GetZhiKouLineDataA, true);
}

void KToolPATZhikou::OnDraw(KDC* dc) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece || (m_picks.IsEmpty() && m_selection.empty())) {
        return;
    }
    KPreviewPen pen(dc, piece);
    for (const KZhiKouLineData* line : m_selection) {
        line->Draw(dc);
    }
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* moving = m_picks.RubberBand();
    if (!first || !moving) {
        return;
    }
    // PartBetween gives the outline between the first point and the mouse. When it gives nothing,
    // RevrseInterceptPolyline fills the part from the two positions instead. Fewer than two
    // vertices draws nothing.
    const KPolygon& outline = *piece->GetCleanOutline();
    KPolyline part = PartBetween(outline, *first, *moving);
    if (part.m_x.empty()) {
        outline.RevrseInterceptPolyline(first->x, first->y, moving->x, moving->y, part.m_x,
                                        part.m_y);
    }
    if (part.m_x.size() > 1) {
        dc->DrawPolyline(part.m_x.data(), part.m_y.data(), static_cast<int>(part.m_x.size()), 0,
                         0);
    }
}
