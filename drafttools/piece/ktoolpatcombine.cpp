/*
 * Joins the current piece with a second piece into a new piece. A right press, Shift or Ctrl picks
 * the second piece from the top layer and shows a shifted copy of it, the node, beside the current
 * piece. Four presses then pair node points with outline points of the current piece.
 * AddToDocument keeps the longer way round each outline between the paired points and builds the
 * new piece from the current piece's elements plus rule-backed copies of the second piece's
 * stretch. Enter and Exit reset picks and node together.
 */
#include "drafttools/piece/ktoolpatcombine.h"

#include <algorithm>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcelikepoint.h"

namespace {


// First position of the element, or -1 when absent; pointers are compared, not values.
int IndexOf(const std::vector<KObject*>& list, const KObject* element) {
    const auto at = std::ranges::find(list, element);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

}  // namespace

KToolPATCombine::KToolPATCombine(KDocument* document, KScrollView* view)
    : KToolPATCombine(document, view, 4) {}

// picks is the count of picks before the press that commits; the public constructor passes 4.
KToolPATCombine::KToolPATCombine(KDocument* document, KScrollView* view, int picks)
    : KBaseTool(document, view), m_lastStep(picks) {}

KToolPATCombine::~KToolPATCombine() = default;

int KToolPATCombine::IsUsable() {
    return m_pDocument && m_pView && KDocument::GetCurrFrame() ? 1 : 0;
}

void KToolPATCombine::Enter() {
    m_node.reset();
    m_picks.Clear();
}

void KToolPATCombine::Exit() {
    m_node.reset();
    m_picks.Clear();
    Refresh(1);
}

// Idle means no picks under way; a node on show does not count.
int KToolPATCombine::IsIdeal() { return m_picks.IsEmpty() ? 1 : 0; }

void KToolPATCombine::ChooseSecondPiece() {
    KPattern* current = CurrentPieceWithOutline();
    KLayer* layer = KDocument::GetTopLayer();
    KUiService* ui = KUiService::Installed();
    if (!current || !layer || !ui) {
        return;
    }
    std::vector<KPattern*> others;
    // Every pattern of the top layer except the current piece is offered.
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        if (layer->GetAtPattern(i) != current) {
            others.push_back(layer->GetAtPattern(i));
        }
    }
    KPattern* second = nullptr;
    if (!ui->SelectPattern(others, second) || !CleanOutlineRule(second)) {
        return;
    }
    double l1 = 0, t1 = 0, r1 = 0, b1 = 0;
    double l2 = 0, t2 = 0, r2 = 0, b2 = 0;
    current->GetCleanOutline()->Rect(l1, t1, r1, b1);
    second->GetCleanOutline()->Rect(l2, t2, r2, b2);
    // The node's left edge lands kNodeGap right of the current piece's right edge, with tops
    // aligned: with r1 = 100, l2 = 20 and t1 = t2 + 5, the shift is (80 + kNodeGap, 5). A new
    // choice replaces the old node.
    m_node = KToolParamPATCombine::CreatePATNode(second, r1 + kNodeGap - l2, t1 - t2);
    Refresh(1);
}

void KToolPATCombine::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right press cancels picks under way; with none it opens the choice of the second piece.
    if (!m_picks.IsEmpty()) {
        Exit();
    } else {
        ChooseSecondPiece();
    }
}

void KToolPATCombine::OnKeyDown(unsigned key, unsigned, unsigned) {
    if (IsUsable() && m_picks.IsEmpty() && (key == kKeyShift || key == kKeyControl)) {
        ChooseSecondPiece();
    }
}

KPoint* KToolPATCombine::FindNodePoint(KDC* dc, const KPoint& at) {
    if (!m_node) {
        return nullptr;
    }
    for (KPoint& node : m_node->points) {
        // The first node point within pick tolerance wins; the pointer goes into the node's own
        // points, so it lives only as long as m_node, which is why Enter and Exit reset both
        // together.
        if (node.PtIsOn(dc, at.x, at.y, KFrame::kPickTolerance)) {
            return &node;
        }
    }
    return nullptr;
}

KPoint* KToolPATCombine::FindPATPoint(KDC* dc, const KPattern* piece, const KPoint& at) {
    const KOutlineSource* rule = CleanOutlineRule(piece);
    // Only points among the sources of the clean outline rule are candidates; a piece without that
    // rule yields null.
    for (int i = 0; rule && i < rule->GetSrcCount(); ++i) {
        KPoint* point = KPoint::Cast(rule->GetAtSrc(i));
        if (point && point->PtIsOn(dc, at.x, at.y, KFrame::kPickTolerance)) {
            return point;
        }
    }
    return nullptr;
}

void KToolPATCombine::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* current = CurrentPieceWithOutline();
    if (!current) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // Each press adds one pick, and the count before it decides the kind: with 0, 3, or 5 and more
    // picks it must hit a node point, with 1, 2 or 4 a point of the current outline; a miss adds
    // nothing. AddToDocument reads node points at 0 and 2 and outline points at 1 and 3.
    const int step = m_picks.Count();
    const bool wantsNode = step == 0 || step == 3 || step >= 5;
    KPoint* picked = wantsNode ? FindNodePoint(dc, local) : FindPATPoint(dc, current, local);
    if (!picked) {
        return;
    }
    m_picks.Add(picked);
    if (step == 0) {
        m_picks.StartRubberBand(local.x, local.y);
    }
    // When the count before the press equals m_lastStep, the picks are complete: the piece is
    // built and Exit clears picks and node, whatever AddToDocument answered.
    if (step == m_lastStep) {
        AddToDocument();
        Exit();
        return;
    }
    Refresh(0);
}

void KToolPATCombine::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* current = CurrentPieceWithOutline();
    if (!IsUsable() || !current) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    const bool over = FindNodePoint(dc, local) || FindPATPoint(dc, current, local);
    SetIconCursor(over ? kCursorPoint : kCursorNothing);
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATCombine::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame)) {
        return;
    }
    KPreviewPen pen(dc, frame);
    if (m_node) {
        m_node->outline.Draw(dc);
        for (const KPoint& node : m_node->points) {
            node.Draw(dc);
        }
    }
    // The picks are drawn in pairs 0-1, 2-3 and 4-5 wherever both are points, joining each node
    // point to the outline point paired with it.
    for (int from : {0, 2, 4}) {
        const KPoint* a = KPoint::Cast(m_picks.At(from));
        const KPoint* b = KPoint::Cast(m_picks.At(from + 1));
        if (a && b) {
            dc->DrawLine(a->x, a->y, b->x, b->y, 0, 2);
        }
    }
}

std::vector<KObject*> KToolPATCombine::GetPolylineofOutline(const KPolygon* outline,
                                                             const KPoint* a, const KPoint* b) {
    const std::vector<KObject*> list = ParentsOf(outline ? outline->GetSource() : nullptr);
    const int i = IndexOf(list, a);
    const int k = IndexOf(list, b);
    if (i < 0 || k < 0) {
        return {};
    }
    // Both ways round between a and b, ends included: p1 runs from the lower index to the higher,
    // p2 from the higher to the end and then from the start to the lower. The longer wins, p2 on a
    // tie; in a list of six with a at 1 and b at 2, p1 holds 2 elements and p2 holds 6.
    const auto lo = list.begin() + std::min(i, k);
    const auto hi = list.begin() + std::max(i, k);
    std::vector<KObject*> p1(lo, hi + 1);
    std::vector<KObject*> p2(hi, list.end());
    p2.insert(p2.end(), list.begin(), lo + 1);
    RemoveAdjacentDuplicates(p1);
    RemoveAdjacentDuplicates(p2);
    return p1.size() > p2.size() ? p1 : p2;
}

int KToolPATCombine::AddToDocument() {
    KPattern* current = CurrentPieceWithOutline();
    // Needs more than four picks and a node; any failure below adds nothing and answers 0.
    if (m_picks.Count() <= 4 || !current || !m_node) {
        return 0;
    }
    KPattern* second = m_node->pattern;
    // The node picks become node indexes and then the matching points l and t of the second piece
    // itself, so the new piece refers to the real piece, not the node copy.
    const int first = KToolParamPATCombine::FindNodePoint(m_node.get(), KPoint::Cast(m_picks.At(0)));
    const int other = KToolParamPATCombine::FindNodePoint(m_node.get(), KPoint::Cast(m_picks.At(2)));
    if (first < 0 || other < 0) {
        return 0;
    }
    KPoint* l = KToolParamPATCombine::GetNodePoint(second, first);
    KPoint* t = KToolParamPATCombine::GetNodePoint(second, other);
    KPoint* m = KPoint::Cast(m_picks.At(1));
    KPoint* u = KPoint::Cast(m_picks.At(3));
    // a is the kept stretch of the current outline between m and u; b is the kept stretch of the
    // second outline between l and t.
    const std::vector<KObject*> a = GetPolylineofOutline(current->GetCleanOutline(), m, u);
    std::vector<KObject*> b =
        CleanOutlineRule(second) ? GetPolylineofOutline(second->GetCleanOutline(), l, t)
                                 : std::vector<KObject*>{};
    if (a.empty() || b.empty()) {
        return 0;
    }
    KToolEdit edit(*this);
    KNewPiece piece("合并", current);
    // The current piece's stretch goes in as it is, appended and added to the new piece's objects.
    for (KObject* element : a) {
        piece.Append(element);
        piece.Piece()->AddObject(element);
    }
    // b is turned so it starts where a ends by the drawn pairs: a ending at m needs b starting at
    // l, and a ending at u needs b starting at t. So a = [u, ..., m] and b = [t, ..., l] reverses
    // b to [l, ..., t].
    if (!((a.back() == m && b.front() == l) || (a.back() == u && b.front() == t))) {
        std::ranges::reverse(b);
    }
    // Points are copied first so each curve copy can be hung between the copies of its neighbours;
    // carried keeps b's order and positions.
    std::vector<KObject*> carried(b.size(), nullptr);
    for (size_t c = 0; c < b.size(); ++c) {
        if (KPoint* point = KPoint::Cast(b[c])) {
            auto made = std::make_unique<KPoint>(point->x, point->y);
            // Each copy gets a KSourceLikePoint rule from the original point and the pairs l-m and
            // t-u, and Create gives its first position.
            auto rule = std::make_unique<KSourceLikePoint>(made.get(), point, l, t, m, u);
            rule->Create();
            carried[c] = piece.AddPoint(std::move(made), std::move(rule));
        }
    }
    for (size_t c = 0; c < b.size(); ++c) {
        auto* curve = dynamic_cast<KPolyline*>(b[c]);
        // Only curves with an element on both sides are copied; a curve at either end of b leaves
        // a null in carried.
        if (curve && c > 0 && c + 1 < b.size()) {
            carried[c] = piece.AddCurve(CreateLikeCurve(piece.Piece(), curve, l, t, m, u,
                                                        KPoint::Cast(carried[c - 1]),
                                                        KPoint::Cast(carried[c + 1])));
        }
    }
    for (KObject* element : carried) {
        piece.Append(element);
    }
    // Close ends the element list before Finish computes the outline; Done then ends the edit
    // opened above, reporting the added pattern.
    piece.Close();
    piece.Finish(KNewPiece::kComputeOutline | KNewPiece::kListElements |
                 KNewPiece::kStraightLines);
    piece.AddToLayer();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
