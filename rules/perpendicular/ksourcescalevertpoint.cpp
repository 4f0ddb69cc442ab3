/*
 * Keeps a point in the frame of A-B by two ratios of the length |A - B|: its position along the
 * line from A, and its distance across it. CreateData reads the ratios from the destination, and
 * Create multiplies them by the current |A - B| to put the point back, so the point stretches and
 * turns with A and B. The full constructor only records the ratios.
 */
#include "rules/perpendicular/ksourcescalevertpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceScaleVertPoint::classRecord = {"KSourceScaleVertPoint",
                                                          &kRootObjectClass};

namespace {
constexpr char kScaleVertPointRuleName[] = "曲线自由点";
}

KSourceScaleVertPoint::KSourceScaleVertPoint() {
    SetSourceName(kScaleVertPointRuleName);
}

KSourceScaleVertPoint::KSourceScaleVertPoint(KObject* dest) : KSource(dest) {
    SetSourceName(kScaleVertPointRuleName);
}

KSourceScaleVertPoint::KSourceScaleVertPoint(KObject* dest, KPoint* a, KPoint* b, KData* along,
                                             KData* across)
    : KSource(dest) {
    SetSourceName(kScaleVertPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddData(along);
    AddData(across);
    CreateData();
}

int KSourceScaleVertPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PP", 2) ? 1 : 0;
}

int KSourceScaleVertPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const double d = KMath::Distance(a.x, a.y, b.x, b.y);
    // Example: A=(0,0), B=(10,0) and ratios 0.3 and 0.4 give offsets of 3 along and 4 across,
    // which puts the point 3 along from A and 4 off the line.
    KMath::Displacement(dest->x, dest->y, a.x, a.y, b.x, b.y, KRuleAids::Value(*this, 0) * d,
                        KRuleAids::Value(*this, 1) * d);
    return 1;
}

int KSourceScaleVertPoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const double d = KMath::Distance(a.x, a.y, b.x, b.y);
    if (d == 0) {
        return 0;  // no frame to measure in
    }
    double fx = 0, fy = 0;
    KMath::MapPoint(fx, fy, dest.x, dest.y, a.x, a.y, b.x, b.y);
    // The along ratio is the foot's position on A-B, and the across ratio is the distance from the
    // line divided by d. For example, with the frame above, the destination (3,4) records 0.3 and
    // a magnitude of 0.4.
    KRuleAids::Record(*this, 0, KMath::Scale(fx, fy, a.x, a.y, b.x, b.y));
    KRuleAids::Record(*this, 1, KMath::Distance(dest.x, dest.y, a.x, a.y, b.x, b.y) / d);
    return 1;
}

void KSourceScaleVertPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceScaleVertPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
        double fx = 0, fy = 0;
        KMath::MapPoint(fx, fy, dest.x, dest.y, a.x, a.y, b.x, b.y);
        KRuleAids::Line(dc, a, b);
        // The arrow runs from the foot to the point, which draws the across offset.
        KRuleAids::Arrow(dc, fx, fy, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
