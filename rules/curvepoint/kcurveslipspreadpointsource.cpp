/*
 * Slides P along a curve by half the distance between M1 and M2, then drops the result back onto
 * the curve along the normal there. Create reads head and tail from the curve rule that built the
 * curve and ranks M1 and M2 between them to choose the slide direction. It then steps along the
 * tangent at P and crosses a long normal line with the curve.
 */
#include "rules/curvepoint/kcurveslipspreadpointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveSlipSpreadPointSource::classRecord = {"KCurveSlipSpreadPointSource",
                                                                &kRootObjectClass};

namespace {
constexpr char kCurveSlipSpreadPointRuleName[] = "曲线滑动展开点";
}

KCurveSlipSpreadPointSource::KCurveSlipSpreadPointSource() {
    SetSourceName(kCurveSlipSpreadPointRuleName);
}

KCurveSlipSpreadPointSource::KCurveSlipSpreadPointSource(KPoint* dest, KPolyline* curve,
                                                         KPoint* p, KPoint* m1, KPoint* m2,
                                                         KPoint* mv)
    : KSource(dest) {
    SetSourceName(kCurveSlipSpreadPointRuleName);
    AddSrc(curve);
    for (KPoint* point : {p, m1, m2, mv}) {
        AddSrc(point);
    }
    Create();
}

int KCurveSlipSpreadPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "CPPPP", GetDataCount()) ? 1 : 0;
}

int KCurveSlipSpreadPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    // Only a curve rule's own points say where the head and the tail are.
    const auto* rule = dynamic_cast<const KCurveSource*>(curve.GetSource());
    // A curve not made by a curve rule, or whose rule holds fewer than two points, gives no head
    // and tail.
    if (!rule || rule->GetSourceID() != KCurveSource::kSourceID || rule->GetPointSize() <= 1) {
        return 0;
    }
    const KPoint* head = rule->GetAtPoint(0);
    const KPoint* tail = rule->GetAtPoint(rule->GetPointSize() - 1);
    if (!head || !tail) {
        return 0;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    const KPoint* m1 = KRuleAids::SrcPoint(*this, 2);
    const KPoint* m2 = KRuleAids::SrcPoint(*this, 3);
    const KPoint* mv = KRuleAids::SrcPoint(*this, 4);
    // s1 and s2 rank M1 and M2 against the line from head to tail; only their order is used.
    const double s1 = KMath::Scale(m1->x, m1->y, head->x, head->y, tail->x, tail->y);
    const double s2 = KMath::Scale(m2->x, m2->y, head->x, head->y, tail->x, tail->y);
    const double half = KMath::Distance(m1->x, m1->y, m2->x, m2->y) / 2;
    // The slide is backwards when Mv is the point with the smaller rank. With M1 (0, 0) and M2
    // (40, 0), half is 20, and Mv = M1 ranking behind M2 steps 20 back along the tangent. An Mv
    // that is neither point slides forwards.
    const bool backwards = (mv == m1 && s2 > s1) || (mv == m2 && s2 < s1);
    KPoint t1, t2;
    if (!KRuleAids::Tangent(curve, p.x, p.y, t1, t2)) {
        return 0;
    }
    double sx = 0, sy = 0;
    // S is P moved half along the tangent line t1→t2, negatively when backwards.
    KMath::GetExtendPoint(sx, sy, t1.x, t1.y, t2.x, t2.y, p.x, p.y, backwards ? -half : half);
    double plusX = 0, plusY = 0, minusX = 0, minusY = 0;
    // The normal runs kNormalReach on each side of S, so the curve is found only within 100 mm of
    // S along it.
    KMath::GetVertPoint(plusX, plusY, t1.x, t1.y, t2.x, t2.y, sx, sy, kNormalReach);
    KMath::GetVertPoint(minusX, minusY, t1.x, t1.y, t2.x, t2.y, sx, sy, -kNormalReach);
    double x = 0, y = 0;
    // A miss leaves D where it was.
    if (!curve.IntersectPoint(&x, &y, minusX, minusY, plusX, plusY, 2)) {
        return 0;
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    dest.x = x;
    dest.y = y;
    return 1;
}

void KCurveSlipSpreadPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveSlipSpreadPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        // The previous pen is restored once the aids are drawn.
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& m1 = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& m2 = *KRuleAids::SrcPoint(*this, 3);
        const KPoint& mv = *KRuleAids::SrcPoint(*this, 4);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        dc->DrawLine(m1.x, m1.y, m2.x, m2.y, KDC::kCapArrow, KDC::kCapArrow);
        KRuleAids::Arrow(dc, mv.x, mv.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
