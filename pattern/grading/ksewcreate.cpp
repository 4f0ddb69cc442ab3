/*
 * Builds a piece's seam allowance (its coarse outline) from its clean outline. CreateSewInfo walks
 * the points of the clean outline's rule and makes one working record per corner. Each record
 * carries the corner types and seam amounts from the piece's seam data, plus the outgoing clean
 * edge offset by those amounts. WeedSewInfo merges records whose edges collapse, PrepareSew builds
 * each corner with BuildCorner, CreateSewOutline joins seam lines and corners into the coarse
 * outline, and CreateHemOutline unfolds that outline about the fold edge. The grain-line helpers
 * place a default line over the clean outline's box and turn it to follow two chosen points, and
 * the PAT and group functions wrap a pattern or layer.
 */
#include "pattern/grading/ksewcreate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/ksource.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// The geometry of seams writes its constants to this precision.
// Points of an outline closer than this are one point (a closing repeat).
constexpr double kClosingRepeat = 0.0001;
// Box of an empty outline for the default grain line.
constexpr double kNoBox = 99999;
// The default grain line runs from one third to two thirds of the box.
constexpr double kThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;

using Coords = std::vector<double>;

// Takes the shorter of the two coordinate lists, so index loops stay within both.
int SewPointCount(const KPolyline& line) {
    return static_cast<int>(std::min(line.m_x.size(), line.m_y.size()));
}

void Append(KPolyline& line, double x, double y) {
    line.m_x.push_back(x);
    line.m_y.push_back(y);
}

// A two-point polyline from (x1, y1) to (x2, y2).
KPolyline Segment(double x1, double y1, double x2, double y2) {
    KPolyline line;
    Append(line, x1, y1);
    Append(line, x2, y2);
    return line;
}

// Returns a reversed copy and leaves the input unchanged.
KPolyline Reversed(const KPolyline& line) {
    KPolyline copy(line);
    KPointList::Reverse(copy.m_x, copy.m_y);
    return copy;
}

// Stores a signed amount as a sign and a magnitude; -3 is stored as magnitude 3 with its sign
// taken from -3.
void SetAmount(KData& value, double amount) {
    value.SetSign(amount);
    value.SetUnsignedValue(std::fabs(amount));
}

// from + length * unit(from - towards): the point moved on along the line
// away from `towards`.
void ExtendAway(double& ox, double& oy, double fromX, double fromY, double towardsX,
                double towardsY, double length) {
    // For example, from (0, 0) towards (10, 0) with length 5 gives (-5, 0).
    KMath::GetExtendPoint(ox, oy, towardsX, towardsY, fromX, fromY, fromX, fromY, length);
}

// A probe line of length 100 square to P: mode 1 on P's first segment, mode
// 2 on its last, mode 0 on the tangent of P at the point (the foot is then
// the point's projection on it). Empty when P has fewer than 2 points.
KPolyline GetVertProbe(const KPolyline& p, double x, double y, int mode) {
    const int n = SewPointCount(p);
    if (n < 2) {
        return {};
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double fx = x, fy = y;
    if (mode == 1) {
        x1 = p.m_x[0], y1 = p.m_y[0], x2 = p.m_x[1], y2 = p.m_y[1];
    } else if (mode == 2) {
        x1 = p.m_x[n - 2], y1 = p.m_y[n - 2], x2 = p.m_x[n - 1], y2 = p.m_y[n - 1];
    } else {
        p.GetTangent(&x1, &y1, &x2, &y2, x, y);
        // Mode 0 starts the probe at the foot on the tangent rather than at the given point, so
        // the probe starts on P's own line.
        KMath::MapPoint(fx, fy, x, y, x1, y1, x2, y2);
    }
    double vx = 0, vy = 0;
    // The probe runs kProbeLength from the foot, square to the chosen segment; callers then cut it
    // with seam lines.
    KMath::GetVertPoint(vx, vy, x1, y1, x2, y2, fx, fy, KSewCreate::kProbeLength);
    return Segment(fx, fy, vx, vy);
}

// The bisector cut of the clean corner between the end of P and the start of
// Q: I, the corner, and B, the cut point c back from it along the bisector.
bool GetBisectorCut(const KPolyline& p, const KPolyline& q, double c, double& ix, double& iy,
                    double& bx, double& by) {
    const int n = SewPointCount(p);
    if (n < 2 || SewPointCount(q) < 2) {
        return false;
    }
    const double ax = p.m_x[n - 2], ay = p.m_y[n - 2];
    const double qx = q.m_x[1], qy = q.m_y[1];
    ix = p.m_x[n - 1];
    iy = p.m_y[n - 1];
    double x = 0, y = 0;
    // The corner is where the line of P's last segment crosses the line of Q's first segment; when
    // they do not cross (IntersectPoint returns 0), P's end point stands in.
    if (KMath::IntersectPoint(x, y, ax, ay, p.m_x[n - 1], p.m_y[n - 1], q.m_x[0], q.m_y[0], qx,
                              qy) != 0) {
        ix = x;
        iy = y;
    }
    double u1x = 0, u1y = 0, u2x = 0, u2y = 0;
    // u1 and u2 lie one unit from the corner, towards P's previous point and Q's second point.
    KMath::LengthPoint(u1x, u1y, ix, iy, ax, ay, 1);
    KMath::LengthPoint(u2x, u2y, ix, iy, qx, qy, 1);
    // The sum of the offsets is not normalised. For P from (-10, 0) to (0, 0) and Q from (0, 0) to
    // (0, 10), the sum is (-1, 1), and c = 1 gives B = (1, -1), which is sqrt 2 from I.
    bx = ix - c * ((u1x - ix) + (u2x - ix));
    by = iy - c * ((u1y - iy) + (u2y - iy));
    return true;
}

// Appends the mirror image of src about P's last (last = 1) or first
// segment.
void MirrorPolyline(KPolyline& out, const KPolyline& p, const KPolyline& src, int last) {
    const int n = SewPointCount(p);
    if (n < 2) {
        return;
    }
    // The axis is points n-2..n-1 of P for the last segment and 0..1 for the first; the points of
    // src are reflected in their own order, not reversed.
    const int a = last ? n - 2 : 0;
    for (int i = 0; i < SewPointCount(src); ++i) {
        double x = src.m_x[i], y = src.m_y[i];
        KMath::GetSymmetryPoint(x, y, p.m_x[a], p.m_y[a], p.m_x[a + 1], p.m_y[a + 1], src.m_x[i],
                                src.m_y[i]);
        Append(out, x, y);
    }
}

// Appends the part of `line` from (x1, y1) to (x2, y2), both ends included.
void AppendPart(KPolyline& out, const KPolyline& line, double x1, double y1, double x2, double y2) {
    Coords xs, ys;
    // InterceptPolyline supplies the cut part, and its points are appended in the order it returns
    // them.
    line.InterceptPolyline(x1, y1, x2, y2, xs, ys);
    for (size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) {
        Append(out, xs[i], ys[i]);
    }
}

// Returns the length and sets the unit vector; a zero vector gives (0, 0) instead of dividing by
// zero.
double Unit(double dx, double dy, double& ux, double& uy) {
    const double length = std::hypot(dx, dy);
    ux = length > 0 ? dx / length : 0;
    uy = length > 0 ? dy / length : 0;
    return length;
}

}  // namespace

// A piece counts as sewed exactly when it has a coarse outline.
int KSewCreate::IsSewed() const {
    return m_pattern && m_pattern->GetCoarseOutline() ? 1 : 0;
}

void KSewCreate::CreateSewStruct() {
    if (!m_pattern) {
        return;
    }
    if (!m_pattern->GetCoarseOutline()) {
        // Without a data frame nothing can own a new coarse outline, so nothing is built.
        if (!m_pattern->GetDataFrame()) {
            return;
        }
        auto outline = std::make_unique<KPolygon>();
        m_pattern->SetCoarseOutline(outline.get());
        // The data frame owns it; the piece reaches it through its seam
        // structure only, so its own outline list is left as it was.
        m_pattern->GetDataFrame()->AddOutline(outline.release());
    }
    // The outline data is built first; CreateSiLiuStruct then sets the grain line to its default
    // place over the clean outline's box.
    CreateSewOutlineData();
    CreateSiLiuStruct();
}

void KSewCreate::DestorySewStruct() {
    if (!m_pattern) {
        return;
    }
    DestorySewOutlineData();
    DestorySiLiuStruct();
    KPolygon* outline = m_pattern->GetCoarseOutline();
    if (!outline) {
        return;
    }
    // The outline is taken out of the piece's own frame list and out of the data frame before the
    // pointer is cleared.
    m_pattern->KFrame::RemoveAtObject(outline);
    if (KFrame* dataFrame = m_pattern->GetDataFrame()) {
        dataFrame->RemoveAtObject(outline);
    }
    m_pattern->SetCoarseOutline(nullptr);
    // Taking ownership deletes the outline at the end of this scope, after every list has let go
    // of it.
    std::unique_ptr<KPolygon> owned(outline);
}

// Empties only the coarse outline's points; the outline object stays in place.
void KSewCreate::DestorySewOutlineData() {
    if (KPolygon* outline = m_pattern ? m_pattern->GetCoarseOutline() : nullptr) {
        outline->m_x.clear();
        outline->m_y.clear();
    }
}

void KSewCreate::CreateSewOutlineData() {
    if (!m_pattern || !m_pattern->GetCoarseOutline()) {
        return;
    }
    KPolygon* clean = m_pattern->GetCleanOutline();
    KPolygon* coarse = m_pattern->GetCoarseOutline();
    if (clean && clean->GetSource()) {
        // The clean outline's rule is run first, so the seam is built on current points.
        clean->GetSource()->Create();
    }
    // Clean type 1 builds a seam allowance through the record pipeline; any other type copies the
    // clean points as the coarse outline and only adds the fold.
    if (m_pattern->GetPatternInfo().GetCleanType() == 1) {
        // A clean outline without its rule gives no working record and so an
        // empty coarse outline.
        SewList list;
        CreateSewInfo(list);
        WeedSewInfo(list);
        PrepareSew(list);
        CreateSewOutline(list);
        // Both copies are taken before CreateHemOutline, so the coarse copy holds the outline as
        // it was before unfolding.
        m_pattern->GetCleanOutlineCopy() = clean ? *clean : KPolygon();
        m_pattern->GetCoarseOutlineCopy() = *coarse;
        CreateHemOutline(list);
    } else {
        coarse->m_x = clean ? clean->m_x : Coords();
        coarse->m_y = clean ? clean->m_y : Coords();
        m_pattern->GetCleanOutlineCopy() = clean ? *clean : KPolygon();
        m_pattern->GetCoarseOutlineCopy() = *coarse;
        // Without records, the fold ends come from the fold edge stored in the seam data.
        CreateHemOutline();
    }
    // The grain line is then turned to follow its two chosen points, when both are set.
    UpdateSiLiuData();
}

void KSewCreate::CreateSewInfo(SewList& list) {
    if (!m_pattern || !m_pattern->GetCoarseOutline()) {
        return;
    }
    KPolygon* clean = m_pattern->GetCleanOutline();
    KSource* rule = clean ? clean->GetSource() : nullptr;
    if (!rule) {
        return;
    }
    KSewData& sewData = m_pattern->GetSewData();
    const int n = rule->GetSrcCount();
    // at wraps any index into 0..n-1, so i - 1 at the start and i + 2 near the end reach the other
    // end. With n = 5, at(-1) is source 4 and at(6) is source 1.
    auto at = [rule, n](int i) { return rule->GetAtSrc(((i % n) + n) % n); };
    // A rule whose first and last sources are the same object is closed; the last source then
    // repeats the first and is not a corner of its own.
    const bool closed = n < 2 || rule->GetAtSrc(0) == rule->GetAtSrc(n - 1);

    // The fold edge takes no seam: its stored types and amounts are reset.
    KPoint* h1 = nullptr;
    KPoint* h2 = nullptr;
    // Only the first record marked as a fold is used; its two points are the fold ends.
    for (KSewInfo& info : sewData.GetSewInfoA()) {
        if (info.hem != 0) {
            h1 = info.point1;
            h2 = info.point2;
            info.startType = kSewTypeNormal;
            info.endType = kSewTypeNormal;
            // Each amount is reset to the formula "0" with a positive sign and a user value of 0.
            for (KData* value : {&info.startValue, &info.endValue}) {
                value->SetData("0");
                value->SetSign(1);
                value->SetUserValue(0);
            }
            break;
        }
    }

    // dir is the turning direction of the outline; multiplying the amounts by it makes the offset
    // side follow the outline's orientation.
    const int dir = KMath::Direct(clean->m_x.data(), clean->m_y.data(),
                                  static_cast<int>(std::min(clean->m_x.size(), clean->m_y.size())));
    const int useDefault = sewData.GetUseDefault();
    const double defaultValue = sewData.GetDefaultValue();
    // On a closed rule the last source repeats the first, so the corners are 0..n-2; a closed rule
    // with n = 5 gives four corners.
    const int last = closed ? n - 2 : n - 1;
    list.reserve(list.size() + static_cast<size_t>(std::max(last + 1, 0)));
    for (int i = 0; i <= last; ++i) {
        // Sources that are not points (curves) make no corner of their own.
        KPoint* p = KPoint::Cast(at(i));
        if (!p) {
            continue;
        }
        int b = ((i - 1) % n + n) % n;
        // On a closed rule, corner 0 uses the last source, the same object as the first, and takes
        // n - 2 as its previous index, which skips the repeated entry.
        if (i == 0 && closed) {
            b = n - 2;
            p = KPoint::Cast(at(n - 1));
        }
        if (!p) {
            continue;
        }
        KPoint* prevPoint = KPoint::Cast(at(b));
        // A source before the point that is not a point is a curve: the previous corner lies one
        // step further back, and the edge is looked up as curved.
        const int prevCurved = prevPoint ? 0 : 1;
        if (!prevPoint) {
            prevPoint = KPoint::Cast(at(b - 1));
        }
        KPoint* nextPoint = KPoint::Cast(at(i + 1));
        KObject* curve = nullptr;
        const int nextCurved = nextPoint ? 0 : 1;
        if (!nextPoint) {
            // A curve after the point becomes the edge itself, and the next corner lies two steps
            // on.
            curve = at(i + 1);
            nextPoint = KPoint::Cast(at(i + 2));
        }

        const bool hemEnd = p == h1 || p == h2;
        // The outgoing edge is the fold edge when it joins the two fold ends, in either direction.
        const bool nextIsHem =
            h1 && h2 && ((p == h1 && nextPoint == h2) || (p == h2 && nextPoint == h1));
        // Seam data is looked up by edge: the incoming record gives this corner's start fields
        // from its end fields, and the outgoing record gives the end fields from its start fields.
        const KSewInfo* prevRec = prevPoint ? sewData.Find(prevPoint, p, prevCurved) : nullptr;
        const KSewInfo* nextRec = nextPoint ? sewData.Find(p, nextPoint, nextCurved) : nullptr;

        KPointSewInfo& record = list.emplace_back();
        KSewInfo& corner = record.corner;
        corner.point1 = p;
        corner.curve = nextCurved;
        // Fold ends are forced to the normal type, the only type for which BuildCorner records the
        // seam lines' meeting point as the fold point.
        corner.startType = hemEnd || !prevRec ? kSewTypeNormal : prevRec->endType;
        corner.endType = hemEnd || !nextRec ? kSewTypeNormal : nextRec->startType;
        // When useDefault is set, or no stored record exists, the seam data's default amount is
        // used.
        if (prevRec && !useDefault) {
            corner.startValue = prevRec->endValue;
        } else {
            SetAmount(corner.startValue, defaultValue);
        }
        if (nextRec && !useDefault) {
            corner.endValue = nextRec->startValue;
        } else {
            SetAmount(corner.endValue, defaultValue);
        }
        if (prevRec) {
            corner.startCut = prevRec->endCut;
            corner.startVert = prevRec->endVert;
            corner.extend1 = prevRec->extend1;
            corner.extend2 = prevRec->extend2;
        }
        if (nextRec) {
            corner.endCut = nextRec->startCut;
            corner.endVert = nextRec->startVert;
        }

        // d1 and d2 are the seam amounts at the start and end of the outgoing edge; a fold edge
        // without stored amounts gets 0.
        double d1 = defaultValue;
        double d2 = defaultValue;
        if (nextRec && !useDefault) {
            d1 = nextRec->startValue.GetValue();
            d2 = nextRec->endValue.GetValue();
        } else if (nextIsHem) {
            d1 = d2 = 0;
        }

        BuildEdge(record, *p, curve, nextPoint, dir * d1, dir * d2);
        record.hemEnd = hemEnd ? 1 : 0;
        // The fold point starts as the outline point itself; BuildCorner may move it to the seam
        // lines' meeting point.
        record.hemPoint = KPoint(p->x, p->y);
    }
}

void KSewCreate::BuildEdge(KPointSewInfo& record, const KPoint& p, const KObject* curve,
                           const KPoint* nextPoint, double d1, double d2) {
    const auto* curveLine = dynamic_cast<const KPolyline*>(curve);
    if (curveLine && SewPointCount(*curveLine) > 0) {
        record.edgeLine.m_x = curveLine->m_x;
        record.edgeLine.m_y = curveLine->m_y;
        const int m = SewPointCount(*curveLine);
        const double toFirst = KMath::Distance(p.x, p.y, curveLine->m_x[0], curveLine->m_y[0]);
        const double toLast =
            KMath::Distance(p.x, p.y, curveLine->m_x[m - 1], curveLine->m_y[m - 1]);
        // The curve is turned so that it runs away from p; on a tie it is reversed as well.
        if (!(toLast > toFirst)) {
            KPointList::Reverse(record.edgeLine.m_x, record.edgeLine.m_y);
        }
    } else if (nextPoint) {
        // With neither a curve nor a next point the edge stays empty, and WeedSewInfo drops the
        // record when it has a record before it.
        record.edgeLine = Segment(p.x, p.y, nextPoint->x, nextPoint->y);
    }
    // The seam line is the edge offset by d1 at its start and by d2 at its end.
    record.edgeLine.ParallelPolyline(record.sewLine.m_x, record.sewLine.m_y, d1, d2);
    record.edgeLine.Trim();
    record.sewLine.Trim();
}

bool KSewCreate::IsSamePoint(const KPoint* a, const KPoint* b) {
    if (a == b) {
        return true;
    }
    if (!a || !b) {
        return false;
    }
    // Points within 1 unit on both axes count as the same point; for example (10, 10) and (10.6,
    // 9.5) match.
    return (a->x == b->x && a->y == b->y) ||
           (std::fabs(a->x - b->x) < 1 && std::fabs(a->y - b->y) < 1);
}

void KSewCreate::WeedSewInfo(SewList& list) {
    // The walk goes backwards, so erasing entry i leaves the indices still to visit, all below i,
    // in place; entry 0 only ever receives merges.
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
        KPointSewInfo& cur = list[static_cast<size_t>(i)];
        KPointSewInfo& prev = list[static_cast<size_t>(i - 1)];
        if (SewPointCount(cur.sewLine) == 0 || SewPointCount(cur.edgeLine) == 0 || cur.sewLine.GetLength() == 0) {
            list.erase(list.begin() + i);
            continue;
        }
        // When the previous record sits at the same place, or its own lines are degenerate, this
        // record's outgoing side moves into it and this record is dropped; the previous record
        // keeps its start fields.
        if (IsSamePoint(prev.corner.point1, cur.corner.point1) || SewPointCount(prev.sewLine) < 2 ||
            SewPointCount(prev.edgeLine) < 2 || prev.sewLine.GetLength() == 0) {
            prev.corner.endType = cur.corner.startType;
            prev.corner.endValue = cur.corner.startValue;
            prev.corner.endCut = cur.corner.startCut;
            prev.corner.endVert = cur.corner.startVert;
            prev.corner.extend1 = cur.corner.extend1;
            prev.corner.extend2 = cur.corner.extend2;
            prev.edgeLine = cur.edgeLine;
            prev.sewLine = cur.sewLine;
            list.erase(list.begin() + i);
        }
    }
}

bool KSewCreate::IntersectSewLines(KPolyline& p, KPolyline& q, double* x, double* y) {
    const int n = SewPointCount(p);
    const int m = SewPointCount(q);
    if (n < 2 || m < 2) {
        return false;
    }
    // The end segments as they are.
    const double p1x = p.m_x[n - 2], p1y = p.m_y[n - 2], p2x = p.m_x[n - 1], p2y = p.m_y[n - 1];
    const double q1x = q.m_x[0], q1y = q.m_y[0], q2x = q.m_x[1], q2y = q.m_y[1];
    double x0 = 0, y0 = 0;
    // The lines of the two end segments are tried first; when they do not cross there is no
    // result, and p and q are left untouched.
    if (KMath::IntersectPoint(x0, y0, p1x, p1y, p2x, p2y, q2x, q2y, q1x, q1y) == 0) {
        return false;
    }
    // The fall-backs search the chains with their ends pushed out.
    KMath::GetExtendPoint(p.m_x[n - 1], p.m_y[n - 1], p1x, p1y, p2x, p2y, p2x, p2y,
                          kProbeLength);
    KMath::GetExtendPoint(q.m_x[0], q.m_y[0], q2x, q2y, q1x, q1y, q1x, q1y, kProbeLength);
    // A search over the chains is tried when the line crossing has flag 1 against P's last segment
    // or flag 2 against Q's first. With only one flag set, one end segment is first tried against
    // the other chain.
    const bool behindP = KMath::GetPointSegmentRelationFlag(x0, y0, p1x, p1y, p2x, p2y) == 1;
    const bool beyondQ = KMath::GetPointSegmentRelationFlag(x0, y0, q1x, q1y, q2x, q2y) == 2;
    double rx = x0, ry = y0;
    bool fallBack = behindP || beyondQ;
    if (beyondQ && !behindP) {
        fallBack = KMath::IntersectPoint(rx, ry, p1x, p1y, p2x, p2y, q.m_x, q.m_y, 0) < 0;
    } else if (behindP && !beyondQ) {
        fallBack = KMath::IntersectPoint(rx, ry, q1x, q1y, q2x, q2y, p.m_x, p.m_y, 0) < 0;
    }
    // When the chain-against-chain search fails (a negative result), the plain line crossing is
    // kept.
    if (fallBack && KMath::IntersectPoint(rx, ry, p.m_x, p.m_y, q.m_x, q.m_y, 0) < 0) {
        rx = x0;
        ry = y0;
    }
    // The ends that were pushed out are restored, so p and q leave with their own points.
    p.m_x[n - 1] = p2x;
    p.m_y[n - 1] = p2y;
    q.m_x[0] = q1x;
    q.m_y[0] = q1y;
    *x = rx;
    *y = ry;
    return true;
}

// Builds the corner points between prev's seam line and cur's, in outline order, into
// cur.cornerLine. The incoming (start) type decides, and the outgoing type is used only when the
// incoming one is normal.
void KSewCreate::BuildCorner(KPointSewInfo& prev, KPointSewInfo& cur) {
    KPolyline& pa = prev.edgeLine;
    KPolyline& ps = prev.sewLine;
    KPolyline& ca = cur.edgeLine;
    KPolyline& cs = cur.sewLine;
    KSewInfo& corner = cur.corner;
    KPolyline& out = cur.cornerLine;
    const int tin = corner.startType;
    const int tout = corner.endType;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // Types 1 and 2 moved out by an amount: the probe at E closes the corner.
    auto probeAt = [&](KPolyline& probed, double ex, double ey) {
        KPolyline t = GetVertProbe(probed, ex, ey, 0);
        KPolyline back = Reversed(ps);
        // The incoming seam line is reversed so that its corner end comes first, which is the end
        // IntersectSewLines reads from q.
        if (IntersectSewLines(t, back, &x1, &y1) && IntersectSewLines(t, cs, &x2, &y2)) {
            Append(out, x1, y1);
            Append(out, x2, y2);
        }
    };
    // The tip cut square to the bisector of the clean corner.
    auto bisectorCut = [&](double c) {
        double ix = 0, iy = 0, bx = 0, by = 0;
        if (!GetBisectorCut(pa, ca, c, ix, iy, bx, by)) {
            return;
        }
        double vx = 0, vy = 0;
        KMath::GetVertPoint(vx, vy, ix, iy, bx, by, bx, by, kProbeLength);
        KPolyline t = Segment(bx, by, vx, vy);
        if (IntersectSewLines(ps, t, &x1, &y1) && IntersectSewLines(t, cs, &x2, &y2)) {
            Append(out, x1, y1);
            Append(out, x2, y2);
        }
    };
    // Each seam line is cut with the other side's clean edge: first the incoming seam with the
    // outgoing clean edge, then the incoming clean edge with the outgoing seam.
    auto crossCut = [&]() {
        if (IntersectSewLines(ps, ca, &x1, &y1) && IntersectSewLines(pa, cs, &x2, &y2)) {
            Append(out, x1, y1);
            Append(out, x2, y2);
        }
    };

    if (tin == 0) {
        const double v = corner.endVert.GetValue();
        switch (tout) {
        case kSewTypeNormal:
            // Normal type gives one point where the two seam lines meet; at a fold end that point
            // becomes the fold point.
            if (IntersectSewLines(ps, cs, &x1, &y1)) {
                if (cur.hemEnd == 1) {
                    cur.hemPoint = KPoint(x1, y1);
                }
                Append(out, x1, y1);
            }
            break;
        case kSewTypeCleanVert:
        case kSewTypeCoarseVert: {
            // Type 1 probes square to the outgoing clean edge, type 2 square to the outgoing seam
            // line.
            KPolyline& probed = tout == kSewTypeCleanVert ? ca : cs;
            // A non-zero amount places the probe v back from the corner along the outgoing clean
            // edge's line; an edge from (0, 0) to (10, 0) with v = 3 gives E = (-3, 0).
            if (v != 0) {
                if (SewPointCount(ca) < 2) {
                    break;
                }
                double ex = 0, ey = 0;
                ExtendAway(ex, ey, ca.m_x[0], ca.m_y[0], ca.m_x[1], ca.m_y[1], v);
                probeAt(probed, ex, ey);
                break;
            }
            if (!IntersectSewLines(ps, ca, &x1, &y1)) {
                break;
            }
            // Without an amount, the probe starts where the incoming seam line crosses the
            // outgoing clean edge.
            KPolyline t = GetVertProbe(probed, x1, y1, 0);
            // Type 2 closes from that crossing to the probe's foot on the outgoing seam line; type
            // 1 closes to where the probe, square to the clean edge, meets the seam line.
            if (tout == kSewTypeCoarseVert) {
                if (SewPointCount(t) == 2) {
                    Append(out, x1, y1);
                    Append(out, t.m_x[0], t.m_y[0]);
                }
            } else if (IntersectSewLines(t, cs, &x2, &y2)) {
                Append(out, x1, y1);
                Append(out, x2, y2);
            }
            break;
        }
        case kSewTypeBisectorCut: {
            // A cut of 0 has no direction: the outgoing seam amount stands in,
            // as on the incoming side.
            if (corner.endCut.GetValue() == 0) {
                corner.endCut = corner.endValue;
            }
            bisectorCut(corner.endCut.GetValue());
            break;
        }
        case kSewTypeCleanCrossCut: crossCut(); break;
        // The incoming seam line is reflected about the outgoing clean edge's first segment. The
        // corner runs from the incoming seam's crossing with that edge, along the reflection, to
        // where the reflection meets the outgoing seam.
        case kSewTypeFold: {
            KPolyline mirror;
            MirrorPolyline(mirror, ca, ps, 0);
            if (IntersectSewLines(ps, ca, &x1, &y1) && IntersectSewLines(mirror, cs, &x2, &y2)) {
                Append(out, x1, y1);
                AppendPart(out, mirror, x1, y1, x2, y2);
                Append(out, x2, y2);
            }
            break;
        }
        default: break;
        }
        return;
    }

    // The incoming types mirror the outgoing ones with the roles swapped, and their points are
    // appended end first so the corner still runs in outline order.
    const double v = corner.startVert.GetValue();
    switch (tin) {
    case kSewTypeCleanVert:
    case kSewTypeCoarseVert: {
        KPolyline& probed = tin == kSewTypeCleanVert ? pa : ps;
        if (v != 0) {
            const int n = SewPointCount(pa);
            if (n < 2) {
                break;
            }
            double ex = 0, ey = 0;
            // An incoming edge from (-10, 0) ending at (0, 0) with v = 3 gives E = (3, 0), past
            // the corner.
            ExtendAway(ex, ey, pa.m_x[n - 1], pa.m_y[n - 1], pa.m_x[n - 2], pa.m_y[n - 2], v);
            probeAt(probed, ex, ey);
            break;
        }
        if (!IntersectSewLines(pa, cs, &x1, &y1)) {
            break;
        }
        KPolyline t = GetVertProbe(probed, x1, y1, 0);
        if (tin == kSewTypeCoarseVert) {
            if (SewPointCount(t) == 2) {
                Append(out, t.m_x[0], t.m_y[0]);
                Append(out, x1, y1);
            }
        } else if (IntersectSewLines(ps, t, &x2, &y2)) {
            Append(out, x2, y2);
            Append(out, x1, y1);
        }
        break;
    }
    case kSewTypeBisectorCut:
        if (corner.startCut.GetValue() == 0) {
            corner.startCut = corner.startValue;
        }
        bisectorCut(corner.startCut.GetValue());
        break;
    case kSewTypeCleanCrossCut: crossCut(); break;
    case kSewTypeFold: {
        KPolyline mirror;
        // Here the outgoing seam line is reflected about the incoming clean edge's last segment.
        MirrorPolyline(mirror, pa, cs, 1);
        double ax = 0, ay = 0, bx = 0, by = 0;
        if (IntersectSewLines(pa, cs, &ax, &ay) && IntersectSewLines(ps, mirror, &bx, &by)) {
            Append(out, bx, by);
            AppendPart(out, mirror, bx, by, ax, ay);
            Append(out, ax, ay);
        }
        break;
    }
    case kSewTypeParallelogram: {
        if (!IntersectSewLines(ps, ca, &x1, &y1) || !IntersectSewLines(pa, cs, &x2, &y2)) {
            break;
        }
        // O is the clean corner where the outgoing edge starts; x1 and x2 give the two directions
        // from it.
        const double ox = ca.m_x[0], oy = ca.m_y[0];
        const double e1 = corner.extend1.GetValue();
        const double e2 = corner.extend2.GetValue();
        double u1x = 0, u1y = 0, u2x = 0, u2y = 0;
        Unit(x1 - ox, y1 - oy, u1x, u1y);
        Unit(x2 - ox, y2 - oy, u2x, u2y);
        const double d1x = ox + e1 * u1x, d1y = oy + e1 * u1y;
        const double d2x = ox + e2 * u2x, d2y = oy + e2 * u2y;
        // R = D1 + D2 - O is the fourth vertex of the parallelogram. With O = (0, 0), unit
        // directions (1, 0) and (0, 1), and extends 2 and 3, R = (2, 3).
        const double rx = d1x + d2x - ox, ry = d1y + d2y - oy;
        KPolyline l1 = Segment(d1x, d1y, rx, ry);
        KPolyline l2 = Segment(d2x, d2y, rx, ry);
        double ya = 0, yb = 0, za = 0, zb = 0;
        // The sides from D1 and D2 to R are cut with the seam lines; when either cut misses, the
        // corner is R alone.
        if (IntersectSewLines(ps, l2, &ya, &yb) && IntersectSewLines(l1, cs, &za, &zb)) {
            Append(out, ya, yb);
            Append(out, rx, ry);
            Append(out, za, zb);
        } else {
            Append(out, rx, ry);
        }
        break;
    }
    default: break;
    }
}

void KSewCreate::PrepareSew(SewList& list) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Each record is paired with the next one, wrapping from the last to the first, so record
        // i + 1 gets the corner between edges i and i + 1.
        BuildCorner(list[i], list[(i + 1) % count]);
    }
}

// For each edge i, the seam runs from the end of record i's corner to the start of the next
// record's corner, followed by that corner's points.
void KSewCreate::CreateSewOutline(SewList& list) {
    KPolygon* coarse = m_pattern->GetCoarseOutline();
    coarse->m_x.clear();
    coarse->m_y.clear();
    KPolyline out;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        const KPointSewInfo& a = list[i];
        const KPointSewInfo& b = list[(i + 1) % count];
        const int na = SewPointCount(a.cornerLine);
        const int nb = SewPointCount(b.cornerLine);
        const int ns = SewPointCount(a.sewLine);
        // With no corner on either side, the whole seam line goes in.
        if (na == 0 && nb == 0) {
            out.m_x.insert(out.m_x.end(), a.sewLine.m_x.begin(), a.sewLine.m_x.begin() + ns);
            out.m_y.insert(out.m_y.end(), a.sewLine.m_y.begin(), a.sewLine.m_y.begin() + ns);
            continue;
        }
        if (ns == 0) {
            // Nothing to run along: the corners alone.
            for (int k = 0; k < nb; ++k) {
                Append(out, b.cornerLine.m_x[k], b.cornerLine.m_y[k]);
            }
            continue;
        }
        // Where a side has no corner, the seam line's own end stands in for it.
        const double sx = na > 0 ? a.cornerLine.m_x[na - 1] : a.sewLine.m_x[0];
        const double sy = na > 0 ? a.cornerLine.m_y[na - 1] : a.sewLine.m_y[0];
        const double ex = nb > 0 ? b.cornerLine.m_x[0] : a.sewLine.m_x[ns - 1];
        const double ey = nb > 0 ? b.cornerLine.m_y[0] : a.sewLine.m_y[ns - 1];
        if (na == 0) {
            Append(out, sx, sy);
        }
        // A two-point seam line is one straight segment; its ends, added as corner points or end
        // points, describe it fully, so no inner part is cut.
        if (ns != 2) {
            AppendPart(out, a.sewLine, sx, sy, ex, ey);
        }
        if (nb == 0) {
            Append(out, ex, ey);
        }
        for (int k = 0; k < nb; ++k) {
            Append(out, b.cornerLine.m_x[k], b.cornerLine.m_y[k]);
        }
    }
    coarse->m_x = std::move(out.m_x);
    coarse->m_y = std::move(out.m_y);
}

void KSewCreate::CreateHemOutline(SewList& list) {
    const KPoint* ends[2] = {nullptr, nullptr};
    int found = 0;
    for (const KPointSewInfo& record : list) {
        // Only the first two fold-end records count.
        if (record.hemEnd && found < 2) {
            ends[found++] = &record.hemPoint;
        }
    }
    // With fewer than two fold ends the outline is not unfolded.
    if (found == 2) {
        CreateHemOutline(m_pattern->GetCoarseOutline(), *ends[0], *ends[1]);
    }
}

void KSewCreate::CreateHemOutline() {
    KPolygon* coarse = m_pattern->GetCoarseOutline();
    if (!coarse) {
        return;
    }
    // The fold ends come from the stored fold record; nothing happens when either end is missing.
    const KSewInfo* hem = m_pattern->GetSewData().GetHemInfo();
    if (!hem || !hem->point1 || !hem->point2) {
        return;
    }
    CreateHemOutline(coarse, *hem->point1, *hem->point2);
}

void KSewCreate::CreateHemOutline(KPolygon* polygon, KPoint a, KPoint b) {
    if (!polygon) {
        return;
    }
    // The outline is trimmed before its points are read.
    polygon->Trim();
    const Coords& X = polygon->m_x;
    const Coords& Y = polygon->m_y;
    // A vertex's corner or curve flag goes where the vertex goes: the flag
    // list must stay one per vertex (or empty) for the outline to load again.
    const std::vector<int32_t>& F = polygon->m_flags;
    const bool flagged = !F.empty() && F.size() == X.size();
    int m = static_cast<int>(std::min(X.size(), Y.size()));
    if (m < 3) {
        return;
    }
    // A closing repeat of the first point is left out, so it is not unfolded twice.
    if (KMath::Distance(X[0], Y[0], X[m - 1], Y[m - 1]) <= kClosingRepeat) {
        --m;
    }
    // Distance of vertex i from the fold line through a and b.
    auto distance = [&](int i) { return std::fabs(KMath::Distance(X[i], Y[i], a.x, a.y, b.x, b.y)); };
    // s1 is the vertex nearest the fold line (the first one on ties), and s2 is the nearest other
    // vertex, scanned from the end.
    int s1 = 0;
    for (int i = 1; i < m; ++i) {
        if (distance(i) < distance(s1)) {
            s1 = i;
        }
    }
    int s2 = -1;
    for (int i = m - 1; i >= 0; --i) {
        if (i != s1 && (s2 < 0 || distance(i) < distance(s2))) {
            s2 = i;
        }
    }
    // k is the fold vertex where the outline turns: the lower of the two, except when they are the
    // first and last vertices, where the fold wraps and k is m - 1. With m = 6, s1 = 0 and s2 = 5
    // give k = 5; s1 = 2 and s2 = 3 give k = 2.
    const int k = ((s1 == 0 && s2 == m - 1) || (s1 == m - 1 && s2 == 0)) ? m - 1
                                                                         : std::min(s1, s2);
    Coords nx, ny;
    std::vector<int32_t> nf;
    nx.reserve(static_cast<size_t>(2 * m));
    ny.reserve(static_cast<size_t>(2 * m));
    auto flag = [&](int i) {
        if (flagged) {
            nf.push_back(F[static_cast<size_t>(i)]);
        }
    };
    auto keep = [&](int i) {
        nx.push_back(X[i]);
        ny.push_back(Y[i]);
        flag(i);
    };
    auto mirror = [&](int i) {
        double x = X[i], y = Y[i];
        KMath::GetSymmetryPoint(x, y, a.x, a.y, b.x, b.y, X[i], Y[i]);
        nx.push_back(x);
        ny.push_back(y);
        flag(i);
    };
    // The output is vertices 0..k as they are, their mirror images from k back to 0, the mirror
    // images of m - 1 down to k + 1, then k + 1..m - 1 as they are: 2m points in total, each with
    // its flag.
    for (int i = 0; i <= k; ++i) keep(i);
    for (int i = k; i >= 0; --i) mirror(i);
    for (int i = m - 1; i > k; --i) mirror(i);
    for (int i = k + 1; i < m; ++i) keep(i);
    polygon->m_x = std::move(nx);
    polygon->m_y = std::move(ny);
    polygon->m_flags = std::move(nf);
}

void KSewCreate::CreateSiLiuStruct() {
    if (!m_pattern || !m_pattern->GetCoarseOutline()) {
        return;
    }
    // With no clean outline the box stays inverted at plus and minus kNoBox, so the vertical
    // default runs from (0, 33333) to (0, -33333), centred on the origin.
    double left = kNoBox, top = kNoBox, right = -kNoBox, bottom = -kNoBox;
    if (const KPolygon* clean = m_pattern->GetCleanOutline()) {
        clean->Rect(left, top, right, bottom);
    }
    // A horizontal grain line lies across the middle of the box; otherwise a vertical one runs
    // down the middle. For a box 0..90 wide, the horizontal line runs from x 30 to x 60.
    if (m_pattern->GetMarkData().GetHorzZhiBan()) {
        const double y = (top + bottom) / 2;
        const double w = right - left;
        CreateSiLiu(left + w * kThird, y, left + w * kTwoThirds, y);
    } else {
        const double x = (left + right) / 2;
        const double h = bottom - top;
        CreateSiLiu(x, top + h * kThird, x, top + h * kTwoThirds);
    }
}

void KSewCreate::CreateSiLiu(double x1, double y1, double x2, double y2) {
    m_pattern->GetSiLiuLineInfo().SetLine(x1, y1, x2, y2);
}

void KSewCreate::DestorySiLiuStruct() {
    KSiLiuLineInfo& line = m_pattern->GetSiLiuLineInfo();
    // Forgets both chosen points and collapses the line to the origin.
    line.SetPLine(nullptr, nullptr);
    line.SetLine(0, 0, 0, 0);
}

void KSewCreate::UpdateSiLiuData() {
    KPoint* p1 = nullptr;
    KPoint* p2 = nullptr;
    m_pattern->GetSiLiuLineInfo().GetPLine(&p1, &p2);
    if (!p1 || !p2) {
        return;
    }
    const tagKLINE& line = m_pattern->GetSiLiuLineInfo().GetLine();
    // The line turns about its own midpoint; the min and max halves equal (x1 + x2) / 2.
    const double cx = (std::min(line.x1, line.x2) + std::max(line.x1, line.x2)) / 2;
    const double cy = (std::min(line.y1, line.y2) + std::max(line.y1, line.y2)) / 2;
    ParaSiLiuLine(p1, p2, cx, cy);
}

void KSewCreate::ParaSiLiuLine(KPoint* p1, KPoint* p2, double cx, double cy) {
    if (!m_pattern || !p1 || !p2) {
        return;
    }
    KSiLiuLineInfo& info = m_pattern->GetSiLiuLineInfo();
    tagKLINE& line = info.GetLine();
    // a is the line's current angle and b is the angle from p1 to p2.
    const double a = KMath::Angle(line.x1, line.y1, line.x2, line.y2);
    const double b = KMath::Angle(p1->x, p1->y, p2->x, p2->y);
    // The two angles are compared as they are, not brought within a half
    // turn of each other.
    const double turn = std::fabs(a - b) > kHalfPi ? b - a + kPi : b - a;
    // A difference above a quarter turn gets an extra pi, so the line ends parallel to the points,
    // pointing either way. With a = 0 and b = pi the turn is 2pi, which leaves the line as it is;
    // with b = pi/4 it turns by pi/4.
    double x = 0, y = 0;
    KMath::Rotate(x, y, line.x1, line.y1, cx, cy, turn);
    line.x1 = x;
    line.y1 = y;
    KMath::Rotate(x, y, line.x2, line.y2, cx, cy, turn);
    line.x2 = x;
    line.y2 = y;
    // The chosen points are stored after the turn, so later updates follow them.
    info.SetPLine(p1, p2);
}

// Each PAT function runs on a temporary KSewCreate made for the given pattern.
int KSewCreate::IsSewedPAT(KPattern* pattern) { return KSewCreate(pattern).IsSewed(); }
void KSewCreate::CreateSewStructPAT(KPattern* pattern) { KSewCreate(pattern).CreateSewStruct(); }
void KSewCreate::DestorySewStructPAT(KPattern* pattern) { KSewCreate(pattern).DestorySewStruct(); }
void KSewCreate::CreateSewDataPAT(KPattern* pattern) { KSewCreate(pattern).CreateSewOutlineData(); }
void KSewCreate::DestorySewOutlineDataPAT(KPattern* pattern) {
    KSewCreate(pattern).DestorySewOutlineData();
}

void KSewCreate::CreateAllSewOutlineData(KLayer* layer) {
    if (!layer) {
        return;
    }
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* pattern = layer->GetAtPattern(i);
        // Only pieces that already have a coarse outline are rebuilt; the others are not given
        // one.
        if (pattern && pattern->GetCoarseOutline()) {
            KSewCreate(pattern).CreateSewOutlineData();
        }
    }
}

// 1 when any group of the layer holds the piece, otherwise 0.
int KSewCreate::IsPATInGroup(KLayer* layer, KPattern* pattern) {
    return FindPATInGroup(layer, pattern) ? 1 : 0;
}

int KSewCreate::IsPATInGroup(KPatternGroup* group, KPattern* pattern) {
    // The piece's place in the group as FindPattern reports it, or -1 without a group.
    return group ? group->FindPattern(pattern) : -1;
}

KPatternGroup* KSewCreate::FindPATInGroup(KLayer* layer, KPattern* pattern) {
    if (!layer) {
        return nullptr;
    }
    for (int i = 0; i < layer->GetPatternGroupCount(); ++i) {
        KPatternGroup* group = layer->GetAtPatternGroup(i);
        if (group && group->FindPattern(pattern) >= 0) {
            return group;
        }
    }
    return nullptr;
}

// With a layer, the piece is first taken out of all its groups, so afterwards it is only in the
// given group or, when none is given, in the layer's selected group.
void KSewCreate::PutPATInGroup(KLayer* layer, KPatternGroup* group, KPattern* pattern) {
    PutPATOutGroup(layer, pattern);
    if (!group && layer) {
        group = layer->GetSelGroup();
    }
    if (group) {
        group->AddPattern(pattern);
    }
}

void KSewCreate::PutPATOutGroup(KLayer* layer, KPattern* pattern) {
    if (!layer) {
        return;
    }
    for (int i = 0; i < layer->GetPatternGroupCount(); ++i) {
        if (KPatternGroup* group = layer->GetAtPatternGroup(i)) {
            group->RemovePattern(pattern);
        }
    }
}
