/*
 * Finds where curve1's tangent at P meets either the line C-E (four sources) or curve2 (three
 * sources). The source count alone picks the form, both in Create and in DrawSelect. Create snaps
 * P onto curve1 through a non-const reference, so the parent point itself moves. The point is
 * written only after a crossing is found, so each failure returns 0 and leaves it where it was.
 */
#include "rules/crossing/kcurvetangentinsectpointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveTangentInsectPointSource::classRecord = {
    "KCurveTangentInsectPointSource", &kRootObjectClass};

namespace {
constexpr char kCurveTangentInsectPointRuleName[] = "曲线切线交点";
}

KCurveTangentInsectPointSource::KCurveTangentInsectPointSource() {
    SetSourceName(kCurveTangentInsectPointRuleName);
}

KCurveTangentInsectPointSource::KCurveTangentInsectPointSource(KPoint* dest, KPolyline* curve1,
                                                               KPoint* p, KPolyline* curve2)
    : KSource(dest) {
    SetSourceName(kCurveTangentInsectPointRuleName);
    AddSrc(curve1);
    AddSrc(p);
    AddSrc(curve2);
    Create();
}

int KCurveTangentInsectPointSource::IsValidate() const {
    // Both forms are accepted, although the constructor builds only the curve2 form.
    return KRuleAids::HasShape(*this, "CPC", GetDataCount()) ||
                   KRuleAids::HasShape(*this, "CPPP", GetDataCount())
               ? 1
               : 0;
}

int KCurveTangentInsectPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve1 = *KRuleAids::SrcCurve(*this, 0);
    KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    // MapPoint moves P onto curve1 and gives the segment index. A negative index stops the method
    // before anything else changes.
    const int index = curve1.MapPoint(&p.x, &p.y);
    if (index < 0) {
        return 0;
    }
    double t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    // The tangent comes back as two points, t1 and t2, that span the line.
    curve1.GetTangent(index, &t1x, &t1y, &t2x, &t2y);
    double x = 0, y = 0;
    // Validation has passed, so a count of 4 can only be the curve, P, C, E form.
    if (GetSrcCount() == 4) {
        const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 3);
        // A result of 0, as for parallel lines, counts as no crossing.
        if (KMath::IntersectPoint(x, y, t1x, t1y, t2x, t2y, c.x, c.y, e.x, e.y) == 0) {
            return 0;
        }
    } else {
        const KPolyline& curve2 = *KRuleAids::SrcCurve(*this, 2);
        // Against a curve, a negative result means no crossing.
        if (KMath::IntersectPoint(x, y, t1x, t1y, t2x, t2y, curve2.m_x, curve2.m_y, KMath::kWholeLine) <
            0) {
            return 0;
        }
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    dest.x = x;
    dest.y = y;
    return 1;
}

void KCurveTangentInsectPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveTangentInsectPointSource::DrawSelect(KDC* dc) const {
    // Every aid reads sources by index, so they are drawn only when one of the two shapes fits.
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        if (GetSrcCount() == 4) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 2), *KRuleAids::SrcPoint(*this, 3));
        } else {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 2));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
