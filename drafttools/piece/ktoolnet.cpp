/*
 * Places and edits grids on the current piece's lines and curves. A first press records the base,
 * a fixed point at the press and a moving point. The next press moves that point there, and
 * PlaceGrid turns the three into a grid through the grid dialog; the picks are then dropped
 * whatever the dialog answered. Presses on grids, Delete, select-all and the double-click edit all
 * work on the shared selection.
 */
#include "drafttools/piece/ktoolnet.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"

KToolNet::KToolNet(KDocument* document, KScrollView* view)
    : KAnnotationTool(document, view) {}

KToolNet::~KToolNet() = default;

// Entering drops picks but keeps the selection.
void KToolNet::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolNet::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear(KDocument::GetDataFrame());
    m_selection.clear();
    Refresh(1);
}

void KToolNet::PlaceGrid(KPattern* piece) {
    KObject* base = m_picks.At(0);
    const KPoint* moving = m_picks.RubberBand();
    auto grid = std::make_unique<KNetData>();
    KPoint start;
    KPoint end;
    // A line serves as a base only through a line rule with both end points; otherwise a curve
    // needs at least two vertices, and its ends give start and end.
    const auto* rule = dynamic_cast<const KLineSource*>(base->GetSource());
    auto* curve = dynamic_cast<KPolyline*>(base);
    if (dynamic_cast<KLine*>(base) && rule && rule->GetHeadPoint() && rule->GetTailPoint()) {
        grid->SetBasePoints(rule->GetHeadPoint(), rule->GetTailPoint());
        start = *rule->GetHeadPoint();
        end = *rule->GetTailPoint();
    } else if (curve && curve->m_x.size() >= 2) {
        grid->SetBaseCurve(curve);
        start = KPoint(curve->m_x.front(), curve->m_y.front());
        end = KPoint(curve->m_x.back(), curve->m_y.back());
    } else {
        return;  // no base a grid can stand on
    }
    // The side comes from KMath::Direct over the base's start, the moving point (the second press)
    // and the base's end, so the grid goes to the side the second press chose.
    grid->SetSide(KMath::Direct(start.x, start.y, moving->x, moving->y, end.x, end.y));
    // These values only seed the dialog; a cancelled dialog discards the grid and adds nothing.
    grid->SetSpace(kNewSpace);
    grid->SetCount(kNewCount);
    if (!KUiService::Current().EditNet(*grid)) {
        return;
    }
    AddAnnotation(*piece, std::move(grid), &KPatternData::AddNetData);
}

void KToolNet::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // This press is the side press: the moving point is set to it before PlaceGrid reads it, and
    // the picks are dropped whether or not a grid was added.
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        PlaceGrid(piece);
        DropPicks();
        return;
    }
    // Base geometry is looked for before grids, so a press on a grid lying over a line starts a
    // new grid.
    if (KObject* base = piece->FindObject(dc, world.x, world.y,
                                          KFrame::kFindLine | KFrame::kFindPolyline, nullptr)) {
        m_picks.Add(base);
        // Pick 1 is a fixed point at the press, the start of the preview line in OnDraw.
        m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    } else if (KNetData* grid = piece->FindNetData(dc, world.x, world.y, kAnnotationTolerance)) {
        PressOnAnnotation(grid, flags);
    }
}

void KToolNet::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    if (piece->FindObject(dc, world.x, world.y, KFrame::kFindLine, nullptr)) {
        SetIconCursor(kCursorLine);
    } else if (piece->FindObject(dc, world.x, world.y, KFrame::kFindPolyline, nullptr)) {
        SetIconCursor(kCursorCurve);
    } else if (piece->FindNetData(dc, world.x, world.y, kAnnotationTolerance)) {
        SetIconCursor(kCursorAnnotation);
    } else {
        SetIconCursor(kCursorNothing);
    }
    FollowMouse(world);
}

void KToolNet::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    DropPicksOrSelection();
}

void KToolNet::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    // Only with no placement under way; the double-clicked grid must already be selected, and the
    // dialog edits that grid itself.
    if (!IsUsable() || !piece || !m_picks.IsEmpty()) {
        return;
    }
    KNetData* grid =
        piece->FindNetData(m_pView->GetKDC(), world.x, world.y, kAnnotationTolerance);
    if (!grid || FindPtrIndex(m_selection, grid) < 0 || !KUiService::Current().EditNet(*grid)) {
        return;
    }
    // Interval and count go to every selected grid; each keeps its sizes.
    for (KNetData* each : m_selection) {
        each->SetSpace(grid->GetSpace());
        each->SetCount(grid->GetCount());
        // Create rebuilds each grid from its new interval and count; the clicked grid simply gets
        // its own values again.
        each->Create();
    }
    m_pDocument->SetModifiedFlag(1);
    Refresh(1);
}

int KToolNet::Delete() {
    return DeleteSelectedAnnotations(*this, m_selection, "是否删除选择网格?");
}

int KToolNet::SelectAll() {
    return SelectEvery(&KPatternData::GetNetDataA, true);
}

void KToolNet::OnDraw(KDC* dc) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece || (m_picks.IsEmpty() && m_selection.empty())) {
        return;
    }
    KPreviewPen pen(dc, piece);
    for (const KNetData* grid : m_selection) {
        grid->Draw(dc);
    }
    // The preview is a line from the first press to the mouse; the base itself is not redrawn.
    const KPoint* pressed = m_picks.AtAs<KPoint>(1);
    const KPoint* moving = m_picks.RubberBand();
    if (pressed && moving) {
        dc->DrawLine(pressed->x, pressed->y, moving->x, moving->y, 0, 0);
    }
}
