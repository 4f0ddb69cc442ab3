/*
 * Mirrors the current piece in one or two presses. The first press runs CanSym. A line under it,
 * with no point there, becomes the axis at once: its two ends are picked with no rubber band, and
 * the piece is mirrored. Otherwise one pick and a rubber band give count 2. The next press adds
 * the second axis point (count 3) and mirrors. Exit always follows a mirror, and OnDraw previews
 * the mirrored digitized points.
 */
#include "drafttools/digitized/ktoolparamsym.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

KToolParamSym::KToolParamSym(KDocument* document, KScrollView* view)
    : KToolParamSnapTool(document, view) {}

KToolParamSym::~KToolParamSym() = default;

std::vector<KPoint*> KToolParamSym::GetFreeParamObjectS(const KFrame* frame) {
    std::vector<KPoint*> found;
    // A null frame gives an empty vector.
    for (int i = 0; frame && i < frame->GetPointCount(); ++i) {
        if (IsCurveFreePoint(frame->GetAtPoint(i))) {
            found.push_back(frame->GetAtPoint(i));
        }
    }
    return found;
}

bool KToolParamSym::CanSym() {
    const KFrame* frame = KDocument::GetCurrFrame();
    const char* warning = nullptr;
    // The checks run in order, and the first one that fails picks the one warning shown.
    if (!IsDigitized(frame)) {
        warning = "非数字层,不能作数字对称!";
    } else if (!GetUnDigitObjectS(frame).empty()) {
        warning = "包含非数字化点或者已被参数化,不能作数字对称!";
    } else if (GetUnParamObjectS(frame).empty()) {
        warning = "无数字点,不能作数字对称!";
    }
    if (warning) {
        Warn(warning, "对称");
    }
    return !warning;
}

void KToolParamSym::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    if (!m_arrObject.IsEmpty()) {
        // Once picks exist, a press counts only when there are [axis 1, rubber]; any other state
        // ignores it.
        if (m_arrObject.Count() == 2 && m_arrObject.RubberBand()) {
            AddPick(world, local);
            AddToDocument();
            Exit();
        }
        return;
    }
    if (!CanSym()) {
        return;
    }
    // A point under the press wins over a line.
    const KLine* line = PointAt(world) ? nullptr
                                       : KDocument::GetCurrFrame()->FindLine(
                                             m_pView->GetKDC(), world.x, world.y, kPickTolerance);
    if (line) {
        // The piece is mirrored at once; the press starts nothing more.
        m_arrObject.AddTemporary(std::make_unique<KPoint>(line->x1, line->y1));
        m_arrObject.AddTemporary(std::make_unique<KPoint>(line->x2, line->y2));
        AddToDocument();
        Exit();
        return;
    }
    AddPick(world, local);
    m_arrObject.StartRubberBand(local.x, local.y);
}

int KToolParamSym::AddToDocument() {
    KPattern* piece = CurrentPiece();
    KLayer* layer = KDocument::GetTopLayer();
    const KPoint* first = m_arrObject.AtAs<KPoint>(0);
    const KPoint* second = m_arrObject.AtAs<KPoint>(1);
    const int count = m_arrObject.Count();
    // The line path leaves count 2 with no rubber band, and the two-press path leaves count 3. A
    // lone first pick plus rubber (count 2 with a rubber band) is not complete.
    const bool complete = (count == 2 && !m_arrObject.RubberBand()) || count == 3;
    if (!complete || !piece || !layer || !first || !second) {
        return 1;
    }
    double x = second->x;
    double y = second->y;
    if (m_bSnap) {
        // Only the second axis point is snapped about the first.
        SnapDirection(x, y, first->x, first->y, x, y);
    }
    // The grading question is asked before the edit is opened.
    const bool mirrorGrading = AskTurnGrading(piece, "包含点放码数据,是否对称放码数据!");
    KToolEdit edit(*this);
    layer->SymmetryPattern(piece, first->x, first->y, x, y, mirrorGrading);
    edit.Done({});
    return 1;
}

void KToolParamSym::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* first = m_arrObject.AtAs<KPoint>(0);
    KPoint* rubber = m_arrObject.RubberBand();
    if (!IsUsable() || !frame || !first || !rubber || m_arrObject.Count() != 2) {
        return;
    }
    if (m_bSnap) {
        SnapDirection(rubber->x, rubber->y, first->x, first->y, rubber->x, rubber->y);
    }
    KPreviewPen pen(dc, frame);
    dc->DrawLine(first->x, first->y, rubber->x, rubber->y, 0, 2);
    // A zero-length axis still draws its line, but has no direction to mirror about, so the point
    // preview is skipped.
    if (first->x == rubber->x && first->y == rubber->y) {
        return;
    }
    for (const KPoint* point : GetUnParamObjectS(frame)) {
        double x = point->x;
        double y = point->y;
        // x and y start at the point's own coordinates and receive its mirror image.
        KMath::GetSymmetryPoint(x, y, first->x, first->y, rubber->x, rubber->y, point->x, point->y);
        dc->DrawPoint(x, y, 0);
    }
}
