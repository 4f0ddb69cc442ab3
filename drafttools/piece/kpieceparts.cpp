/*
 * Helpers for the piece tools that draw a line across a piece and take parts of a closed outline
 * element list. PickLineAcross checks each click against the piece and its clean outline and grows
 * the pick list, keeping the rubber-band end in the last slot. PickEntries and ChainVertices then
 * turn those picks into vertex coordinates. ForwardPart slices a closed element list, and
 * RelinkCurves rebinds copied curves to the curves they came from.
 */
#include "drafttools/piece/kpieceparts.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/points/knewpoint.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"

namespace {

// False when either object is missing; otherwise the curve's own hit test at the point's
// coordinates decides.
bool Through(const KObject* curve, const KPoint* point) {
    return curve && point && curve->PtInLine(point->x, point->y);
}

}  // namespace

std::vector<KObject*> PickEntries(const KPickList& picks, int first, int end) {
    std::vector<KObject*> entries;
    // An end past the list's length is clipped to its count, so asking for too many entries just
    // returns fewer.
    for (int i = first; i < end && i < picks.Count(); ++i) {
        entries.push_back(picks.At(i));
    }
    return entries;
}

void ChainVertices(const std::vector<KObject*>& chain, std::vector<double>& xs,
                   std::vector<double>& ys) {
    for (size_t i = 0; i < chain.size(); ++i) {
        if (const KPoint* point = KPoint::Cast(chain[i])) {
            xs.push_back(point->x);
            ys.push_back(point->y);
            continue;
        }
        // A curve adds only its part between the point before it and the point after it. A curve
        // at either end of the chain, or next to a non-point, or whose intercept reports a
        // negative result, adds no vertices.
        const KPolyline* curve = AsCurve(chain[i]);
        const KPoint* before = i > 0 ? KPoint::Cast(chain[i - 1]) : nullptr;
        const KPoint* after = i + 1 < chain.size() ? KPoint::Cast(chain[i + 1]) : nullptr;
        std::vector<double> px;
        std::vector<double> py;
        if (curve && before && after &&
            curve->InterceptPolyline(before->x, before->y, after->x, after->y, px, py) >= 0) {
            xs.insert(xs.end(), px.begin(), px.end());
            ys.insert(ys.end(), py.begin(), py.end());
        }
    }
}

// The first click must hit a point on the clean outline and starts the rubber band. Later clicks
// are checked against the last real pick, which sits just before the rubber-band end.
KLinePick PickLineAcross(KDC* dc, KPattern* piece, KPickList& picks, double x, double y) {
    if (picks.IsEmpty()) {
        KPoint* first =
            KPoint::Cast(piece->FindObject(dc, x, y, KFrame::kFindPoint, nullptr));
        if (!first || !IsOnCleanOutline(piece, first->x, first->y)) {
            return KLinePick::kRefused;
        }
        picks.Add(first);
        picks.StartRubberBand(x, y);
        return KLinePick::kAdded;
    }
    KObject* hit =
        piece->FindObject(dc, x, y, KFrame::kFindPoint | KFrame::kFindPolyline, nullptr);
    // The rubber-band end occupies the last slot, so Count() - 2 is the most recent real pick.
    KObject* last = picks.At(picks.Count() - 2);
    KPoint* point = KPoint::Cast(hit);
    if (point) {
        // A point after a curve must lie on that curve; a point after a point is always taken.
        if (AsCurve(last) && !Through(last, point)) {
            return KLinePick::kRefused;
        }
    } else if (!AsCurve(hit) || !KPoint::Cast(last) || !Through(hit, KPoint::Cast(last))) {
        return KLinePick::kRefused;
    }
    picks.Add(hit);
    picks.MoveRubberBand(x, y);
    // Only a point, never a curve, can close the line, and only when it lies on the clean outline.
    return point && IsOnCleanOutline(piece, point->x, point->y) ? KLinePick::kClosed
                                                                 : KLinePick::kAdded;
}

// Example with list [A, b, C, d, A] (n = 5): from 1 to 3 gives [b, C, d]. From 3 to 1 first takes
// [d], stopping before the trailing A, then appends [A, b], giving [d, A, b].
std::vector<KObject*> ForwardPart(const std::vector<KObject*>& list, int from, int to) {
    std::vector<KObject*> part;
    const int n = static_cast<int>(list.size());
    // Any index outside 0..n-1 yields an empty part.
    if (from < 0 || to < 0 || from >= n || to >= n) {
        return part;
    }
    if (from <= to) {
        part.assign(list.begin() + from, list.begin() + to + 1);
        return part;
    }
    part.assign(list.begin() + from, list.end() - 1);
    part.insert(part.end(), list.begin(), list.begin() + to + 1);
    return part;
}

// Elements and sources are paired by index. Only a curve element that differs from its source,
// carries a curve rule, and whose source is a curve is rebound. Its neighbours wrap around, so
// element 0 uses element n-1 as the point before it.
void RelinkCurves(const std::vector<KObject*>& elements, const std::vector<KObject*>& sources) {
    const size_t n = elements.size();
    for (size_t i = 0; i < n && i < sources.size(); ++i) {
        KPolyline* source = AsCurve(sources[i]);
        auto* rule = elements[i] != sources[i] && AsCurve(elements[i])
                         ? dynamic_cast<KCurveSource*>(elements[i]->GetSource())
                         : nullptr;
        if (!source || !rule) {
            continue;
        }
        KPoint* before = KPoint::Cast(elements[(i + n - 1) % n]);
        KPoint* after = KPoint::Cast(elements[(i + 1) % n]);
        rule->SetLinkObject(source, before, after);
    }
}
