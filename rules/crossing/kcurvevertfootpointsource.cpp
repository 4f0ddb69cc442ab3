/*
 * Places the point at P's projection onto a curve. Create copies P into the point and lets the
 * curve's MapPoint move that copy. P itself stays where it is, unlike in the tangent crossing
 * rule. DrawSelect shows the curve and the line from P to the result.
 */
#include "rules/crossing/kcurvevertfootpointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveVertFootPointSource::classRecord = {"KCurveVertFootPointSource",
                                                              &kRootObjectClass};

namespace {
constexpr char kCurveVertFootPointRuleName[] = "点到曲线的垂足";
}

KCurveVertFootPointSource::KCurveVertFootPointSource() {
    SetSourceName(kCurveVertFootPointRuleName);
}

KCurveVertFootPointSource::KCurveVertFootPointSource(KPoint* dest, KPolyline* curve, KPoint* p)
    : KSource(dest) {
    SetSourceName(kCurveVertFootPointRuleName);
    AddSrc(curve);
    AddSrc(p);
    Create();
}

int KCurveVertFootPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "CP", GetDataCount()) ? 1 : 0;
}

int KCurveVertFootPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    KPoint& dest = *KRuleAids::DestPoint(*this);
    // dest is set to P first so that MapPoint moves dest rather than P.
    dest.x = p.x;
    dest.y = p.y;
    // MapPoint's return value is not used, so Create reports 1 whenever the shape fits.
    KRuleAids::SrcCurve(*this, 0)->MapPoint(&dest.x, &dest.y);
    return 1;
}

void KCurveVertFootPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveVertFootPointSource::DrawSelect(KDC* dc) const {
    // The aids read sources by index, so they are drawn only when the shape fits.
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 1), *KRuleAids::DestPoint(*this));
        dc->SelectObject(previous);
    }
    Draw(dc);
}
