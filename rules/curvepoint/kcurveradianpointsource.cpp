/*
 * Finds D on a curve at a straight distance from P, where the circle of that radius about P
 * crosses the curve, and recovers that distance from D after a drag. Create picks the first or
 * last crossing by the sign of the length. CreateData signs the recorded distance by whether D
 * lies forward of P's foot on the curve. The constructor records from D first, then recomputes it.
 */
#include "rules/curvepoint/kcurveradianpointsource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveRadianPointSource::classRecord = {"KCurveRadianPointSource",
                                                            &kRootObjectClass};

namespace {
constexpr char kCurveRadianPointRuleName[] = "定长曲线交点";
}

KCurveRadianPointSource::KCurveRadianPointSource() {
    SetSourceName(kCurveRadianPointRuleName);
}

KCurveRadianPointSource::KCurveRadianPointSource(KPoint* dest, KPoint* p, KPolyline* curve,
                                                 KData* length)
    : KSource(dest) {
    SetSourceName(kCurveRadianPointRuleName);
    AddSrc(p);
    AddSrc(curve);
    AddData(length);
    CreateData();
    Create();
}

int KCurveRadianPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "PC", 1) ? 1 : 0;
}

int KCurveRadianPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
    KPolyline& curve = *KRuleAids::SrcCurve(*this, 1);
    KPoint& dest = *KRuleAids::DestPoint(*this);
    // Trimming changes the source curve itself before the crossings are taken from its vectors.
    curve.Trim();
    const double length = KRuleAids::Value(*this, 0);
    std::vector<double> xs, ys;
    if (KMath::IntersectPoint(xs, ys, p.x, p.y, curve.m_x, curve.m_y, std::fabs(length)) == 0) {
        dest.x = p.x;
        dest.y = p.y;
        return 0;
    }
    // A length of 0 or more takes the first crossing found, and a negative length takes the last.
    dest.x = length >= 0 ? xs.front() : xs.back();
    dest.y = length >= 0 ? ys.front() : ys.back();
    return 1;
}

int KCurveRadianPointSource::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 1);
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    double fx = p.x, fy = p.y;
    // MapPoint moves fx, fy to P's foot on the curve and returns the index of its segment; a
    // negative index ends the recording.
    const int i = curve.MapPoint(&fx, &fy);
    if (i < 0) {
        return 0;
    }
    const int n = static_cast<int>(std::min(curve.m_x.size(), curve.m_y.size()));
    // The segment runs from point i to the next one, wrapping to point 0 after the last.
    const int from = i % n;
    const int to = (i + 1) % n;
    const double ax = curve.m_x[static_cast<size_t>(to)] - curve.m_x[static_cast<size_t>(from)];
    const double ay = curve.m_y[static_cast<size_t>(to)] - curve.m_y[static_cast<size_t>(from)];
    // D is ahead only when each coordinate of D − foot agrees in sign with the segment or is zero.
    // With segment (1, 0), foot (5, 0), D (8, 3) is ahead and records +|P − D|, while D (2, 3)
    // records the negative.
    const bool ahead = (dest.x - fx) * ax >= 0 && (dest.y - fy) * ay >= 0;
    const double distance = KMath::Distance(p.x, p.y, dest.x, dest.y);
    KRuleAids::Record(*this, 0, ahead ? distance : -distance);
    return 1;
}

void KCurveRadianPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveRadianPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 1));
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
