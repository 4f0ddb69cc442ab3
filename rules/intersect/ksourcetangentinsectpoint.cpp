/*
 * Finds the point D where the tangent of a curve at P meets either the line C-E or a second curve.
 * Create first moves the source point P onto the curve and keeps it there. It then takes the two
 * tangent points from KRuleAids::Tangent and crosses the tangent with the target. DrawSelect draws
 * an arrow from P to D, plus C-E in the line form.
 */
#include "rules/intersect/ksourcetangentinsectpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceTangentInsectPoint::classRecord = {"KSourceTangentInsectPoint",
                                                              &kRootObjectClass};

namespace {
constexpr char kTangentInsectPointRuleName[] = "曲线和直线交点";
}  // namespace

KSourceTangentInsectPoint::KSourceTangentInsectPoint() {
    SetSourceName(kTangentInsectPointRuleName);
}

KSourceTangentInsectPoint::KSourceTangentInsectPoint(KPoint* dest, KPolyline* curve, KPoint* p,
                                                     KPoint* c, KPoint* e)
    : KSource(dest) {
    SetSourceName(kTangentInsectPointRuleName);
    AddSrc(curve);
    AddSrc(p);
    AddSrc(c);
    AddSrc(e);
    Create();
}

int KSourceTangentInsectPoint::IsValidate() const {
    // Two forms are accepted: a curve and three points, or a curve, a point and a second curve.
    return KRuleAids::HasShape(*this, "CPPP", 0) || KRuleAids::HasShape(*this, "CPC", 0) ? 1 : 0;
}

int KSourceTangentInsectPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    // This is a writable reference because MapPoint writes into it. The shared source point P
    // itself is moved.
    KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    // P is moved onto the curve before the tangent is asked for, so the tangent is taken at a
    // place on the curve.
    curve.MapPoint(&p.x, &p.y);
    KPoint t1, t2;
    // When there is no tangent, the answer is 0 and D is not written.
    if (!KRuleAids::Tangent(curve, p.x, p.y, t1, t2)) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // Four sources means the line form. The curve, point, curve form has three.
    if (GetSrcCount() == 4) {
        const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 3);
        return KMath::IntersectPoint(dest->x, dest->y, t1.x, t1.y, t2.x, t2.y, c.x, c.y, e.x,
                                     e.y) != 0
                   ? 1
                   : 0;
    }
    const KPolyline& second = *KRuleAids::SrcCurve(*this, 2);
    // Here success is an answer of at least 0, not a nonzero answer as with the line routine
    // above.
    return KMath::IntersectPoint(dest->x, dest->y, t1.x, t1.y, t2.x, t2.y, second.m_x,
                                 second.m_y, KMath::kWholeLine) >= 0
               ? 1
               : 0;
}

void KSourceTangentInsectPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceTangentInsectPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        // P is read as it stands, which is on the curve once Create has run. DrawSelect itself
        // does not move it.
        const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        if (GetSrcCount() == 4) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 2), *KRuleAids::SrcPoint(*this, 3));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
