/*
 * Finds a point on a curve by starting from C and moving in the direction of A-B. The work lives
 * in three static helpers that take any KSource whose sources are A, B, C and the curve, so the
 * other parallel rule can reuse them. IsValidate and Create forward to HasParallelShape and
 * CreateParallel. DrawSelect forwards to DrawParallel, which draws the aids and then calls the
 * rule's own Draw.
 */
#include "rules/crossing/kcurveparallellineinsectpointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveParallelLineInsectPointSource::classRecord = {
    "KCurveParallelLineInsectPointSource", &kRootObjectClass};

namespace {
constexpr char kCurveParallelLineInsectPointRuleName[] = "平行直线和曲线交点";
}

KCurveParallelLineInsectPointSource::KCurveParallelLineInsectPointSource() {
    SetSourceName(kCurveParallelLineInsectPointRuleName);
}

KCurveParallelLineInsectPointSource::KCurveParallelLineInsectPointSource(KPoint* dest, KPoint* a,
                                                                         KPoint* b, KPoint* c,
                                                                         KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kCurveParallelLineInsectPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(curve);
    // The point is computed only after all four sources are added. Any earlier call would fail the
    // shape check and return 0.
    Create();
}

bool KCurveParallelLineInsectPointSource::HasParallelShape(const KSource& rule) {
    // Expects three points and then a curve, in the order the constructors add them. The rule's
    // own data count is passed, so the shape check decides the result.
    return KRuleAids::HasShape(rule, "PPPC", rule.GetDataCount());
}

int KCurveParallelLineInsectPointSource::CreateParallel(KSource& rule) {
    // Returns before any dereference, because the SrcPoint and SrcCurve results below are used
    // without a null check.
    if (!HasParallelShape(rule)) {
        return 0;
    }
    const KPoint& a = *KRuleAids::SrcPoint(rule, 0);
    const KPoint& b = *KRuleAids::SrcPoint(rule, 1);
    const KPoint& c = *KRuleAids::SrcPoint(rule, 2);
    const KPolyline& curve = *KRuleAids::SrcCurve(rule, 3);
    KPoint& dest = *KRuleAids::DestPoint(rule);
    // Writes C first, so the point lies on C when nothing is found.
    return KMath::GetParallelPoint(&dest.x, &dest.y, a.x, a.y, b.x, b.y, curve.m_x, curve.m_y,
                                   c.x, c.y, KMath::kWholeLine)
               ? 1
               : 0;
}

void KCurveParallelLineInsectPointSource::DrawParallel(const KSource& rule, KDC* dc) {
    // The aids need all four sources. rule.Draw runs whatever the shape, so the point still shows
    // for a rule that doesn't fit.
    if (HasParallelShape(rule)) {
        // Saves the previous pen so it can be restored once the aids are drawn.
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& c = *KRuleAids::SrcPoint(rule, 2);
        const KPoint& dest = *KRuleAids::DestPoint(rule);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(rule, 3));
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(rule, 0), *KRuleAids::SrcPoint(rule, 1));
        KRuleAids::Arrow(dc, c.x, c.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    rule.Draw(dc);
}

void KCurveParallelLineInsectPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveParallelLineInsectPointSource::DrawSelect(KDC* dc) const {
    DrawParallel(*this, dc);
}
