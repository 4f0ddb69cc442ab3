/*
 * Places a point on the perpendicular bisector of A-B at a signed length from the midpoint, and
 * reads that length back as the destination's signed distance from A-B. The constructor only
 * records the length from the placed destination; the point moves onto the bisector on the next
 * Create.
 */
#include "rules/perpendicular/ksourcemidvertpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceMidVertPoint::classRecord = {"KSourceMidVertPoint",
                                                        &kRootObjectClass};

namespace {
constexpr char kMidVertPointRuleName[] = "中垂点";
}

KSourceMidVertPoint::KSourceMidVertPoint() {
    SetSourceName(kMidVertPointRuleName);
}

KSourceMidVertPoint::KSourceMidVertPoint(KPoint* dest, KPoint* a, KPoint* b, KData* length)
    : KSource(dest) {
    SetSourceName(kMidVertPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddData(length);
    CreateData();
}

int KSourceMidVertPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PP", 1) ? 1 : 0;
}

int KSourceMidVertPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const double mx = (a.x + b.x) / 2;
    const double my = (a.y + b.y) / 2;
    // The frame runs from the midpoint M towards B, so a zero along offset keeps the point on the
    // bisector and the value becomes the across offset. Example: A=(0,0), B=(4,0) and value 2 put
    // the point 2 from M=(2,0), on one side of A-B, at (2,2) or (2,-2).
    KMath::Displacement(dest->x, dest->y, mx, my, mx, my, b.x, b.y, 0,
                        KRuleAids::Value(*this, 0));
    return 1;
}

int KSourceMidVertPoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    // On the bisector, the distance from A-B equals the offset from the midpoint, so this matches
    // what Create used. A point dragged off the bisector records only its distance from the line.
    KRuleAids::Record(*this, 0, KMath::Distance(dest.x, dest.y, a.x, a.y, b.x, b.y));
    return 1;
}

void KSourceMidVertPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceMidVertPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
        KRuleAids::Line(dc, a, b);
        KRuleAids::Arrow(dc, (a.x + b.x) / 2, (a.y + b.y) / 2, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
