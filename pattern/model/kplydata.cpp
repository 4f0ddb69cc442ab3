/*
 * Checks that a fold's elements fit its kind and takes an opening line from the first element to
 * the last. It finds a reference point that tells which side of that line the fold lies on, and
 * turns the outline into hatch regions whose angles depend on that side. Kinds 0 and 1 count as
 * one ply and kind 2 as two. GetShape and Draw both need FitsKind and a reference point before
 * building regions. GetPlyPoint picks leg pairs by kind and the requested fold, and leaves their
 * final order to OrderPlyPairs.
 */
#include "pattern/model/kplydata.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolyline.h"

namespace {

// The forward angle (from a, 45 degrees towards the side of r) and the
// backward angle (from b to the point beside a on that side).
void FoldAngles(const KPoint& a, const KPoint& b, double rx, double ry, double& forward,
                double& backward) {
    // d is the length from a to b; s is the sign of r's distance from the line a to b, which
    // selects the side the angles turn to.
    const double d = KMath::Distance(a.x, a.y, b.x, b.y);
    const int s = KMath::Sign(KMath::Distance(rx, ry, a.x, a.y, b.x, b.y));
    double fx = 0, fy = 0, bx = 0, by = 0;
    // Shifting by d along the line and by d across it puts f at 45 degrees from a. For example,
    // a=(0,0) and b=(10,0) put f 10 along and 10 across from a.
    KMath::Displacement(fx, fy, a.x, a.y, b.x, b.y, d, s * d);
    // The backward point lies beside a, moved only across by d, and its angle is measured from b.
    KMath::Displacement(bx, by, a.x, a.y, b.x, b.y, 0, s * d);
    forward = KMath::Angle(a.x, a.y, fx, fy);
    backward = KMath::Angle(b.x, b.y, bx, by);
}

}  // namespace

KPlyData::KPlyData() = default;

KPlyData::~KPlyData() = default;

int KPlyData::GetPlyCount() const {
    switch (m_kind) {
        case 0:
        case 1:
            return 1;
        case 2:
            return 2;
        default:
            return 0;
    }
}

// Kinds 0 and 2 need at least four elements, with points at 0 to 3 and at the last. Kind 1 needs
// points at both ends, and a point or a curve at element 1 to serve as reference.
bool KPlyData::FitsKind() const {
    const int n = GetElementCount();
    if (m_kind == 0 || m_kind == 2) {
        return n >= 4 && PointAt(0) && PointAt(1) && PointAt(2) && PointAt(3) && PointAt(n - 1);
    }
    if (m_kind == 1) {
        return n >= 2 && PointAt(0) && PointAt(n - 1) && (PointAt(1) || CurveAt(1));
    }
    return false;
}

// The reference is element 1 when it is a point. Otherwise it is the middle sample of the curve
// there; for example, a curve of 7 points gives index 3. A missing or empty curve returns false,
// which stops GetShape and Draw.
bool KPlyData::ReferencePoint(double& x, double& y) const {
    if (const KPoint* r = PointAt(1)) {
        x = r->x;
        y = r->y;
        return true;
    }
    const KPolyline* curve = CurveAt(1);
    const int m = curve ? KPointList::Count(curve->m_x, curve->m_y) : 0;
    if (m == 0) {
        return false;
    }
    x = curve->m_x[static_cast<size_t>(m / 2)];
    y = curve->m_y[static_cast<size_t>(m / 2)];
    return true;
}

std::vector<KFoldData::Region> KPlyData::Regions() const {
    const int n = GetElementCount();
    const KPoint& e0 = *PointAt(0);
    const KPoint& last = *PointAt(n - 1);
    double rx = 0, ry = 0;
    ReferencePoint(rx, ry);
    double forward = 0, backward = 0;
    FoldAngles(e0, last, rx, ry, forward, backward);
    Region whole;
    whole.x = m_dest.m_x;
    whole.y = m_dest.m_y;
    // Kind 1 and folds pressed fully to one side are hatched as a single whole outline. Fold out
    // takes the forward angle, and any other fold here takes the backward angle.
    if (m_kind == 1 || m_fold == kFoldOut || m_fold == kFoldIn) {
        whole.angle = m_fold == kFoldOut ? forward : backward;
        return {whole};
    }
    const KPoint& e1 = *PointAt(1);
    const KPoint& e2 = *PointAt(2);
    const KPoint& e3 = *PointAt(3);
    // For the split case, the angles are recomputed against the line from e0 to e3 rather than the
    // opening line.
    FoldAngles(e0, e3, rx, ry, forward, backward);
    // For example, e0=(0,0), e1=(0,4), e2=(2,4) and e3=(2,0) give m1=(1,0) and m2=(1,4). The two
    // regions are then the left and right 1 by 4 strips.
    const KPoint m1((e0.x + e3.x) / 2, (e0.y + e3.y) / 2);
    const KPoint m2((e1.x + e2.x) / 2, (e1.y + e2.y) / 2);
    Region first{{e0.x, e1.x, m2.x, m1.x}, {e0.y, e1.y, m2.y, m1.y}, forward};
    Region second{{e2.x, e3.x, m1.x, m2.x}, {e2.y, e3.y, m1.y, m2.y}, backward};
    return {first, second};
}

std::unique_ptr<KComline> KPlyData::GetShape() {
    // Create runs first, so the shape follows the current elements; an empty outline after it
    // gives none.
    Create();
    double rx = 0, ry = 0;
    if (m_dest.m_x.empty() || !FitsKind() || !ReferencePoint(rx, ry)) {
        return nullptr;
    }
    return ShapeOf(Regions());
}

void KPlyData::Draw(KDC* dc) const {
    double rx = 0, ry = 0;
    const int count = KPointList::Count(m_dest.m_x, m_dest.m_y);
    if (count == 0 || !FitsKind() || !ReferencePoint(rx, ry)) {
        return;
    }
    KPenOverride pen(dc, m_dest.GetLineType(), m_dest.GetLineColor());
    // Kind 1 draws its whole outline and then the hatch, and stops there; the other kinds draw the
    // hatch and then only the lines below.
    if (m_kind == 1) {
        dc->DrawPolygon(m_dest.m_x.data(), m_dest.m_y.data(), count);
        FillRegions(dc, Regions());
        return;
    }
    FillRegions(dc, Regions());
    const int n = GetElementCount();
    const KPoint& e0 = *PointAt(0);
    const KPoint& e1 = *PointAt(1);
    const KPoint& e2 = *PointAt(2);
    const KPoint& last = *PointAt(n - 1);
    // The opening and the two fold lines; the depth edge stays undrawn.
    dc->DrawLine(e0.x, e0.y, last.x, last.y, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(e0.x, e0.y, e1.x, e1.y, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(last.x, last.y, e2.x, e2.y, KDC::kCapNone, KDC::kCapNone);
}

bool KPlyData::GetPlyPoint(KPoint** p0, KPoint** p1, KPoint** p2, KPoint** p3,
                           int fold) const {
    *p0 = *p1 = *p2 = *p3 = nullptr;
    // Fewer than three elements leaves no distinct neighbour for the ends; every failure returns
    // with all four outputs null.
    const int n = GetElementCount();
    if (n < 3) {
        return false;
    }
    KPoint* e0 = PointAt(0);
    KPoint* e1 = PointAt(1);
    KPoint* beforeLast = PointAt(n - 2);
    KPoint* last = PointAt(n - 1);
    if (!e0 || !e1 || !beforeLast || !last) {
        return false;
    }
    // Fold 0 pairs each end of the opening with its neighbour. Fold 1, allowed only for kind 2,
    // swaps the members of each pair; any other combination returns false.
    if ((m_kind == 0 || m_kind == 1 || m_kind == 2) && fold == 0) {
        *p0 = e0, *p1 = e1, *p2 = last, *p3 = beforeLast;
    } else if (m_kind == 2 && fold == 1) {
        *p0 = e1, *p1 = e0, *p2 = beforeLast, *p3 = last;
    } else {
        return false;
    }
    // OrderPlyPairs, using the fold direction, settles the final order and the result.
    return OrderPlyPairs(*p0, *p1, *p2, *p3, m_fold);
}

// The fold data shared with the other fold kinds is copied through CloneCommon.
std::unique_ptr<KPlyData> KPlyData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KPlyData>();
    CloneCommon(copy, *clone);
    return clone;
}
