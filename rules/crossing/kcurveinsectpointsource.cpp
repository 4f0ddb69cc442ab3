/*
 * Places D at one chosen crossing, either of a curve with the line through two points or of two
 * curves. Each constructor stores the count n it receives as constant data. Create reads n back
 * with KRuleAids::WholeConstant to pick one crossing from the lists that KMath::IntersectPoint
 * fills. Once IsValidate has passed, Create and DrawSelect tell the two forms apart only by the
 * source count, 3 or 2. Each constructor also sets its own rule name.
 */
#include "rules/crossing/kcurveinsectpointsource.h"

#include <algorithm>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveInsectPointSource::classRecord = {"KCurveInsectPointSource",
                                                            &kRootObjectClass};

namespace {
constexpr char kSegmentName[] = "直线和曲线交点";
constexpr char kTwoCurvesName[] = "曲线和曲线交点";
constexpr KDataTypeEnum kCountType = static_cast<KDataTypeEnum>(1);

// Wraps n as a constant KData of kCountType, so the count is kept with the rule's data.
KData CrossingNumber(int n) {
    KData constant(kCountType);
    constant.InitValue(n, 1);
    return constant;
}
}

KCurveInsectPointSource::KCurveInsectPointSource() {
    SetSourceName(kSegmentName);
}

KCurveInsectPointSource::KCurveInsectPointSource(KPoint* dest, KPolyline* curve, KPoint* a,
                                                 KPoint* b, int n)
    : KSource(dest) {
    SetSourceName(kSegmentName);
    AddSrc(curve);
    AddSrc(a);
    AddSrc(b);
    AddConstData(CrossingNumber(n));
    Create();
}

KCurveInsectPointSource::KCurveInsectPointSource(KPoint* dest, KPolyline* curve1,
                                                 KPolyline* curve2, int n)
    : KSource(dest) {
    SetSourceName(kTwoCurvesName);
    AddSrc(curve1);
    AddSrc(curve2);
    AddConstData(CrossingNumber(n));
    Create();
}

int KCurveInsectPointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "CPP", GetDataCount()) ||
                   KRuleAids::HasShape(*this, "CC", GetDataCount())
               ? 1
               : 0;
}

int KCurveInsectPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    std::vector<double> xs, ys;
    if (GetSrcCount() == 3) {
        const KPoint& a = *KRuleAids::SrcPoint(*this, 1);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 2);
        KMath::IntersectPoint(xs, ys, a.x, a.y, b.x, b.y, curve.m_x, curve.m_y);
    } else {
        const KPolyline& other = *KRuleAids::SrcCurve(*this, 1);
        KMath::IntersectPoint(xs, ys, curve.m_x, curve.m_y, other.m_x, other.m_y);
    }
    const int count = static_cast<int>(xs.size());
    // With no crossing, D keeps its position and Create still returns 1.
    if (count > 0) {
        const int n = KRuleAids::WholeConstant(*this, 0, 1);
        // n counts from 1 and is clamped to the number of crossings found; an n of 0 or below
        // picks the first crossing. Example: with 3 crossings, n = 2 picks index 1, n = 5 picks
        // index 2, and n = 0 picks index 0.
        const size_t pick = static_cast<size_t>(n > 0 ? std::min(n, count) - 1 : 0);
        KPoint& dest = *KRuleAids::DestPoint(*this);
        dest.x = xs[pick];
        dest.y = ys[pick];
    }
    return 1;
}

void KCurveInsectPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveInsectPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        if (GetSrcCount() == 3) {
            const KPoint& b = *KRuleAids::SrcPoint(*this, 2);
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 1), b);
            // In the line form, the aid runs from A to B and then on from B to D, so the stretch
            // from B to the chosen crossing is drawn as well.
            KRuleAids::Line(dc, b, *KRuleAids::DestPoint(*this));
        } else {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 1));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
