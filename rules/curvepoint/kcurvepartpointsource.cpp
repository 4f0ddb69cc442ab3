/*
 * Puts D at a ratio along a reference curve and optionally shifts it further along by an offset.
 * The reference is either the source curve or its stretch between A and B. Reference builds that
 * curve for both Create and DrawSelect, choosing the form from the source shapes and the count of
 * values. Each constructor computes D at once, and CreateData records nothing.
 */
#include "rules/curvepoint/kcurvepartpointsource.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurvePartPointSource::classRecord = {"KCurvePartPointSource",
                                                          &kRootObjectClass};

namespace {
constexpr char kCurvePartPointRuleName[] = "曲线等份点";
}

KCurvePartPointSource::KCurvePartPointSource() {
    SetSourceName(kCurvePartPointRuleName);
}

KCurvePartPointSource::KCurvePartPointSource(KPoint* dest, KPolyline* curve, KData* ratio)
    : KSource(dest) {
    SetSourceName(kCurvePartPointRuleName);
    AddSrc(curve);
    AddData(ratio);
    Create();
}

KCurvePartPointSource::KCurvePartPointSource(KPoint* dest, KPolyline* curve, KData* ratio,
                                             KData* offset)
    : KSource(dest) {
    SetSourceName(kCurvePartPointRuleName);
    AddSrc(curve);
    AddData(ratio);
    AddData(offset);
    Create();
}

KCurvePartPointSource::KCurvePartPointSource(KPoint* dest, KPoint* a, KPoint* b,
                                             KPolyline* curve, KData* ratio)
    : KSource(dest) {
    SetSourceName(kCurvePartPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(curve);
    AddData(ratio);
    Create();
}

KCurvePartPointSource::KCurvePartPointSource(KPoint* dest, KPoint* a, KPoint* b,
                                             KPolyline* curve, KData* ratio, KData* offset)
    : KSource(dest) {
    SetSourceName(kCurvePartPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(curve);
    AddData(ratio);
    AddData(offset);
    Create();
}

bool KCurvePartPointSource::Reference(KPolyline& reference) const {
    const int values = GetDataCount();
    // One value is a ratio alone, and two add an offset; any other count matches no form.
    if (values != 1 && values != 2) {
        return false;
    }
    if (KRuleAids::HasShape(*this, "C", values)) {
        reference = *KRuleAids::SrcCurve(*this, 0);
        return true;
    }
    if (KRuleAids::HasShape(*this, "PPC", values)) {
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
        // The stretch of the curve between A and B is written straight into the reference's
        // coordinate vectors.
        KRuleAids::SrcCurve(*this, 2)->InterceptPolyline(a.x, a.y, b.x, b.y, reference.m_x,
                                                         reference.m_y);
        return true;
    }
    return false;
}

int KCurvePartPointSource::Create() {
    KPolyline reference;
    if (!Reference(reference)) {
        return 0;
    }
    double x = 0, y = 0;
    // The ratio sets the first place. If that mapping fails, as on a reference of fewer than two
    // points, D stays where it was.
    if (!reference.MapScalePoint(&x, &y, KRuleAids::Value(*this, 0), 1)) {
        return 0;
    }
    const double offset = KRuleAids::Value(*this, 1);
    // The offset is added to the ratio place's length position on the reference: a place at 100
    // with an offset of 10 is moved to 110. A zero offset skips the remapping.
    if (offset != 0) {
        reference.MapLengthPoint(&x, &y, reference.LengthMapPoint(x, y) + offset, 0);
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    dest.x = x;
    dest.y = y;
    return 1;
}

void KCurvePartPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurvePartPointSource::DrawSelect(KDC* dc) const {
    KPolyline reference;
    if (Reference(reference)) {
        // Unequal coordinate vectors are drawn only up to the shorter size, and a line needs at
        // least two points.
        const int n = static_cast<int>(std::min(reference.m_x.size(), reference.m_y.size()));
        if (n > 1) {
            const KPen previous = KRuleAids::SelectAidPen(dc);
            dc->DrawPolyline(reference.m_x.data(), reference.m_y.data(), n, KDC::kCapArrow,
                             KDC::kCapArrow);
            dc->SelectObject(previous);
        }
    }
    Draw(dc);
}
