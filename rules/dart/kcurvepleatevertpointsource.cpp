/*
 * Places D where the line from E through an offset point P meets a polyline curve, P being C
 * shifted by the rule's single distance value relative to the direction A->B. Create and
 * DrawSelect read the sources back by fixed index: curve 0, then A, B, C and E as 1 to 4. The
 * constructor's AddSrc order is therefore part of the rule's contract. OffsetPoint is static and
 * is also used by KSourcePleateVertPoint, which meets the same line with a straight line instead
 * of a curve.
 */
#include "rules/dart/kcurvepleatevertpointsource.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurvePleateVertPointSource::classRecord = {"KCurvePleateVertPointSource",
                                                                &kRootObjectClass};

namespace {
// Same text as KSourcePleateVertPoint's name; the two rules differ by class record and by source
// ID, 84 against 85.
constexpr char kCurvePleateVertPointRuleName[] = "垂直延长交点";
}

KCurvePleateVertPointSource::KCurvePleateVertPointSource() {
    SetSourceName(kCurvePleateVertPointRuleName);
}

KCurvePleateVertPointSource::KCurvePleateVertPointSource(KPoint* dest, KPolyline* curve,
                                                         KPoint* a, KPoint* b, KPoint* c,
                                                         KPoint* e, KData* distance)
    : KSource(dest) {
    SetSourceName(kCurvePleateVertPointRuleName);
    AddSrc(curve);
    for (KPoint* point : {a, b, c, e}) {
        AddSrc(point);
    }
    AddData(distance);
    // Computes D at once. A 0 result is dropped here, so a construction whose line misses the
    // curve leaves D where it was.
    Create();
}

int KCurvePleateVertPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "CPPPP", GetDataCount()) ? 1 : 0;
}

void KCurvePleateVertPointSource::OffsetPoint(double& px, double& py, const KPoint& a,
                                              const KPoint& b, const KPoint& c, double d) {
    KMath::GetVertPoint(px, py, a.x, a.y, b.x, b.y, c.x, c.y, d);
}

int KCurvePleateVertPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    // Only the shorter of the two coordinate arrays counts. Fewer than two usable vertices give no
    // segment to meet, so D is left as it was.
    if (std::min(curve.m_x.size(), curve.m_y.size()) < 2) {
        return 0;
    }
    const KPoint& e = *KRuleAids::SrcPoint(*this, 4);
    double px = 0, py = 0;
    OffsetPoint(px, py, *KRuleAids::SrcPoint(*this, 1), *KRuleAids::SrcPoint(*this, 2),
                *KRuleAids::SrcPoint(*this, 3), KRuleAids::Value(*this, 0));
    double x = 0, y = 0;
    // Only a negative result is treated as a miss and leaves D unchanged; any other value, 0
    // included, accepts (x, y).
    if (KMath::IntersectPoint(x, y, e.x, e.y, px, py, curve.m_x, curve.m_y, 0) < 0) {
        return 0;
    }
    // D is written only after every check has passed, so a failed Create never moves it.
    KPoint& dest = *KRuleAids::DestPoint(*this);
    dest.x = x;
    dest.y = y;
    return 1;
}

void KCurvePleateVertPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurvePleateVertPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        // The previous pen is restored before Draw, so the destination point is drawn with the
        // caller's pen and not the aid pen.
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& c = *KRuleAids::SrcPoint(*this, 3);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 4);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        double px = 0, py = 0;
        // P is recomputed here rather than stored, so the arrow C->P always follows the current
        // sources and distance.
        OffsetPoint(px, py, *KRuleAids::SrcPoint(*this, 1), *KRuleAids::SrcPoint(*this, 2), c,
                    KRuleAids::Value(*this, 0));
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        KRuleAids::Arrow(dc, c.x, c.y, px, py);
        KRuleAids::Arrow(dc, e.x, e.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
