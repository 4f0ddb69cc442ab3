/*
 * Joins the current digitized piece with a second piece, which is chosen by the right button,
 * Shift or Ctrl and shown as a shifted node copy beside it. Presses then collect A on the node, B
 * on the current piece, C on the node and D on the current piece; the press for D also finishes.
 * Node() drops the node, and the picks, once its piece leaves the top layer. AddToDocument maps
 * the picked node copies back to the second piece's real points by index. It then copies both
 * pieces into a new piece, the second through the similarity A→B, C→D, and stitches the two
 * outline parts into one closed outline. Each Copies map ties an original to its copy, so later
 * curves, lines and marks can find their new parents.
 */
#include "drafttools/digitized/ktoolparampatcombine.h"

#include <algorithm>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/piece/ktoolpatcombine.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcelikepoint.h"

namespace {

// A null key and an object that was never copied both give null, so callers treat the two alike.
KObject* CopyOf(const std::unordered_map<const KObject*, KObject*>& copies, const KObject* key) {
    const auto found = key ? copies.find(key) : copies.end();
    return found == copies.end() ? nullptr : found->second;
}

// The old and new point lists the curve copies map through.
void PointLists(const KPattern* from, const std::unordered_map<const KObject*, KObject*>& copies,
                std::vector<KPoint*>& olds, std::vector<KPoint*>& news) {
    // Only points that have a copy are listed, in piece order, so olds[i] and news[i] always pair
    // an original with its own copy.
    for (int i = 0; i < from->GetPointCount(); ++i) {
        KPoint* point = from->GetAtPoint(i);
        if (KPoint* copy = KPoint::Cast(CopyOf(copies, point))) {
            olds.push_back(point);
            news.push_back(copy);
        }
    }
}

// The new flag takes the old type and each of the kValueCount data values present on both sides; a
// value missing on either side keeps the new flag's default.
template <class Flag>
std::unique_ptr<Flag> CopyFlag(const Flag& old, KPoint* point) {
    auto flag = std::make_unique<Flag>(point);
    flag->SetFlagType(old.GetFlagType());
    for (int i = 0; i < KFlagData::kValueCount; ++i) {
        if (KData* value = flag->GetData(i); value && old.GetData(i)) {
            *value = *old.GetData(i);
        }
    }
    return flag;
}

}  // namespace

KToolParamPATCombine::KToolParamPATCombine(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamPATCombine::~KToolParamPATCombine() = default;

// Non-point parents of the rule are skipped, so a node index counts points only, the same way
// GetNodePoint counts them.
std::unique_ptr<PATTERN_NODE> KToolParamPATCombine::CreatePATNode(KPattern* piece, double dx,
                                                                  double dy) {
    const KOutlineSource* rule = CleanOutlineRule(piece);
    if (!rule) {
        return nullptr;
    }
    auto node = std::make_unique<PATTERN_NODE>();
    node->pattern = piece;
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        if (const KPoint* point = KPoint::Cast(rule->GetAtSrc(i))) {
            node->points.emplace_back(point->x + dx, point->y + dy);
        }
    }
    node->outline = *piece->GetCleanOutline();
    node->outline.Move(dx, dy);
    return node;
}

// Example: if the current outline spans left 0 to right 300 with top 50, and the other has left 20
// and top 10, the shift is (300 + 100 − 20, 50 − 10) = (380, 40). The node's left edge then sits
// kNodeGap right of the current piece, with the two tops level.
KPoint KToolParamPATCombine::NodeShift(const KPattern* current, const KPattern* other) {
    double l1 = 0, t1 = 0, r1 = 0, b1 = 0;
    double l2 = 0, t2 = 0, r2 = 0, b2 = 0;
    current->GetCleanOutline()->Rect(l1, t1, r1, b1);
    other->GetCleanOutline()->Rect(l2, t2, r2, b2);
    return KPoint(r1 + kNodeGap - l2, t1 - t2);
}

// Matching is by address, so only pointers into this node's own vector are found. Because node
// points are held by value, this is how a picked copy becomes an index.
int KToolParamPATCombine::FindNodePoint(const PATTERN_NODE* node, const KPoint* point) {
    if (!node) {
        return -1;
    }
    for (size_t i = 0; i < node->points.size(); ++i) {
        if (&node->points[i] == point) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

KPoint* KToolParamPATCombine::FindNodePoint(KDC* dc, PATTERN_NODE* node, const KPoint& at) {
    for (size_t i = 0; node && i < node->points.size(); ++i) {
        if (node->points[i].PtIsOn(dc, at.x, at.y, kPickTolerance)) {
            return &node->points[i];
        }
    }
    return nullptr;
}

// n is counted down on point parents only, so n = 0 gives the first point. A −1 from a failed
// FindNodePoint moves away from zero and yields null.
KPoint* KToolParamPATCombine::GetNodePoint(const KPattern* piece, int n) {
    const KOutlineSource* rule = CleanOutlineRule(piece);
    for (int i = 0; rule && i < rule->GetSrcCount(); ++i) {
        KPoint* point = KPoint::Cast(rule->GetAtSrc(i));
        if (point && n-- == 0) {
            return point;
        }
    }
    return nullptr;
}

KPoint* KToolParamPATCombine::FindPATPoint(KDC* dc, const KPattern* piece, const KPoint& at) {
    const KOutlineSource* rule = CleanOutlineRule(piece);
    for (int i = 0; rule && i < rule->GetSrcCount(); ++i) {
        KPoint* point = KPoint::Cast(rule->GetAtSrc(i));
        if (point && point->PtIsOn(dc, at.x, at.y, kPickTolerance)) {
            return point;
        }
    }
    return nullptr;
}

bool KToolParamPATCombine::IsNodeAlive(const PATTERN_NODE* node) {
    const KLayer* layer = KDocument::GetTopLayer();
    return node && layer && layer->FindPattern(node->pattern) >= 0;
}

// The picks are cleared together with a dead node, because they may point into the freed node's
// point vector.
const PATTERN_NODE* KToolParamPATCombine::Node() {
    if (m_pNode && !IsNodeAlive(m_pNode.get())) {
        m_pNode.reset();
        m_arrObject.Clear();
    }
    return m_pNode.get();
}

int KToolParamPATCombine::IsUsable() {
    return m_pDocument && m_pView && KDocument::GetCurrFrame() ? 1 : 0;
}

void KToolParamPATCombine::Enter() {
    m_pNode.reset();
    m_arrObject.Clear();
}

void KToolParamPATCombine::Exit() {
    m_pNode.reset();
    m_arrObject.Clear();
    Refresh(1);
}

// The old node is dropped first, so a failed choice leaves no node rather than the previous one.
void KToolParamPATCombine::CreatePATNode(KPattern* current, KPattern* other) {
    m_pNode.reset();
    if (!CleanOutlineRule(current) || !CleanOutlineRule(other)) {
        return;
    }
    const KPoint shift = NodeShift(current, other);
    m_pNode = CreatePATNode(other, shift.x, shift.y);
}

void KToolParamPATCombine::ChooseSecondPiece() {
    KPattern* current = CurrentPiece();
    // When ChooseOtherPiece returns none, the existing node is kept unchanged.
    if (KPattern* other = ChooseOtherPiece(current)) {
        CreatePATNode(current, other);
        Refresh(1);
    }
}

void KToolParamPATCombine::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right press cancels picks in progress; only when there are no picks does it choose a
    // second piece.
    if (!m_arrObject.IsEmpty()) {
        Exit();
    } else {
        ChooseSecondPiece();
    }
}

void KToolParamPATCombine::OnKeyDown(unsigned key, unsigned, unsigned) {
    // A second piece is chosen by key only while nothing is picked, so a pick in progress is not
    // replaced.
    if (IsUsable() && m_arrObject.IsEmpty() && (key == kKeyShift || key == kKeyControl)) {
        ChooseSecondPiece();
    }
}

void KToolParamPATCombine::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    KPattern* current = CurrentPiece();
    if (!BeginClick(world, local) || !current || !Node()) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // After the first press the rubber band is the last entry, so the counts met here are 0 (A,
    // node), 2 (B, current piece), 3 (C, node) and 4 (D, current piece).
    const int step = m_arrObject.Count();
    const bool wantsNode = step == 0 || step == 3;
    KPoint* picked =
        wantsNode ? FindNodePoint(dc, m_pNode.get(), local) : FindPATPoint(dc, current, local);
    if (!picked) {
        return;
    }
    m_arrObject.Add(picked);
    if (step == 0) {
        m_arrObject.StartRubberBand(local.x, local.y);
    }
    // The press for D builds the piece at once; Exit clears the node and the picks before any
    // redraw.
    if (step == 4) {
        AddToDocument();
        Exit();
        return;
    }
    Refresh(0);
}

void KToolParamPATCombine::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* current = CurrentPiece();
    if (!IsUsable() || !current) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    // The cursor marks both node points and current-piece outline points, whichever kind the next
    // press expects.
    const bool over =
        (Node() && FindNodePoint(dc, m_pNode.get(), local)) || FindPATPoint(dc, current, local);
    SetIconCursor(over ? kCursorPoint : kCursorNothing);
    if (!m_arrObject.IsEmpty()) {
        m_arrObject.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolParamPATCombine::OnDraw(KDC* dc) {
    KPattern* current = CurrentPiece();
    if (!current || !Node()) {
        return;
    }
    KPreviewPen pen(dc, current);
    m_pNode->outline.Draw(dc);
    for (const KPoint& node : m_pNode->points) {
        node.Draw(dc);
    }
    // These draw the segments from entry 0 to entry 1 and from entry 2 to entry 3: A to B, or A to
    // the pointer while B is missing, then C to D.
    for (int from : {0, 2}) {
        const KPoint* a = m_arrObject.AtAs<KPoint>(from);
        const KPoint* b = m_arrObject.AtAs<KPoint>(from + 1);
        if (a && b) {
            dc->DrawLine(a->x, a->y, b->x, b->y, 0, 2);
        }
    }
}

void KToolParamPATCombine::CopyObjects(KPattern* made, const KPattern* from, Copies& copies,
                                       const std::vector<KPoint*>* carrier) {
    for (int i = 0; i < from->GetPointCount(); ++i) {
        KPoint* point = from->GetAtPoint(i);
        // Points that already have a copy are skipped. For the second piece, A and C are
        // pre-mapped to the copies of B and D, so the seam points are not duplicated. Curve free
        // points are left to the curve copies.
        if (!point || IsCurveFreePoint(point) || copies.count(point)) {
            continue;
        }
        auto copy = std::make_unique<KPoint>(point->x, point->y);
        if (carrier) {
            // The similar-point rule only places the copy.
            KSourceLikePoint place(copy.get(), point, (*carrier)[0], (*carrier)[1], (*carrier)[2],
                                   (*carrier)[3]);
            place.Create();
        }
        // Each copied point gets a KBParamPointSource rule, so it becomes a free reference point
        // of the new piece.
        auto rule = std::make_unique<KBParamPointSource>(copy.get());
        KPoint* kept = copy.release();
        made->AddPoint(kept);
        made->AddSource(rule.release());
        copies[point] = kept;
    }
    // The lists are built after the point pass, so each curve copy links to copied points; a curve
    // whose copy fails gets no entry in copies.
    std::vector<KPoint*> olds;
    std::vector<KPoint*> news;
    PointLists(from, copies, olds, news);
    for (int i = 0; i < from->GetPolylineCount(); ++i) {
        KPolyline* curve = from->GetAtPolyline(i);
        KNewCurve copy = carrier ? CreateParamCopyCurve2(made, curve, (*carrier)[0], (*carrier)[1],
                                                         (*carrier)[2], (*carrier)[3], olds, news)
                                 : CreateParamCopyCurve(made, curve, olds, news);
        if (copy.curve) {
            copies[curve] = copy.AddTo(made);
        }
    }
    for (int i = 0; i < from->GetTextCount(); ++i) {
        auto* text = new KText(*from->GetAtText(i));
        made->AddText(text);
        copies[from->GetAtText(i)] = text;
    }
    // Lines come after points, so their end points already have copies. A line's rule is recreated
    // only when both its head and its tail were copied; otherwise the copied line has no rule.
    for (int i = 0; i < from->GetLineCount(); ++i) {
        const KLine* line = from->GetAtLine(i);
        auto* copy = new KLine(*line);
        made->AddLine(copy);
        copies[line] = copy;
        const auto* rule = dynamic_cast<const KLineSource*>(line->GetSource());
        KPoint* head = rule ? KPoint::Cast(CopyOf(copies, rule->GetHeadPoint())) : nullptr;
        KPoint* tail = rule ? KPoint::Cast(CopyOf(copies, rule->GetTailPoint())) : nullptr;
        if (head && tail) {
            made->AddSource(new KLineSource(copy, head, tail));
        }
    }
}

// Inner and outer flags are copied only when their point was copied. Mark lines are always copied,
// and any entry object or end without a copy becomes null.
void KToolParamPATCombine::CopyMarks(KPattern* made, KPattern* from, const Copies& copies) {
    KPatternData& target = made->GetPatternData();
    KPatternData& source = from->GetPatternData();
    for (int i = 0; i < source.GetInnerFlagDataCount(); ++i) {
        const KInnerFlag* old = source.GetAtInnerFlagData(i);
        if (KPoint* point = KPoint::Cast(CopyOf(copies, old->GetPoint()))) {
            target.AddInnerFlagData(CopyFlag(*old, point));
        }
    }
    for (int i = 0; i < source.GetOuterFlagDataCount(); ++i) {
        const KOuterFlag* old = source.GetAtOuterFlagData(i);
        if (KPoint* point = KPoint::Cast(CopyOf(copies, old->GetPoint()))) {
            target.AddOuterFlagData(CopyFlag(*old, point));
        }
    }
    for (int i = 0; i < source.GetFlagLineDataCount(); ++i) {
        const KFlagLineData* old = source.GetAtFlagLineData(i);
        auto mark = std::make_unique<KFlagLineData>();
        for (int e = 0; e < old->GetEntryCount(); ++e) {
            mark->AddEntry(CopyOf(copies, old->GetEntryObject(e)),
                           KPoint::Cast(CopyOf(copies, old->GetEntryStart(e))),
                           KPoint::Cast(CopyOf(copies, old->GetEntryEnd(e))));
        }
        target.AddFlagLineData(std::move(mark));
    }
}

int KToolParamPATCombine::AddToDocument() {
    KPattern* current = CurrentPiece();
    if (m_arrObject.Count() < 5 || !current || !Node()) {
        return 0;
    }
    KPattern* second = m_pNode->pattern;
    // The picks at 0 and 2 are node copies; their indices recover the second piece's real A and C.
    // B and D are already the current piece's own points.
    KPoint* a = GetNodePoint(second, FindNodePoint(m_pNode.get(), m_arrObject.AtAs<KPoint>(0)));
    KPoint* c = GetNodePoint(second, FindNodePoint(m_pNode.get(), m_arrObject.AtAs<KPoint>(2)));
    KPoint* b = m_arrObject.AtAs<KPoint>(1);
    KPoint* d = m_arrObject.AtAs<KPoint>(3);
    if (!a || !c || !b || !d) {
        return 0;
    }
    const std::vector<KObject*> cur =
        KToolPATCombine::GetPolylineofOutline(current->GetCleanOutline(), b, d);
    std::vector<KObject*> oth =
        KToolPATCombine::GetPolylineofOutline(second->GetCleanOutline(), a, c);
    // An empty outline part aborts before any edit is opened, so nothing changes.
    if (cur.empty() || oth.empty()) {
        return 0;
    }
    KToolEdit edit(*this);
    const std::string name = current->GetName() + "-合并";
    KNewPiece piece(name, current, false);
    KPattern* made = piece.Piece();
    made->GetPatternInfo().SetPatName(name);
    made->SetFrameTYPE(kDigitizedFrame);

    // The current piece is copied first, without a carrier. Its copies of B and D then seed
    // fromSecond, so A and C reuse them and the two pieces share their seam points.
    Copies fromCurrent;
    CopyObjects(made, current, fromCurrent, nullptr);
    Copies fromSecond;
    fromSecond[a] = CopyOf(fromCurrent, b);
    fromSecond[c] = CopyOf(fromCurrent, d);
    const std::vector<KPoint*> carrier = {a, c, b, d};
    CopyObjects(made, second, fromSecond, &carrier);

    for (const KObject* entry : cur) {
        piece.Append(CopyOf(fromCurrent, entry));
    }
    // The second part is reversed unless it begins where the current part ends (A after B, or C
    // after D), so the outline runs without a jump. Example: if cur runs B…D and oth runs A…C, oth
    // is reversed to C…A, which closes back to B.
    if (!((cur.back() == b && oth.front() == a) || (cur.back() == d && oth.front() == c))) {
        std::ranges::reverse(oth);
    }
    for (const KObject* entry : oth) {
        piece.Append(CopyOf(fromSecond, entry));
    }
    piece.Close();
    // Marks are copied after the outline is closed and before Finish, while both copy maps are
    // still available.
    CopyMarks(made, current, fromCurrent);
    CopyMarks(made, second, fromSecond);
    piece.Finish(KNewPiece::kComputeOutline | KNewPiece::kListElements);
    piece.AddToLayer();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
