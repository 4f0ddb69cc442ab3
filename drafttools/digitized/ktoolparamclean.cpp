/*
 * Drives the inner outline tool. A press on an edge of the piece's clean outline, or a rubber box
 * dragged over several edges, opens the inner seam dialog through EditEdges, and the answers are
 * stored in m_sewData. OnDraw previews the lines that KCleanLineCreate builds from those records.
 * A double click turns each previewed line into new points, rules, a curve and a mark line through
 * AddInnerLine. m_arrBox holds the anchor and rubber-band corner while a box is open. Each
 * KToolEdit::Done is wrapped in a copy and restore of m_sewData, so the records survive the tool's
 * own edits.
 */
#include "drafttools/digitized/ktoolparamclean.h"

#include <memory>
#include <utility>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/piece/ktoolcreatesew.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/kcleanlinecreate.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

namespace {


// The single warning shown by a press or a double click on a piece that is not digitized.
void NotDigitized() {
    KPrompt::Message("非数字层,不能生成内部轮廓线!", "内部轮廓线", KPrompt::IconEnum::Warning);
}

}  // namespace

KToolParamClean::KToolParamClean(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamClean::~KToolParamClean() = default;

KPattern* KToolParamClean::Piece() { return CurrentPieceWithOutline(); }

void KToolParamClean::Enter() {
    m_arrBox.Clear();
    m_sewData.RemoveAll();
}

void KToolParamClean::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_arrBox.Clear();
    m_sewData.RemoveAll();
    Refresh(1);
}

// Reports busy (0) only when there is a current frame and either a box is open or something is
// selected; otherwise it reports idle (1).
int KToolParamClean::IsIdeal() {
    return KDocument::GetCurrFrame() && (IsBoxOpen() || KDocument::GetSelObjectCount() > 0) ? 0 : 1;
}

int KToolParamClean::Command(unsigned command, unsigned, int32_t) {
    // Any command id from PatternsAdded to CurrPatternChanged, inclusive, clears the records.
    // Every command returns 1.
    if (command >= PatternsAdded && command <= CurrPatternChanged) {
        m_sewData.RemoveAll();
    }
    return 1;
}

void KToolParamClean::OnKeyDown(unsigned key, unsigned repeat, unsigned) {
    // A Shift or Ctrl press repaints once, with repeat counts above 1 skipped. The release
    // repaints again.
    if ((key == kKeyShift || key == kKeyControl) && repeat <= 1) {
        Refresh(0);
    }
}

void KToolParamClean::OnKeyUp(unsigned key, unsigned, unsigned) {
    if (key == kKeyShift || key == kKeyControl) {
        Refresh(0);
    }
}

void KToolParamClean::EditEdges(KOutlineSource* rule, const std::vector<int>& indexes,
                                const std::vector<int>& kinds, int straight) {
    std::vector<KPoint*> starts;
    std::vector<KPoint*> ends;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int at = indexes[i];
        // For kind 0 the edge starts at the outline source at the index; for any other kind it
        // starts one source earlier. The edge always ends at the next source. For example, index 4
        // of kind 1 takes sources 3 and 5.
        starts.push_back(KPoint::Cast(rule->GetAtSrc(kinds[i] == 0 ? at : at - 1)));
        ends.push_back(KPoint::Cast(rule->GetAtSrc(at + 1)));
    }
    KSewAnswer answer;
    // The dialog runs only when there is at least one edge. It is seeded with what Find returns
    // for the first edge. A cancel writes no records and opens no edit.
    if (starts.empty() ||
        !KUiService::Current().EditInnerSew(m_sewData, m_sewData.Find(starts[0], ends[0], kinds[0]),
                                            straight, answer)) {
        return;
    }
    KToolEdit edit(*this);
    // The one answer is written to every edge, so all edges caught by a box get the same seam
    // settings.
    for (size_t i = 0; i < starts.size(); ++i) {
        m_sewData.Add(starts[i], ends[i], kinds[i], static_cast<KPointSewTypeEum>(answer.startType),
                      answer.startSew, answer.startValue,
                      static_cast<KPointSewTypeEum>(answer.endType), answer.endSew, answer.endValue,
                      answer.hem);
    }
    // The edit's return to idle would drop the records being built.
    KSewData records = m_sewData;
    edit.Done({});
    m_sewData = std::move(records);
}

void KToolParamClean::CompleteBox(KPattern* piece, bool release) {
    // The anchor and the band corner both live in m_arrBox. If either is missing, no edges are
    // collected.
    const KPoint* anchor = m_arrBox.AtAs<KPoint>(0);
    const KPoint* corner = m_arrBox.RubberBand();
    KOutlineSource* rule = CleanOutlineRule(piece);
    std::vector<int> indexes;
    std::vector<int> kinds;
    if (anchor && corner) {
        CollectSegmentsInBox(m_pView->GetKDC(), anchor->x, anchor->y, corner->x, corner->y, rule,
                             indexes, kinds);
    }
    // On release an empty box still reaches EditEdges, which returns at once because there are no
    // edges. The box then closes.
    if (indexes.empty() && !release) {
        return;  // a box that touches nothing stays open under a press
    }
    EditEdges(rule, indexes, kinds, 0);
    CloseBox();
}

void KToolParamClean::CloseBox() {
    m_arrBox.Clear();
    Refresh(1);
}

void KToolParamClean::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    // When PATSelected reports true for the press point, the tool's box and records are cleared
    // through Exit.
    if (PATSelected(world)) {
        Exit();
        return;
    }
    KPattern* piece = Piece();
    if (!piece) {
        return;
    }
    if (!IsDigitized(piece)) {
        NotDigitized();
        return;
    }
    const KPoint local = ToFrame(world);
    // A second press while a box is open completes it. The box stays open if it touched no edge.
    if (IsBoxOpen()) {
        CompleteBox(piece, false);
        return;
    }
    KOutlineSource* rule = CleanOutlineRule(piece);
    int kind = -1;
    // PtIsOnSegment returns the outline index under the press, or a negative value, and writes the
    // curve flag into kind.
    const int at = rule->PtIsOnSegment(m_pView->GetKDC(), local.x, local.y, &kind);
    // A press off every edge starts a box: a temporary anchor point and a rubber band at the same
    // spot.
    if (at < 0) {
        m_arrBox.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_arrBox.StartRubberBand(local.x, local.y);
        return;
    }
    // A single edge of kind 0 opens the dialog with straight set to 1; any other kind passes 0. A
    // box always passes 0.
    EditEdges(rule, {at}, {kind}, kind == 0 ? 1 : 0);
    CloseBox();
}

void KToolParamClean::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    KPattern* piece = IsUsable() ? Piece() : nullptr;
    if (piece && IsBoxOpen()) {
        CompleteBox(piece, true);
    }
}

void KToolParamClean::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? Piece() : nullptr;
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    const KPoint local = ToFrame(world);
    if (IsBoxOpen()) {
        // While a box is open, the cursor follows lines under the mouse and the band corner moves
        // in frame coordinates.
        SetIconCursor(dc, world.x, world.y, piece, KFrame::kFindLine, nullptr);
        m_arrBox.MoveRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    int kind = -1;
    const bool onEdge = CleanOutlineRule(piece)->PtIsOnSegment(dc, local.x, local.y, &kind) >= 0;
    SetIconCursor(onEdge ? kCursorEdge : kCursorNothing);
}

void KToolParamClean::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !Piece()) {
        return;
    }
    // A right click closes an open box first. Only when no box is open does it clear the
    // selection.
    if (IsBoxOpen()) {
        Exit();
        return;
    }
    if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

std::vector<KPolyline> KToolParamClean::InnerLines(KPattern* piece) {
    std::vector<KPolyline> lines;
    // With no records there are no lines, and KCleanLineCreate is not run.
    if (piece && !m_sewData.GetSewInfoA().empty()) {
        KCleanLineCreate(piece, &m_sewData).CreateCleanData(lines);
    }
    return lines;
}

void KToolParamClean::OnDraw(KDC* dc) {
    KPattern* piece = IsUsable() ? Piece() : nullptr;
    if (!piece || !IsDigitized(piece)) {
        return;
    }
    const KPoint* anchor = m_arrBox.AtAs<KPoint>(0);
    const KPoint* corner = m_arrBox.RubberBand();
    if (anchor && corner) {
        // The box is drawn in piece coordinates, set by AttachCoord inside a coordinate scope,
        // with a dotted pen.
        KCoordScope coordinate(dc);
        KFrame::AttachCoord(dc, piece);
        KPenScope dotted(dc, 0, KPen::kDot, 1);
        dc->DrawBox(std::min(anchor->x, corner->x), std::min(anchor->y, corner->y),
                    std::max(anchor->x, corner->x), std::max(anchor->y, corner->y));
    }
    // The preview lines are rebuilt from the records on every draw.
    KPreviewPen pen(dc, piece);
    for (const KPolyline& line : InnerLines(piece)) {
        line.Draw(dc);
    }
}

void KToolParamClean::ReduceLine(std::vector<double>& x, std::vector<double>& y) {
    const int n = static_cast<int>(x.size());
    // Integer division sets how many key points are kept: 30 points keep 10, 19 keep 6, 12 keep 6
    // and 10 keep 5. Lines of 9 points or fewer skip this step. FlatLine runs on every line.
    if (n >= 19) {
        KMath::GetOKeyPoint(x, y, n / 3);
    } else if (n >= 10) {
        KMath::GetOKeyPoint(x, y, n / 2);
    }
    KMath::FlatLine(x, y, kFlatTolerance);
}

KPolyline* KToolParamClean::AddInnerLine(KPattern* piece, std::vector<double> x,
                                         std::vector<double> y) {
    ReduceLine(x, y);
    // Reduction runs first, so a line that falls below two points, or mismatched coordinate lists,
    // returns null before the piece is touched.
    if (!piece || x.size() < 2 || x.size() != y.size()) {
        return nullptr;
    }
    // made owns the new points until each is released to the piece. On an early return, the points
    // not yet released are freed with it.
    std::vector<std::unique_ptr<KPoint>> made;
    std::vector<KPoint*> points;
    for (size_t i = 0; i < x.size(); ++i) {
        made.push_back(std::make_unique<KPoint>(x[i], y[i]));
        points.push_back(made.back().get());
    }
    KNewCurve curve = CreateCurvePolyline(points, std::vector<double>(points.size(), -1.0));
    if (!curve.curve) {
        return nullptr;  // the new points go with `made`
    }
    KPoint* first = points.front();
    KPoint* last = points.back();
    // Each point is released to the piece first, and its rule is added right after.
    auto add = [piece](std::unique_ptr<KPoint> point, KSource* rule) {
        piece->AddPoint(point.release());
        piece->AddSource(rule);
    };
    // The two ends get reference-point rules on themselves. Each inner point is hidden and gets a
    // curve free rule between the two ends.
    add(std::move(made.front()), new KBParamPointSource(first));
    add(std::move(made.back()), new KBParamPointSource(last));
    for (size_t i = 1; i + 1 < made.size(); ++i) {
        KPoint* point = made[i].get();
        auto* rule = new KCurveFreePointSource(point, first, last);
        point->SetVisible(0);
        add(std::move(made[i]), rule);
    }
    KPolyline* added = curve.AddTo(piece);
    // The mark line is filled and handed to the piece data. It is then created through the pointer
    // kept before the move.
    auto mark = std::make_unique<KFlagLineData>();
    mark->AddEntry(added, nullptr, nullptr);
    KFlagLineData* kept = mark.get();
    piece->GetPatternData().AddFlagLineData(std::move(mark));
    kept->Create();
    return added;
}

void KToolParamClean::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    KPattern* piece = IsUsable() ? Piece() : nullptr;
    if (!piece) {
        return;
    }
    if (!IsDigitized(piece)) {
        NotDigitized();
        return;
    }
    m_arrBox.Clear();
    // Declining still sends SelectionChanged, marks the document modified and repaints. The box is
    // already cleared, and the records are kept.
    if (!KPrompt::Ask("是否生成内轮廓线?", "内轮廓线")) {
        KCommand::SendCommand(SelectionChanged);
        m_pDocument->SetModifiedFlag(1);
        Refresh(1);
        return;
    }
    KToolEdit edit(*this);
    // The lines are computed once before the loop, so the points and curves that AddInnerLine adds
    // do not change the list being walked.
    for (const KPolyline& line : InnerLines(piece)) {
        AddInnerLine(piece, line.m_x, line.m_y);
    }
    // The preview stays until the piece changes.
    KSewData records = m_sewData;
    edit.Done({SelectionChanged}, KToolEdit::kCreateAll);
    m_sewData = std::move(records);
}
