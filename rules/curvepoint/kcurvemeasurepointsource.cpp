/*
 * Places D at a signed length along a curve, counted from where P maps onto it, and recovers that
 * length after a drag. Create turns the length into D and CreateData turns D into the length. The
 * constructor records the length from D's present place before recomputing D.
 */
#include "rules/curvepoint/kcurvemeasurepointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveMeasurePointSource::classRecord = {"KCurveMeasurePointSource",
                                                             &kRootObjectClass};

namespace {
constexpr char kCurveMeasurePointRuleName[] = "曲线测量点";
}

KCurveMeasurePointSource::KCurveMeasurePointSource() {
    SetSourceName(kCurveMeasurePointRuleName);
}

KCurveMeasurePointSource::KCurveMeasurePointSource(KPoint* dest, KPolyline* curve, KPoint* p,
                                                   KData* length)
    : KSource(dest) {
    SetSourceName(kCurveMeasurePointRuleName);
    AddSrc(curve);
    AddSrc(p);
    AddData(length);
    CreateData();
    Create();
}

int KCurveMeasurePointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "CP", 1) ? 1 : 0;
}

int KCurveMeasurePointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    KPoint& dest = *KRuleAids::DestPoint(*this);
    // Example: P mapping to 30 along the curve with a value of 20 puts D at 50; a value of −40
    // gives −10.
    const double start = curve.LengthMapPoint(p.x, p.y);
    return curve.MapLengthPoint(&dest.x, &dest.y, start + KRuleAids::Value(*this, 0), 0) ? 1 : 0;
}

int KCurveMeasurePointSource::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    // The recorded length is the difference of the two length places: D at 45 and P at 30 record
    // 15.
    KRuleAids::Record(*this, 0, curve.LengthMapPoint(dest.x, dest.y) - curve.LengthMapPoint(p.x, p.y));
    return 1;
}

void KCurveMeasurePointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveMeasurePointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        // The previous pen is restored once the curve and P are drawn.
        const KPen previous = dc->SelectObject(KPen{KPen::kDot, 1, KRgb(255, 0, 0)});
        KRuleAids::SrcCurve(*this, 0)->Draw(dc);
        KRuleAids::SrcPoint(*this, 1)->Draw(dc);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
