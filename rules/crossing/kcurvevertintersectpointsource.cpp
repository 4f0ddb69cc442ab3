/*
 * Turns a direction a quarter turn about P and places the point where the turned line through P
 * meets a target curve. With four sources the direction is A->B, P is source 2 and the target is
 * source 3. With three sources the direction is curve1's tangent at P's projection, P is source 1
 * and the target is source 2. The source count picks the form in Create and in DrawSelect. P is
 * never moved.
 */
#include "rules/crossing/kcurvevertintersectpointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveVertIntersectPointSource::classRecord = {
    "KCurveVertIntersectPointSource", &kRootObjectClass};

namespace {
constexpr char kCurveVertIntersectPointRuleName[] = "垂直曲线交点";
// Degrees, converted by KMath::Radian before use.
constexpr double kQuarterTurn = 90;
}

KCurveVertIntersectPointSource::KCurveVertIntersectPointSource() {
    SetSourceName(kCurveVertIntersectPointRuleName);
}

KCurveVertIntersectPointSource::KCurveVertIntersectPointSource(KPoint* dest, KPoint* a,
                                                               KPoint* b, KPoint* p,
                                                               KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kCurveVertIntersectPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddSrc(curve);
    Create();
}

KCurveVertIntersectPointSource::KCurveVertIntersectPointSource(KPoint* dest, KPolyline* curve1,
                                                               KPoint* p, KPolyline* curve2)
    : KSource(dest) {
    SetSourceName(kCurveVertIntersectPointRuleName);
    AddSrc(curve1);
    AddSrc(p);
    AddSrc(curve2);
    Create();
}

int KCurveVertIntersectPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPC", GetDataCount()) ||
                   KRuleAids::HasShape(*this, "CPC", GetDataCount())
               ? 1
               : 0;
}

int KCurveVertIntersectPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    // After validation, four sources can only be the A, B, P, curve form.
    const bool fromLine = GetSrcCount() == 4;
    const KPoint& p = *KRuleAids::SrcPoint(*this, fromLine ? 2 : 1);
    const KPolyline& target = *KRuleAids::SrcCurve(*this, fromLine ? 3 : 2);
    // The direction to turn: A->B, or curve1's tangent at P's place on it.
    double t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    if (fromLine) {
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
        t1x = a.x, t1y = a.y, t2x = b.x, t2y = b.y;
    } else {
        const KPolyline& curve1 = *KRuleAids::SrcCurve(*this, 0);
        // Works on a copy so that projecting onto curve1 leaves P in place.
        double fx = p.x, fy = p.y;
        const int index = curve1.MapPoint(&fx, &fy);
        // If the projection fails, t1 and t2 stay at 0, so the turned point equals P.
        if (index >= 0) {
            curve1.GetTangent(index, &t1x, &t1y, &t2x, &t2y);
        }
    }
    double qx = 0, qy = 0;
    // Moves the direction to start at P and turns it 90°. For A = (0,0), B = (10,0) and P = (5,5),
    // the point (15,5) turns to a point on x = 5 in either sense, so the line through P is
    // vertical.
    KMath::Rotate(qx, qy, p.x + t2x - t1x, p.y + t2y - t1y, p.x, p.y, KMath::Radian(kQuarterTurn));
    double x = 0, y = 0;
    // A negative result means no crossing. The point stays and 1 is still returned.
    if (KMath::IntersectPoint(x, y, p.x, p.y, qx, qy, target.m_x, target.m_y, KMath::kWholeLine) >= 0) {
        KPoint& dest = *KRuleAids::DestPoint(*this);
        dest.x = x;
        dest.y = y;
    }
    return 1;
}

void KCurveVertIntersectPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveVertIntersectPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        // The same source-count test as in Create chooses which sources to draw.
        const bool fromLine = GetSrcCount() == 4;
        const KPoint& p = *KRuleAids::SrcPoint(*this, fromLine ? 2 : 1);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        if (fromLine) {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 3));
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        } else {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 2));
        }
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
