/*
 * Corrects a piece outline at a dart or pleat, or builds a correction on a design frame. The input
 * is either picks or a recorded fold found by a double click. Picks go: side element, then three
 * or four leg points (per m_legPoints), then another side element; the last side pick runs
 * AddToDocument. AddToDocument calls CreateDartCorrection and, on a piece, after a prompt,
 * rebuilds the outline through ReplaceAtCorrection. KAddedObjects records the frame's point and
 * curve counts before each attempt, so a declined or unsuccessful correction can delete what it
 * added.
 */
#include "drafttools/spread/kdartcorrectiontool.h"

#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/outlines/kdartcorrection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/points/knewpoint.h"
#include "drafttools/spread/kfoldmarks.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"
#include "platform/ui/kprompt.h"

namespace {

// Side elements may be points or curves, so both find kinds are combined; legs use kFindPoint
// alone.
constexpr long kSideKinds = KFrame::kFindPoint | KFrame::kFindPolyline;
constexpr int kFoldPickTolerance = 4;

// The points and curves a correction added to the frame, found by what the
// frame lists beyond the counts it had before.
class KAddedObjects {
public:
    // The counts are taken at construction, so it must be built before the correction adds
    // anything. Every point or curve appended afterwards counts as added.
    explicit KAddedObjects(KFrame* frame)
        : m_frame(frame), m_points(frame->GetPointCount()), m_curves(frame->GetPolylineCount()) {}
    // Deletes them again with their rules.
    void Delete() const {
        KCollect added;
        // New objects are read from the saved index up to the current count, so only entries
        // appended after construction are collected.
        for (int i = m_points; i < m_frame->GetPointCount(); ++i) {
            added.push_back(m_frame->GetAtPoint(i));
        }
        for (int i = m_curves; i < m_frame->GetPolylineCount(); ++i) {
            added.push_back(m_frame->GetAtPolyline(i));
        }
        if (added.empty() || !KDocument::GetTopLayer()) {
            return;
        }
        KDeleteObject deletion;
        deletion.SetLayer(KDocument::GetTopLayer(), 1);
        deletion.DeleteObject(added);
    }

private:
    KFrame* m_frame;
    int m_points;
    int m_curves;
};

// The outline of the piece rebuilt at the corrected mouth from A to C, the
// turn from the leg point B over A to C telling which part is kept.
int ReplaceAtCorrection(KPattern* piece, KPoint* a, KPoint* b, KPoint* c,
                        const KDartOutputs& made) {
    // ReplaceOutlineAtDart receives the leg point b before the mouth ends a and c. Of the outputs,
    // only made[0] and made[3] to made[6] are passed on.
    return ReplaceOutlineAtDart(piece, KPoint::Cast(made[0]), b, a, c, made[3], made[4], made[5],
                                made[6]);
}

// The recorded dart or fold with legs p0-p1 and p2-p3 corrected in the
// piece's outline; false, with nothing left behind, when it could not be.
bool Correct(KPattern* piece, KPoint* const (&p)[4]) {
    // The counts are recorded on the piece itself, the frame in which the side curves are searched
    // and built.
    const KAddedObjects added(piece);
    KDartOutputs made{};
    // The replacement runs only when the side curves were found. If either step returns false,
    // every point and curve added since the counts were recorded is deleted, including any that
    // FindDartSideCurves made.
    if (FindDartSideCurves(piece, p[0], p[1], p[2], p[3], made) &&
        ReplaceAtCorrection(piece, p[0], p[1], p[2], made)) {
        return true;
    }
    added.Delete();
    return false;
}

}  // namespace

KDartCorrectionTool::KDartCorrectionTool(KDocument* document, KScrollView* view, int legPoints)
    : KSpreadPickTool(document, view, KFrame::kFindPoint), m_legPoints(legPoints) {}

void KDartCorrectionTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    // On a piece, the fold cursor also reports darts and pleats; elsewhere only points and curves
    // are signalled.
    if (auto* piece = dynamic_cast<KPattern*>(frame)) {
        SetFoldCursor(dc, piece, local.x, local.y, true);
    } else {
        SetIconCursor(dc, local.x, local.y, frame, kSideKinds, nullptr);
    }
    // The rubber band follows the mouse only once something is picked.
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KDartCorrectionTool::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    const int count = m_picks.Count();
    // The sides before and after the legs are points or curves, the legs
    // points.
    const bool side = count == 0 || count == m_legPoints + 2;
    KObject* picked = frame->FindObject(m_pView->GetKDC(), local.x, local.y,
                                        side ? kSideKinds : KFrame::kFindPoint, nullptr);
    if (!picked) {
        return;
    }
    Append(picked, local);
    // The pick made at the second side count ends the tool: the correction is attempted and the
    // picks are dropped, whatever AddToDocument returns.
    if (side && count > 0) {
        AddToDocument();
        Exit();
    }
}

void KDartCorrectionTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (!m_picks.IsEmpty()) {
        Exit();
    } else {
        ClearSelection(*this);
    }
}

void KDartCorrectionTool::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    int from = 0;
    // A curve as the first side is drawn whole and skipped by the segment loop, which joins only
    // consecutive points.
    if (auto* curve = AsCurve(m_picks.At(0))) {
        curve->Draw(dc);
        from = 1;
    }
    for (int i = from; i + 1 < m_picks.Count(); ++i) {
        const KPoint* a = KPoint::Cast(m_picks.At(i));
        const KPoint* b = KPoint::Cast(m_picks.At(i + 1));
        if (a && b) {
            dc->DrawLine(a->x, a->y, b->x, b->y, 0, 0);
        }
    }
    // For a dart, once L1, X and L2 are all picked, a mark is drawn at apex X from the two leg
    // points.
    if (m_legPoints == 3 && m_picks.Count() >= 5) {
        const KPoint* l1 = KPoint::Cast(m_picks.At(1));
        const KPoint* x = KPoint::Cast(m_picks.At(2));
        const KPoint* l2 = KPoint::Cast(m_picks.At(3));
        KFormula::DrawTextCircle(dc, x->x, x->y, l1->x, l1->y, l2->x, l2->y, 0, 2);
    }
}

int KDartCorrectionTool::AddToDocument() {
    // E2 sits at sides - 1: index 4 for a dart, 5 for a pleat.
    const int sides = m_legPoints + 2;
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame || m_picks.Count() < sides) {
        return 0;
    }
    const auto at = [this](int i) { return KPoint::Cast(m_picks.At(i)); };
    KObject* e1 = m_picks.At(0);
    KObject* e2 = m_picks.At(sides - 1);
    // The legs A-B and C-D: (L1, X) and (L2, X), or (Q1, Q2) and (Q4, Q3).
    KPoint* a = at(1);
    KPoint* b = at(2);
    // For a dart, the legs share the apex: a = L1, b = d = X, c = L2. For a pleat: a = Q1, b = Q2,
    // c = Q4, d = Q3.
    KPoint* c = m_legPoints == 3 ? at(3) : at(4);
    KPoint* d = m_legPoints == 3 ? at(2) : at(3);
    KToolEdit edit(*this);
    auto* piece = dynamic_cast<KPattern*>(frame);
    // The counts are recorded before CreateDartCorrection, so its objects can be removed if the
    // piece is not changed.
    const KAddedObjects added(frame);
    KDartOutputs made{};
    const int built = CreateDartCorrection(frame, e1, e2, a, b, c, d, made);
    if (piece) {
        // On a piece, any one of these returns 1 without Done: a zero build, a declined prompt, or
        // a zero outline replacement. On a design frame, whatever the build left is committed.
        if (!built || !KPrompt::Ask("是否修正纸样?") || !ReplaceAtCorrection(piece, a, b, c, made)) {
            added.Delete();  // no stray correction objects
            return 1;
        }
    }
    edit.Done({}, KToolEdit::kCreateAll);
    return 1;
}

void KDartCorrectionTool::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    // Double clicks act only on a piece that CurrentPieceWithOutline returns.
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    KPoint* p[4] = {};
    KPleateData* dart = piece->FindPleate(dc, local.x, local.y, kFoldPickTolerance);
    if (dart && dart->GetPleatePoint(&p[0], &p[1], &p[2], &p[3])) {
        if (!KPrompt::Ask("是否修正省?")) {
            return;
        }
        KToolEdit edit(*this);
        if (Correct(piece, p)) {
            edit.Done({}, KToolEdit::kCreateAll);
        }
        return;
    }
    // A dart found under the click blocks the pleat search. If that dart's points cannot be read,
    // nothing happens.
    KPlyData* pleat = dart ? nullptr : piece->FindPly(dc, local.x, local.y, kFoldPickTolerance);
    if (!pleat || pleat->GetPlyCount() <= 0 || !KPrompt::Ask("是否修正褶?")) {
        return;
    }
    // Each fold is corrected on its own. A fold whose points are not given is skipped, and a fold
    // that cannot be corrected leaves the folds already corrected in place.
    for (int fold = 0; fold < pleat->GetPlyCount(); ++fold) {
        if (!pleat->GetPlyPoint(&p[0], &p[1], &p[2], &p[3], fold)) {
            continue;
        }
        // One undo step per fold.
        KToolEdit edit(*this);
        if (Correct(piece, p)) {
            edit.Done({}, KToolEdit::kCreateAll);
        }
    }
}
