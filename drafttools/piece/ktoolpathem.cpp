/*
 * Builds a new piece by mirroring part of the current piece across one of its straight sides. The
 * user first draws a line across the piece through PickLineAcross; once the line closes, its
 * trailing rubber-band entry is dropped. A click on a straight side of the clean outline then adds
 * the side's two points and runs AddToDocument, after which Exit clears the picks. AddToDocument
 * splits the outline list at the line's ends and walks the part of the outline that reaches from
 * the side to the line. It inserts a mirrored copy of that strip, bound to the side by
 * symmetric-point rules, between the side's two points.
 */
#include "drafttools/piece/ktoolpathem.h"

#include <algorithm>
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
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcesympoint.h"

namespace {

constexpr long kHemCursorKinds = 7;

// The elements of the closed list from index `from` down to `to`; nothing
// when `from` lies below `to`.
void Descending(const std::vector<KObject*>& list, int from, int to, std::vector<KObject*>& out) {
    // from is clamped to the last index and the walk stops at index 0, so it never reads outside
    // the list; for example, from 2 down to 1 yields list[2] and then list[1].
    for (int i = std::min(from, static_cast<int>(list.size()) - 1); i >= to && i >= 0; --i) {
        out.push_back(list[static_cast<size_t>(i)]);
    }
}

}  // namespace

KToolPATHem::KToolPATHem(KDocument* document, KScrollView* view) : KBaseTool(document, view) {
    // Qualified so this class's own Enter runs.
    KToolPATHem::Enter();
}

KToolPATHem::~KToolPATHem() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolPATHem::Enter() {
    // Starts with no line under way.
    m_drawing = 0;
    m_picks.Clear(KDocument::GetDataFrame());
}

void KToolPATHem::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear(KDocument::GetDataFrame());
    m_drawing = 0;
    Refresh(1);
}

int KToolPATHem::IsIdeal() { return IsPieceToolIdle(m_picks) ? 1 : 0; }

int KToolPATHem::FindSegment(const KSource* rule, const KObject* first, const KObject* second) {
    // A null rule counts as having no elements.
    const int count = rule ? rule->GetSrcCount() : 0;
    for (int i = 0; i < count; ++i) {
        // The modulo wraps, so the side from the last element back to the first also matches; -1
        // comes back when no consecutive pair matches.
        if (rule->GetAtSrc(i) == first && rule->GetAtSrc((i + 1) % count) == second) {
            return i;
        }
    }
    return -1;
}

void KToolPATHem::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // While no line exists, or one is being drawn, clicks go to line picking; once a finished line
    // is held, the next click picks the side.
    if (m_picks.IsEmpty() || m_drawing) {
        const KLinePick result = PickLineAcross(dc, piece, m_picks, local.x, local.y);
        // The second accepted pick starts the rubber-band phase.
        if (result != KLinePick::kRefused && m_picks.Count() == 2) {
            m_drawing = 1;
        }
        if (result == KLinePick::kClosed) {
            // The fold line is complete: the rubber-band end goes.
            const std::vector<KObject*> line = PickEntries(m_picks, 0, m_picks.Count() - 1);
            // The picks are rebuilt from the kept entries with drawing off, which leaves the tool
            // waiting for the side.
            m_picks.Clear(KDocument::GetDataFrame());
            for (KObject* entry : line) {
                m_picks.Add(entry);
            }
            m_drawing = 0;
        }
        Refresh(0);
        return;
    }
    KOutlineSource* rule = CleanOutlineRule(piece);
    int onCurve = -1;
    // Only a straight segment (onCurve 0) whose following element exists is accepted; a miss or a
    // curve leaves the line as it is.
    const int d = rule->PtIsOnSegment(dc, local.x, local.y, &onCurve);
    if (d < 0 || onCurve != 0 || d + 1 >= rule->GetSrcCount()) {
        return;
    }
    // The side's two points become the last two picks for AddToDocument; Exit then clears the
    // picks whether or not a piece was made.
    m_picks.Add(rule->GetAtSrc(d));
    m_picks.Add(rule->GetAtSrc(d + 1));
    AddToDocument();
    Exit();
}

void KToolPATHem::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = CurrentPieceWithOutline();
    if (!IsUsable() || !frame) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, frame, kHemCursorKinds, nullptr);
    if (m_drawing) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATHem::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && !m_picks.IsEmpty()) {
        Exit();
    }
}

void KToolPATHem::OnDraw(KDC* dc) {
    KFrame* frame = CurrentPieceWithOutline();
    if (!IsUsable() || !frame || m_picks.IsEmpty()) {
        return;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    // The preview joins the vertices of every pick, the rubber-band end included, into one
    // polyline.
    ChainVertices(PickEntries(m_picks, 0, m_picks.Count()), xs, ys);
    KPreviewPen pen(dc, frame);
    for (size_t i = 1; i < xs.size(); ++i) {
        dc->DrawLine(xs[i - 1], ys[i - 1], xs[i], ys[i], 0, 0);
    }
}

int KToolPATHem::AddToDocument() {
    KPattern* current = CurrentPieceWithOutline();
    const int count = m_picks.Count();
    // The picks run from the line's start point at 0, through its inner entries, to its end at
    // count-3, then the side's two points; fewer than four cannot hold both a line and a side.
    if (!current || count < 4 || !KPoint::Cast(m_picks.At(0))) {
        return 0;
    }
    KOutlineSource* rule = CleanOutlineRule(current);
    KPoint* s1Point = KPoint::Cast(m_picks.At(count - 2));
    KPoint* s2Point = KPoint::Cast(m_picks.At(count - 1));
    KPoint* aPoint = KPoint::Cast(m_picks.At(0));
    KPoint* bPoint = KPoint::Cast(m_picks.At(count - 3));
    // The side must be a consecutive pair of the rule's elements in this order.
    const int d = FindSegment(rule, s1Point, s2Point);
    if (d < 0 || !bPoint) {
        return 0;
    }
    KOutlineList list(ParentsOf(rule));
    // The line's ends are inserted into the outline list, and the walk below uses their indices.
    if (list.InsertPoint(aPoint) < 0 || list.InsertPoint(bPoint) < 0) {
        return 0;
    }
    const std::vector<KObject*>& l = list.Elements();
    const int n = list.GetSize();
    const int a = list.Find(aPoint);
    const int b = list.Find(bPoint);
    int s1 = list.Find(s1Point);
    int s2 = list.Find(s2Point);
    if (a < 0 || b < 0) {
        return 0;
    }
    // The list repeats its first element at n-1, so a side joining index 0 and index n-2 is the
    // closing side; it is taken as n-2 to n-1 so that its two indices are adjacent for lo and hi.
    if ((s1 == 0 && s2 == n - 2) || (s2 == 0 && s1 == n - 2)) {
        s2 = n - 2;  // the closing side, taken at the list's end
        s1 = n - 1;
    }
    const int lo = std::min(s1, s2);
    const int hi = std::max(s1, s2);

    // The strip, walked back from the side; the list's closing repeat of its
    // first element is walked once.
    const std::vector<KObject*> inner = PickEntries(m_picks, 1, count - 3);
    const std::vector<KObject*> back(inner.rbegin(), inner.rend());
    std::vector<KObject*> strip;
    const auto add = [&strip](const std::vector<KObject*>& picks) {
        strip.insert(strip.end(), picks.begin(), picks.end());
    };
    // The six cases are the orders of a, b and s1 around the closed list. Each walks down from
    // below the side to one end of the line and crosses the line, reversed when reached at b. It
    // then walks down from the other end to just above the side, wrapping through 0 and n-2 where
    // needed. For example, with l = P0..P7,P0, a=1, s1=3, s2=4 and b=6 the strip is P2, P1, the
    // inner entries, P6, P5. When s1 is a or b the strip stays empty.
    if (s1 != a && s1 != b) {
        if (b < s1 && s1 < a) {
            Descending(l, lo - 1, b, strip);
            add(back);
            Descending(l, a, hi + 1, strip);
        } else if (s1 < a && a < b) {
            Descending(l, lo - 1, 0, strip);
            Descending(l, n - 2, b, strip);
            add(back);
            Descending(l, a, hi + 1, strip);
        } else if (a < b && b < s1) {
            Descending(l, lo - 1, b, strip);
            add(back);
            Descending(l, a, 0, strip);
            Descending(l, n - 2, hi + 1, strip);
        } else if (a < s1 && s1 < b) {
            Descending(l, lo - 1, a, strip);
            add(inner);
            Descending(l, b, hi + 1, strip);
        } else if (s1 < b && b < a) {
            Descending(l, lo - 1, 0, strip);
            Descending(l, n - 2, a, strip);
            add(inner);
            Descending(l, b, hi + 1, strip);
        } else if (b < a && a < s1) {
            Descending(l, lo - 1, a, strip);
            add(inner);
            Descending(l, b, 0, strip);
            Descending(l, n - 2, hi + 1, strip);
        }
    }
    // The side's own points, which some walks reach, are removed because the piece keeps the
    // originals.
    std::erase_if(strip, [&](const KObject* e) { return e == s1Point || e == s2Point; });

    KToolEdit edit(*this);
    KNewPiece piece("对折", current, false);
    piece.Outline()->SetName("对折");
    const std::vector<KObject*> parents = ParentsOf(rule);
    // The new outline is the parents up to and including index d, then one empty slot per strip
    // entry, then the rest of the parents; sources holds the originals in the same order, so index
    // i of both refers to the same place.
    std::vector<KObject*> elements(parents.begin(), parents.begin() + d + 1);
    std::vector<KObject*> sources = elements;
    const size_t first = elements.size();
    elements.resize(first + strip.size(), nullptr);
    sources.insert(sources.end(), strip.begin(), strip.end());
    elements.insert(elements.end(), parents.begin() + d + 1, parents.end());
    sources.insert(sources.end(), parents.begin() + d + 1, parents.end());
    // The side's points themselves are added to the piece.
    piece.Piece()->AddPoint(s1Point);
    piece.Piece()->AddPoint(s2Point);
    for (size_t i = first; i < first + strip.size(); ++i) {
        // Each strip point gets a new point bound by a KSourceSymPoint rule to the original and to
        // the side's two points, and that point fills its slot.
        if (KPoint* point = KPoint::Cast(sources[i])) {
            auto made = std::make_unique<KPoint>(point->x, point->y);
            auto symmetric = std::make_unique<KSourceSymPoint>(made.get(), point, s1Point, s2Point);
            symmetric->Create();
            elements[i] = piece.AddPoint(std::move(made), std::move(symmetric));
        }
    }
    KFrame* data = KDocument::GetDataFrame();
    // Curves are mirrored in a second pass, after every strip point has its copy in the piece.
    for (size_t i = first; i < first + strip.size(); ++i) {
        if (auto* curve = dynamic_cast<KPolyline*>(sources[i])) {
            elements[i] = piece.AddCurve(CreateSymCurve(data, piece.Piece(), curve, s1Point, s2Point));
        }
    }
    // The parents already close the list: compare without the repeat.
    std::vector<KObject*> open(elements.begin(), elements.end() - 1);
    std::vector<KObject*> openSources(sources.begin(), sources.end() - 1);
    RelinkCurves(open, openSources);
    for (KObject* element : open) {
        piece.Append(element);
    }
    piece.Close();
    piece.Finish(KNewPiece::kListElements | KNewPiece::kStraightLines);
    piece.AddToLayer();
    // The edit is closed with PatternsAdded once the piece is in its layer.
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
