/*
 * Splits the current piece along a line drawn across it and makes a new piece from each part the
 * user keeps. Presses build the line in the pick list through PickLineAcross until it reports the
 * line closed on the outline. The line's vertices then split the clean outline into two temporary
 * polygons, and AddToDocument asks which parts to keep. For each kept part, AddToDocument(type,
 * line) takes that part of the outline between the line's ends A and B and closes it with the
 * line's own elements. ReleasePicks is shared with the mirror tool.
 */
#include "drafttools/piece/ktoolpatseparate.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/outlines/kpolygonsplit.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"

namespace {

constexpr long kSeparateCursorKinds = KFrame::kFindPoint | KFrame::kFindPolyline;
// Entries after B once the cut is made: band, cut line, part 1, part 2.
constexpr int kAfterB = 4;

// The curve beside a cut end that fell on it becomes a linked copy of the
// whole curve.
void CopyCurveBeside(KNewPiece& piece, std::vector<KObject*>& part, size_t at) {
    // An index past the end, or an element that is not a curve, leaves the part unchanged.
    auto* curve = at < part.size() ? dynamic_cast<KPolyline*>(part[at]) : nullptr;
    if (curve) {
        part[at] = piece.AddCurve(CreateLinkCopyCurve(piece.Piece(), curve));
    }
}

}  // namespace

KToolPATSeparate::KToolPATSeparate(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

KToolPATSeparate::~KToolPATSeparate() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolPATSeparate::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolPATSeparate::ReleasePicks(KBaseTool& tool, KPickList& picks) {
    picks.Clear(KDocument::GetDataFrame());
    tool.Refresh(1);
}

void KToolPATSeparate::Exit() { ReleasePicks(*this, m_picks); }

int KToolPATSeparate::IsIdeal() { return IsPieceToolIdle(m_picks) ? 1 : 0; }

void KToolPATSeparate::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    // Presses are ignored while picks remain with no rubber band.
    if (!piece || (m_picks.Count() > 0 && !m_picks.RubberBand())) {
        return;
    }
    const KLinePick result = PickLineAcross(m_pView->GetKDC(), piece, m_picks, local.x, local.y);
    // Until the line reaches the outline again, a press only adds to it.
    if (result != KLinePick::kClosed) {
        Refresh(0);
        return;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    // All entries but the last, the band, give the cut's vertices.
    ChainVertices(PickEntries(m_picks, 0, m_picks.Count() - 1), xs, ys);
    auto cut = std::make_unique<KPolyline>();
    cut->m_x = xs;
    cut->m_y = ys;
    auto part1 = std::make_unique<KPolygon>();
    auto part2 = std::make_unique<KPolygon>();
    if (!SplitPolygonByCurve(*part1, *part2, *piece->GetCleanOutline(), *cut)) {
        // A cut that does not split the outline drops the whole line.
        Exit();
        return;
    }
    m_picks.AddTemporary(std::move(cut));
    m_picks.AddTemporary(std::move(part1));
    m_picks.AddTemporary(std::move(part2));
    AddToDocument();
    Exit();
}

void KToolPATSeparate::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = CurrentPieceWithOutline();
    if (!IsUsable() || !frame) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, frame, kSeparateCursorKinds, nullptr);
    if (m_picks.RubberBand()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATSeparate::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && !m_picks.IsEmpty()) {
        Exit();
    }
}

void KToolPATSeparate::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.IsEmpty()) {
        return;
    }
    KPolyline line;
    ChainVertices(PickEntries(m_picks, 0, m_picks.Count()), line.m_x, line.m_y);
    KPreviewPen pen(dc, frame);
    line.Draw(dc);
}

int KToolPATSeparate::AddToDocument() {
    KUiService* ui = KUiService::Installed();
    // Six entries are the least: A, B, band, cut, part 1, part 2.
    if (m_picks.Count() <= 5 || !ui) {
        return 0;
    }
    const auto* part1 = m_picks.AtAs<KPolygon>(m_picks.Count() - 2);
    const auto* part2 = m_picks.AtAs<KPolygon>(m_picks.Count() - 1);
    bool first = false;
    bool second = false;
    if (!ui->SelectSplitPart(part1, part2, true, "分割选择", first, second)) {
        return 0;
    }
    // Each piece is one change whose end releases the picks: the line is
    // kept aside first.
    const std::vector<KObject*> line = PickEntries(m_picks, 0, m_picks.Count() - kAfterB);
    if (first) {
        AddToDocument(1, line);
    }
    if (second) {
        AddToDocument(2, line);
    }
    return 1;
}

int KToolPATSeparate::AddToDocument(int type, const std::vector<KObject*>& line) {
    KPattern* current = CurrentPieceWithOutline();
    // With fewer than two entries there is no A and B.
    if (!current || line.size() < 2) {
        return 0;
    }
    KPoint* a = KPoint::Cast(line.front());
    KPoint* b = KPoint::Cast(line.back());
    // The edit starts before the ends are inserted into the outline list.
    KToolEdit edit(*this);
    KOutlineList list(ParentsOf(CleanOutlineRule(current)));
    // 1 marks an end that fell on a curve; a negative value, or an end not then found, gives no
    // piece.
    const int aOnCurve = list.InsertPoint(a);
    const int bOnCurve = list.InsertPoint(b);
    const int i = list.Find(a);
    const int k = list.Find(b);
    if (aOnCurve < 0 || bOnCurve < 0 || i < 0 || k < 0) {
        return 0;
    }
    KNewPiece piece("分割", current);
    piece.Outline()->SetName("分割");
    // True when the part runs from A to B. Type 1 goes forward from the lower index to the higher,
    // type 2 from the higher round past the list's end to the lower. With A at 2 and B at 7, type
    // 1 runs A to B and type 2 runs B to A.
    const bool aToB = (type == 1) == (i < k);
    std::vector<KObject*> part = type == 1 ? ForwardPart(list.Elements(), std::min(i, k),
                                                         std::max(i, k))
                                           : ForwardPart(list.Elements(), std::max(i, k),
                                                         std::min(i, k));
    // Taken before curves are copied, so RelinkCurves can map each copy back to its original.
    std::vector<KObject*> sources = part;
    for (const auto& [end, onCurve] : {std::pair{a, aOnCurve}, std::pair{b, bOnCurve}}) {
        if (onCurve != 1 || part.size() < 2) {
            continue;
        }
        // The curve beside an end is at index 1 when the part starts there and at size - 2 when it
        // ends there.
        if (part.front() == end) {
            CopyCurveBeside(piece, part, 1);
        } else if (part.back() == end) {
            CopyCurveBeside(piece, part, part.size() - 2);
        }
    }
    // The cut line closes the loop, its curves whole: B back to A after a
    // part from A to B, else from after A up to B.
    std::vector<KObject*> cut(line.begin() + (aToB ? 0 : 1), line.end());
    if (aToB) {
        cut.assign(cut.rbegin(), cut.rend());
    }
    part.insert(part.end(), cut.begin(), cut.end());
    sources.insert(sources.end(), cut.begin(), cut.end());
    RelinkCurves(part, sources);
    for (KObject* element : part) {
        piece.Append(element);
    }
    piece.Close();
    piece.Finish(KNewPiece::kListElements | KNewPiece::kStraightLines);
    piece.AddToLayer();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
