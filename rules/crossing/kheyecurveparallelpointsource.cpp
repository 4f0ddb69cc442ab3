/*
 * Moves from P along the normal to the curve's tangent at P and takes the first crossing it finds
 * with the curve. If there is no tangent or no crossing, the point falls back to the curve's first
 * vertex. Create returns 0 only when the shape fails or the curve has no vertices. DrawSelect
 * draws just an arrow from P to the result.
 */
#include "rules/crossing/kheyecurveparallelpointsource.h"

#include <algorithm>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KHeyeCurveParallelPointSource::classRecord = {
    "KHeyeCurveParallelPointSource", &kRootObjectClass};

namespace {
constexpr char kHeyeCurveParallelPointRuleName[] = "垂直曲线交点";
}

KHeyeCurveParallelPointSource::KHeyeCurveParallelPointSource() {
    SetSourceName(kHeyeCurveParallelPointRuleName);
}

KHeyeCurveParallelPointSource::KHeyeCurveParallelPointSource(KPoint* dest, KPoint* p,
                                                             KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kHeyeCurveParallelPointRuleName);
    AddSrc(p);
    AddSrc(curve);
    Create();
}

int KHeyeCurveParallelPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "PC", GetDataCount()) ? 1 : 0;
}

int KHeyeCurveParallelPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 1);
    KPoint& dest = *KRuleAids::DestPoint(*this);
    std::vector<double> xs, ys;
    KPoint t1, t2;
    // When no tangent is found, xs stays empty and the fallback below is used.
    if (KRuleAids::Tangent(curve, p.x, p.y, t1, t2)) {
        double nx = 0, ny = 0, sx = 0, sy = 0;
        // n is a point kNormalReach away from P, perpendicular to the tangent t1-t2.
        KMath::GetVertPoint(nx, ny, t1.x, t1.y, t2.x, t2.y, p.x, p.y, kNormalReach);
        // s is built from P, n and kStartGap, so the search runs along the segment s-n rather than
        // from P.
        KMath::GetExtendPoint(sx, sy, p.x, p.y, nx, ny, p.x, p.y, kStartGap);
        // Every crossing is collected into xs and ys.
        KMath::IntersectPoint(xs, ys, sx, sy, nx, ny, curve.m_x, curve.m_y);
    }
    if (!xs.empty()) {
        // The first crossing is taken, in the order IntersectPoint lists them.
        dest.x = xs.front();
        dest.y = ys.front();
        return 1;
    }
    // A curve with no vertices leaves the point unchanged and returns 0.
    if (curve.m_x.empty() || curve.m_y.empty()) {
        return 0;
    }
    // The fallback is the curve's first vertex, and it still counts as success.
    dest.x = curve.m_x.front();
    dest.y = curve.m_y.front();
    return 1;
}

void KHeyeCurveParallelPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KHeyeCurveParallelPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        // Only the arrow is drawn. The curve itself is not redrawn as an aid.
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
