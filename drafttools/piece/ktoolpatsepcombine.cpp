/*
 * Builds the spliced piece in three steps. First, the current piece's clean outline is cut between
 * two picked points and its longer part is kept. Second, the second piece's clean outline is split
 * at four node points into a seam, a far side and two connecting parts. Third, the division count
 * sets how many points are placed along both seams and the far side. Every new point is made
 * together with the rule that places it, and both are handed to a KNewPiece. Each far-side point
 * is carried by a matching pair of seam stretches, the connecting parts are carried against the
 * seam's first and last stretch, and a curve through the carried far-side points joins them before
 * the outline is appended, closed and finished.
 */
#include "drafttools/piece/ktoolpatsepcombine.h"

#include <memory>
#include <utility>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/ui/kuiservice.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcecombinelikepoint.h"
#include "rules/divide/ksourceoutlinepartpoint.h"

namespace {

constexpr int kFallbackPoints = 5;

// Length of a run of outline elements: FillPolygonFromOutline turns them into vertices, which are
// copied into a polyline whose GetLength gives the measure.
double LengthOf(const std::vector<KObject*>& part) {
    KPolygon filled;
    FillPolygonFromOutline(&filled, part);
    KPolyline line;
    line.m_x = filled.m_x;
    line.m_y = filled.m_y;
    return line.GetLength();
}

// Compares by address and returns the first match, or -1 when the element is absent or the list is
// empty.
int IndexIn(const std::vector<KObject*>& list, const KObject* element) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == element) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A new point placed by the rule made for it, added to the piece.
template <class Rule, class... Parents>
KPoint* RuledPoint(KNewPiece& piece, Parents... parents) {
    // The point is created empty, the rule is built on it and its parents, and Create places it.
    // The piece then takes both, so the returned pointer is owned by the piece.
    auto point = std::make_unique<KPoint>();
    auto rule = std::make_unique<Rule>(point.get(), parents...);
    rule->Create();
    return piece.AddPoint(std::move(point), std::move(rule));
}

}  // namespace

KToolPATSepCombine::KToolPATSepCombine(KDocument* document, KScrollView* view)
    : KToolPATCombine(document, view, 6) {}

bool KToolPATSepCombine::GetPolylineofOutline(KPolygon* outline, KPoint* a, KPoint* b,
                                              std::vector<KObject*>& shorter,
                                              std::vector<KObject*>& longer) {
    // The picked points are found by address among the parents of the outline's source. If either
    // is missing, or the split fails, both outputs are left untouched and false is returned.
    const std::vector<KObject*> list = ParentsOf(outline ? outline->GetSource() : nullptr);
    const int i = IndexIn(list, a);
    const int k = IndexIn(list, b);
    std::vector<KObject*> between;
    std::vector<KObject*> rest;
    if (i < 0 || k < 0 || !SplitOutlineSources(outline, i, k, between, rest)) {
        return false;
    }
    // The comparison is strict, so on equal lengths the rest counts as shorter; 40 against 40
    // sends rest to shorter.
    if (LengthOf(between) < LengthOf(rest)) {
        shorter = std::move(between);
        longer = std::move(rest);
    } else {
        shorter = std::move(rest);
        longer = std::move(between);
    }
    return true;
}

bool KToolPATSepCombine::GetPolylineofOutline2(KPolygon* outline, KPoint* m1, KPoint* m2,
                                               KPoint* n1, KPoint* n2, std::vector<KObject*>& a,
                                               std::vector<KObject*>& b,
                                               std::vector<KObject*>& c,
                                               std::vector<KObject*>& d) {
    const std::vector<KObject*> list = ParentsOf(outline ? outline->GetSource() : nullptr);
    const int im1 = IndexIn(list, m1);
    const int im2 = IndexIn(list, m2);
    const int in1 = IndexIn(list, n1);
    const int in2 = IndexIn(list, n2);
    const int size = static_cast<int>(list.size()) - 1;  // without the closing repeat
    if (im1 < 0 || im2 < 0 || in1 < 0 || in2 < 0 || size < 1) {
        return false;
    }
    // along() gives an index's forward distance from M1 around the loop. With size 10, M1 at 7, N1
    // at 9, N2 at 1 and M2 at 3, along gives 2, 4 and 6, so order1 holds.
    const auto along = [&](int index) { return (index - im1 + size) % size; };
    const bool order1 = along(in1) < along(in2) && along(in2) < along(im2);
    const bool order2 = along(im2) < along(in2) && along(in2) < along(in1);
    if (!order1 && !order2) {
        return false;
    }
    // Each stretch runs from one picked index to another. The third index is a picked point that
    // lies outside the wanted stretch in either accepted order. Neighbouring repeats are then
    // removed.
    const auto part = [&](int from, int to, int other, std::vector<KObject*>& out) {
        GetOutlinePartSources(outline, from, to, other, out);
        RemoveAdjacentDuplicates(out);
    };
    part(im1, im2, in1, a);
    part(in1, in2, im1, b);
    // In order1, c joins M1 to N1 and d joins M2 to N2; in order2, c joins M2 to N2 and d joins M1
    // to N1.
    if (order1) {
        part(im1, in1, im2, c);
        part(im2, in2, im1, d);
    } else {
        part(im2, in2, im1, c);
        part(im1, in1, im2, d);
    }
    return true;
}

// When count is negative the division is automatic: half the sum of the truncated fiftieths of
// both lengths, truncated again. Seam 300 and side 260 give (6 + 5) / 2 = 5.5, so q = 5 parts and
// 4 points. Otherwise q is count + 1. Any q below 2, for example from count 0 or short seams,
// becomes 6.
int KToolPATSepCombine::DivisionParts(int count, double seam, double side) {
    int q = count < 0 ? static_cast<int>(0.5 * (static_cast<int>(0.02 * seam) +
                                                static_cast<int>(0.02 * side)))
                      : count + 1;
    if (q - 1 < 1) {
        q = kFallbackPoints + 1;
    }
    return q;
}

int KToolPATSepCombine::AddToDocument() {
    KPattern* current = CurrentPieceWithOutline();
    // At least seven picks are needed: picks 0, 2, 4 and 5 are node points of m_node, and picks 1
    // and 3 are points of the current piece.
    if (m_picks.Count() <= 6 || !current || !m_node) {
        return 0;
    }
    KPattern* second = m_node->pattern;
    int nodes[4];
    const int at[4] = {0, 2, 4, 5};
    for (int i = 0; i < 4; ++i) {
        // Each node pick becomes a node index, then the second piece's point at that index, giving
        // M1, M2, N1 and N2 in that order. Any unmatched node aborts before anything is made.
        nodes[i] = KToolParamPATCombine::FindNodePoint(m_node.get(), KPoint::Cast(m_picks.At(at[i])));
        if (nodes[i] < 0) {
            return 0;
        }
    }
    KPoint* m1 = KToolParamPATCombine::GetNodePoint(second, nodes[0]);
    KPoint* m2 = KToolParamPATCombine::GetNodePoint(second, nodes[1]);
    KPoint* n1 = KToolParamPATCombine::GetNodePoint(second, nodes[2]);
    KPoint* n2 = KToolParamPATCombine::GetNodePoint(second, nodes[3]);
    KPoint* f = KPoint::Cast(m_picks.At(1));
    KPoint* h = KPoint::Cast(m_picks.At(3));
    KPolygon* clean = current->GetCleanOutline();
    std::vector<KObject*> s;
    std::vector<KObject*> l;
    if (!GetPolylineofOutline(clean, f, h, s, l)) {
        return 0;
    }
    // The shorter part, the seam, must start at f. When it starts at h, the ends and both node
    // pairs are swapped and the split is redone, so f, M1 and N1 keep belonging together.
    if (!s.empty() && s.front() == h) {
        std::swap(f, h);
        std::swap(m1, m2);
        std::swap(n1, n2);
        GetPolylineofOutline(clean, f, h, s, l);
    }
    std::vector<KObject*> a, b, c, d;
    if (!CleanOutlineRule(second) ||
        !GetPolylineofOutline2(second->GetCleanOutline(), m1, m2, n1, n2, a, b, c, d)) {
        return 0;
    }
    KUiService* ui = KUiService::Installed();
    // The dialog starts at 5 points and may change the count, with a negative count meaning
    // automatic. A missing UI or a cancel ends with nothing made.
    int count = kFallbackPoints;
    if (!ui || !ui->EditSimulate(count)) {
        return 0;
    }
    const int q = DivisionParts(count, LengthOf(s), LengthOf(a));
    // DivisionParts never returns below 2, so n is at least 1 and dd[0], u[0], dd[n - 1] and u[n -
    // 1] below always exist.
    const int n = q - 1;

    KToolEdit edit(*this);
    KNewPiece piece("拼合", current);
    // The new outline starts with the longer part of the current outline; the seam s itself is not
    // appended.
    std::vector<KObject*> outline(l.begin(), l.end());
    KPolygon* secondClean = second->GetCleanOutline();
    std::vector<KPoint*> u, dd, r, k;
    for (int i = 0; i < n; ++i) {
        // Ratios (i + 1) / q split each stretch evenly: q = 4 gives 0.25, 0.5 and 0.75 along the
        // second seam (u), the current seam (dd) and the far side (r).
        const double ratio = static_cast<double>(i + 1) / q;
        u.push_back(RuledPoint<KSourceOUTLINEPartPoint>(piece, secondClean, m1, m2, ratio, -1.0));
        dd.push_back(RuledPoint<KSourceOUTLINEPartPoint>(piece, clean, f, h, ratio, -1.0));
        r.push_back(RuledPoint<KSourceOUTLINEPartPoint>(piece, secondClean, n1, n2, ratio, -1.0));
    }
    for (int i = 0; i < n; ++i) {
        // Each far-side point r[i] is carried by a pair of matching seam stretches. The first uses
        // f–dd[0] against M1–u[0] in mode 1; later ones use dd[i-1]–dd[i] against u[i-1]–u[i] in
        // mode 3.
        k.push_back(i == 0 ? RuledPoint<KSourceCOMBINELikePoint>(piece, f, dd[0], m1, u[0], r[0], 1)
                           : RuledPoint<KSourceCOMBINELikePoint>(piece, dd[i - 1], dd[i], u[i - 1],
                                                                 u[i], r[i], 3));
    }
    // The connecting parts, carried against the seam's first and last parts.
    if (!c.empty() && KPoint::Cast(c.front())) {
        c.erase(c.begin());
    }
    if (!d.empty() && KPoint::Cast(d.back())) {
        d.pop_back();
    }
    // Points of c are carried in mode 1 against the seam's first stretch. Curves get a null
    // placeholder, because their carried copy needs the carried neighbours on both sides, which
    // exist only once c and d are both pushed.
    const size_t cStart = outline.size();
    for (KObject* element : c) {
        KPoint* point = KPoint::Cast(element);
        outline.push_back(point ? RuledPoint<KSourceCOMBINELikePoint>(piece, f, dd[0], m1, u[0],
                                                                       point, 1)
                                : nullptr);
    }
    const size_t dStart = outline.size();
    for (KObject* element : d) {
        KPoint* point = KPoint::Cast(element);
        // d is carried in mode 2 against the seam's last stretch, dd[n - 1]–h against u[n - 1]–M2.
        outline.push_back(point ? RuledPoint<KSourceCOMBINELikePoint>(piece, dd[n - 1], h,
                                                                       u[n - 1], m2, point, 2)
                                : nullptr);
    }
    // Replaces each placeholder with a curve shaped like the original and mapped by the same seam
    // stretch, tied to the neighbouring outline entries when those are points.
    const auto carry = [&](size_t from, const std::vector<KObject*>& part, bool first) {
        for (size_t i = 0; i < part.size(); ++i) {
            auto* curve = dynamic_cast<KPolyline*>(part[i]);
            const size_t place = from + i;
            if (!curve) {
                continue;
            }
            KPoint* before = place > 0 ? KPoint::Cast(outline[place - 1]) : nullptr;
            KPoint* after = place + 1 < outline.size() ? KPoint::Cast(outline[place + 1]) : nullptr;
            outline[place] = piece.AddCurve(
                first ? CreateLikeCurve(piece.Piece(), curve, m1, u[0], f, dd[0], before, after)
                      : CreateLikeCurve(piece.Piece(), curve, u[n - 1], m2, dd[n - 1], h, before,
                                        after));
        }
    };
    carry(cStart, c, true);
    carry(dStart, d, false);
    // The far side through the spliced points.
    std::vector<KPoint*> side;
    // The far side runs from the last entry before the d part, through every spliced point k, to
    // the first entry of d, or to the outline's first entry when d is empty. An end that is a
    // curve is left out.
    if (KPoint* start = KPoint::Cast(outline[dStart - 1])) {
        side.push_back(start);
    }
    side.insert(side.end(), k.begin(), k.end());
    if (KPoint* end = KPoint::Cast(dStart < outline.size() ? outline[dStart] : outline.front())) {
        side.push_back(end);
    }
    KObject* farSide =
        piece.AddCurve(CreateCurvePolyline(side, std::vector<double>(side.size(), -1.0)));
    // Inserting at dStart puts the far side between the carried c and d parts. The insertion
    // shifts d, which is why it comes after carry.
    outline.insert(outline.begin() + static_cast<long>(dStart), farSide);
    for (KObject* element : outline) {
        piece.Append(element);
    }
    piece.Close();
    piece.Finish(KNewPiece::kComputeOutline | KNewPiece::kListElements |
                 KNewPiece::kStraightLines);
    piece.AddToLayer();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
