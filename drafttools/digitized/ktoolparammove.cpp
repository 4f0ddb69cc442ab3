/*
 * Moves the free (not yet parameterized) points of the current digitized piece, and its grain
 * line, by a vector picked with two presses. The first press is accepted only when CanMove's
 * checks pass; it records the start and begins a rubber band. OnDraw previews the vector and the
 * shifted points, snapping the rubber-band end in place. The second press records the end,
 * AddToDocument applies the offset in one edit, and the tool exits.
 */
#include "drafttools/digitized/ktoolparammove.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"

KToolParamMove::KToolParamMove(KDocument* document, KScrollView* view)
    : KToolParamSnapTool(document, view) {}

KToolParamMove::~KToolParamMove() = default;

bool KToolParamMove::CanMove() {
    return CheckDigitizedAsking("非数字层,不能作数字层移动!", "无数字点,不能作数字层移动!",
                                "已经做过参数化,是否移动剩余数字化点?", "数字层移动");
}

void KToolParamMove::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    // With no picks yet the press only starts the move: CanMove may warn or ask first, and when it
    // refuses nothing is recorded.
    if (m_arrObject.IsEmpty()) {
        if (CanMove()) {
            AddPick(world, local);
            m_arrObject.StartRubberBand(local.x, local.y);
        }
        return;
    }
    // Two entries means the start plus the rubber-band point; this press adds the end, giving
    // AddToDocument the three entries it needs.
    if (m_arrObject.Count() == 2) {
        AddPick(world, local);
        AddToDocument();
        Exit();
    }
}

int KToolParamMove::AddToDocument() {
    KPattern* piece = CurrentPiece();
    const KPoint* start = m_arrObject.AtAs<KPoint>(0);
    const KPoint* end = m_arrObject.AtAs<KPoint>(1);
    if (!piece || !start || !end || m_arrObject.Count() < 3) {
        return 0;
    }
    KToolEdit edit(*this);
    double x = end->x;
    double y = end->y;
    // The raw end press is snapped again against the start, so the applied vector keeps the same
    // direction constraint as the preview.
    if (m_bSnap) {
        SnapDirection(x, y, start->x, start->y, end->x, end->y);
    }
    // Example: start (5, 5) and end (12, 1) give dx 7 and dy −4; every free point and both
    // grain-line ends move by that.
    const double dx = x - start->x;
    const double dy = y - start->y;
    for (KPoint* point : GetUnParamObjectS(piece)) {
        point->x += dx;
        point->y += dy;
    }
    tagKLINE& grain = piece->GetSiLiuLineInfo().GetLine();
    grain.x1 += dx;
    grain.x2 += dx;
    grain.y1 += dy;
    grain.y2 += dy;
    // The piece is rebuilt from the moved data before the edit is committed.
    piece->CreateAll(nullptr);
    edit.Done({});
    return 1;
}

void KToolParamMove::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* start = m_arrObject.AtAs<KPoint>(0);
    KPoint* moving = m_arrObject.RubberBand();
    // Nothing is drawn until the rubber band exists, that is, until there are at least two
    // entries.
    if (!frame || !start || !moving || m_arrObject.Count() < 2) {
        return;
    }
    if (m_bSnap) {
        // The snapped place is kept: the move goes where the preview shows.
        SnapDirection(moving->x, moving->y, start->x, start->y, moving->x, moving->y);
    }
    KPreviewPen pen(dc, frame);
    dc->DrawLine(start->x, start->y, moving->x, moving->y, 0, 2);
    const double dx = moving->x - start->x;
    const double dy = moving->y - start->y;
    for (const KPoint* point : GetUnParamObjectS(frame)) {
        dc->DrawPoint(point->x + dx, point->y + dy, 0);
    }
}
