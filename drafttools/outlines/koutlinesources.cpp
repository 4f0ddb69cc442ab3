/*
 * Reads an outline rule's parents into a plain list and works on that list. It splits the list at
 * two indexes, takes the run between two indexes that avoids a third, turns points and curves into
 * polygon coordinates, and reverses the rule when its computed outline runs one way. The KPolygon
 * overloads only gather the parents and pass them to the vector overloads.
 * NormalizeOutlineDirection tests the outline's vertices as they stand, so the rule is computed
 * before it is called, as KNewPiece::Finish does. FindOutlineNeighbours works on a KOutlineList
 * copy and never changes the rule.
 */
#include "drafttools/outlines/koutlinesources.h"

#include <algorithm>
#include <utility>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/outlines/koutlinelist.h"

namespace {

// A null rule gives an empty list. The vector overloads then reject every index as out of range.
std::vector<KObject*> ParentsOf(const KSource* rule) {
    std::vector<KObject*> parents;
    for (int i = 0; rule && i < rule->GetSrcCount(); ++i) {
        parents.push_back(rule->GetAtSrc(i));
    }
    return parents;
}

bool Inside(int index, int n) {
    return index >= 0 && index < n;
}

// Entries from..to of the list, both included.
void AppendRange(std::vector<KObject*>& out, const std::vector<KObject*>& list, int from, int to) {
    for (int i = from; i <= to; ++i) {
        out.push_back(list[static_cast<size_t>(i)]);
    }
}

}  // namespace

bool RemoveAdjacentDuplicates(std::vector<KObject*>& array) {
    // Walks from the end, so erasing entry i leaves the indexes still to test unchanged. For
    // example, {A,A,A,B}: i=3 keeps B, i=2 erases an A, i=1 erases another, leaving {A,B}. Only
    // neighbours are compared, so equal first and last entries both stay.
    for (size_t i = array.size(); i-- > 1;) {
        if (array[i] == array[i - 1]) {
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return true;
}

void AppendPtrArray(std::vector<KObject*>& target, const std::vector<KObject*>& source) {
    target.insert(target.end(), source.begin(), source.end());
}

void SwapPtrArrays(std::vector<KObject*>& first, std::vector<KObject*>& second) {
    first.swap(second);
}

void RemoveDuplicateOutlineSources(KSource* rule) {
    // A null rule starts i at 0, so the body, which dereferences the rule, never runs.
    for (int i = rule ? rule->GetSrcCount() - 1 : 0; i >= 1; --i) {
        if (rule->GetAtSrc(i) == rule->GetAtSrc(i - 1)) {
            rule->RemoveAtSrc(i);
        }
    }
}

int FillPolygonFromOutline(KPolygon* polygon, const std::vector<KObject*>& elements) {
    for (KObject* element : elements) {
        if (const KPoint* point = KPoint::Cast(element)) {
            polygon->m_x.push_back(point->x);
            polygon->m_y.push_back(point->y);
            continue;
        }
        const auto* curve = dynamic_cast<const KPolyline*>(element);
        // Elements that are neither points nor polylines, and curves with fewer than two
        // coordinate pairs, add nothing.
        const size_t m = curve ? std::min(curve->m_x.size(), curve->m_y.size()) : 0;
        if (m < 2) {
            continue;
        }
        // The first curve into an empty polygon is taken as stored. Later curves are joined at the
        // end nearer the last coordinate. For example, with last (0,0) and a curve from (10,0) to
        // (0,1), the first end is 10 away and the last is 1 away, so the vertices go in reverse.
        bool forwards = true;
        if (!polygon->m_x.empty()) {
            const double x = polygon->m_x.back();
            const double y = polygon->m_y.back();
            forwards = KMath::Distance(curve->m_x.front(), curve->m_y.front(), x, y) <=
                       KMath::Distance(curve->m_x[m - 1], curve->m_y[m - 1], x, y);
        }
        for (size_t k = 0; k < m; ++k) {
            const size_t at = forwards ? k : m - 1 - k;
            polygon->m_x.push_back(curve->m_x[at]);
            polygon->m_y.push_back(curve->m_y[at]);
        }
    }
    polygon->Trim();
    return 1;
}

bool SplitOutlineSources(KPolygon* outline, int e, int l, std::vector<KObject*>& part,
                         std::vector<KObject*>& rest) {
    return SplitOutlineSources(ParentsOf(outline ? outline->GetSource() : nullptr), e, l, part,
                               rest);
}

bool SplitOutlineSources(const std::vector<KObject*>& parents, int e, int l,
                         std::vector<KObject*>& part, std::vector<KObject*>& rest) {
    part.clear();
    rest.clear();
    const int n = static_cast<int>(parents.size());
    // The outputs were cleared first, so a false return leaves both empty.
    if (!Inside(e, n) || !Inside(l, n)) {
        return false;
    }
    // The order of e and l does not matter. For example, with n=6, e=4 and l=1, part is 1..4 and
    // rest is 4,5,0,1. Both halves hold the two split elements. If the list was closed by
    // repeating its first entry at the end, rest gets 5's repeat next to 0, which the dedupe below
    // drops.
    const int lo = std::min(e, l);
    const int hi = std::max(e, l);
    AppendRange(part, parents, lo, hi);
    AppendRange(rest, parents, hi, n - 1);
    AppendRange(rest, parents, 0, lo);
    RemoveAdjacentDuplicates(part);
    RemoveAdjacentDuplicates(rest);
    return true;
}

bool GetOutlinePartSources(KPolygon* outline, int a, int b, int c, std::vector<KObject*>& part) {
    return GetOutlinePartSources(ParentsOf(outline ? outline->GetSource() : nullptr), a, b, c,
                                 part);
}

bool GetOutlinePartSources(const std::vector<KObject*>& parents, int a, int b, int c,
                           std::vector<KObject*>& part) {
    part.clear();
    const int n = static_cast<int>(parents.size());
    if (!Inside(a, n) || !Inside(b, n) || !Inside(c, n)) {
        return false;
    }
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // Degenerate triples return true with an empty part, unlike an out-of-range index, which
    // returns false.
    if (a == b || c == a || c == b) {
        return true;
    }
    // When c lies outside lo..hi, the direct run avoids it. Otherwise the wrap-around run from hi
    // through the end and the start to lo is used. For example, n=6, a=1, b=4, c=2 gives 4,5,0,1.
    // Adjacent repeats are kept here, unlike in SplitOutlineSources.
    if (c < lo || c > hi) {
        AppendRange(part, parents, lo, hi);
    } else {
        AppendRange(part, parents, hi, n - 1);
        AppendRange(part, parents, 0, lo);
    }
    return true;
}

void NormalizeOutlineDirection(KPolygon* outline) {
    KSource* rule = outline ? outline->GetSource() : nullptr;
    const int vertices =
        outline ? static_cast<int>(std::min(outline->m_x.size(), outline->m_y.size())) : 0;
    // Only a KMath::Direct result of 1 leads to a reversal. Any other result leaves the rule as it
    // is.
    if (!rule || vertices <= 2 ||
        KMath::Direct(outline->m_x.data(), outline->m_y.data(), vertices) != 1) {
        return;
    }
    std::vector<KObject*> parents = ParentsOf(rule);
    std::reverse(parents.begin(), parents.end());
    const int n = static_cast<int>(parents.size());
    // Every parent is written back before curves are re-linked, so each curve's neighbours are
    // read from the reversed order.
    for (int i = 0; i < n; ++i) {
        rule->SetAtSrc(i, parents[static_cast<size_t>(i)]);
    }
    // The first and last entries are skipped because they lack a neighbour on one side. Only
    // polylines whose own rule is a KCurveSource are re-linked, with the entries beside them as
    // their new ends.
    for (int i = 1; i < n - 1; ++i) {
        KObject* element = parents[static_cast<size_t>(i)];
        auto* curve = element && element->GetObjectID() == KPolyline::kObjectID
                          ? dynamic_cast<KCurveSource*>(element->GetSource())
                          : nullptr;
        if (!curve) {
            continue;
        }
        KPoint* before = KPoint::Cast(parents[static_cast<size_t>(i - 1)]);
        KPoint* after = KPoint::Cast(parents[static_cast<size_t>(i + 1)]);
        if (KPolyline* master = curve->GetLinkCurve()) {
            curve->SetLinkObject(master, before, after);
        } else {
            curve->SetLinkObject(before, after);
        }
    }
    // Recomputes the outline from the reordered parents.
    rule->Create();
}

int FindOutlineNeighbours(KObject* object, KPoint* point, KObject*& previous, KObject*& next) {
    const KSource* rule = object ? object->GetSource() : nullptr;
    if (!rule) {
        return 0;
    }
    // The point goes into a copy, so the rule's parents keep their order.
    KOutlineList list(ParentsOf(rule));
    if (list.InsertPoint(point) < 0) {
        return 0;
    }
    const int k = list.Find(point);
    const int n = list.GetSize();
    if (k < 0) {
        return 0;
    }
    // n is added before the remainder so that k=0 wraps to n-1 instead of going negative. For
    // example, n=5 and k=0 give previous 4 and next 1.
    previous = list.GetAt((n + k - 1) % n);
    next = list.GetAt((k + 1) % n);
    return 1;
}
