/*
 * Places D at a stored signed length from P, across a reference direction. KReferenceLine::Find
 * supplies that direction as two points T1 and T2, and also supplies P. Create goes from value 0
 * to D through KMath::GetVertPoint. CreateData goes back from D to value 0. The constructors call
 * only CreateData, so a new rule keeps D where it was placed and records the length it has there.
 * The form is told apart by source count: 3 for the line, 2 for the curve alone, 4 for A, curve,
 * B.
 */
#include "rules/perpendicular/ksourcevertpoint.h"

#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"
#include "rules/perpendicular/kreferenceline.h"

const KRuntimeClass KSourceVertPoint::classRecord = {"KSourceVertPoint", &kRootObjectClass};

namespace {
constexpr char kVertPointRuleName[] = "垂直点";
}

KSourceVertPoint::KSourceVertPoint() {
    SetSourceName(kVertPointRuleName);
}

KSourceVertPoint::KSourceVertPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KData* length)
    : KSource(dest) {
    SetSourceName(kVertPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddData(length);
    CreateData();
}

KSourceVertPoint::KSourceVertPoint(KPoint* dest, KPolyline* curve, KPoint* p, KData* length)
    : KSource(dest) {
    SetSourceName(kVertPointRuleName);
    AddSrc(curve);
    AddSrc(p);
    AddData(length);
    CreateData();
}

KSourceVertPoint::KSourceVertPoint(KPoint* dest, KPoint* a, KPolyline* curve, KPoint* b,
                                   KPoint* p, KData* length)
    : KSource(dest) {
    SetSourceName(kVertPointRuleName);
    AddSrc(a);
    AddSrc(curve);
    AddSrc(b);
    AddSrc(p);
    AddData(length);
    CreateData();
}

int KSourceVertPoint::IsValidate() const {
    // The three accepted patterns are PPP (A, B, P), CP (curve, P) and PCPP (A, curve, B, P), each
    // with one value.
    return KRuleAids::HasShape(*this, "PPP", 1) || KRuleAids::HasShape(*this, "CP", 1) ||
                   KRuleAids::HasShape(*this, "PCPP", 1)
               ? 1
               : 0;
}

int KSourceVertPoint::Create() {
    KPoint t1, t2;
    KPoint* p = nullptr;
    // p stays null unless Find succeeds, so the validity check and Find must both pass before p is
    // read; on failure D is untouched.
    if (!IsValidate() || !KReferenceLine::Find(*this, t1, t2, p)) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    KMath::GetVertPoint(dest->x, dest->y, t1.x, t1.y, t2.x, t2.y, p->x, p->y,
                        KRuleAids::Value(*this, 0));
    return 1;
}

int KSourceVertPoint::CreateData() {
    KPoint t1, t2;
    KPoint* p = nullptr;
    if (!IsValidate() || !KReferenceLine::Find(*this, t1, t2, p)) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    // The distance from the line through P: D carried by T1 - P onto T1-T2.
    const double length =
        KMath::Distance(dest.x + t1.x - p->x, dest.y + t1.y - p->y, t1.x, t1.y, t2.x, t2.y);
    // A later Create with this value puts D back at the same place.
    KRuleAids::Record(*this, 0, length);
    return 1;
}

void KSourceVertPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceVertPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint* p = KRuleAids::SrcPoint(*this, GetSrcCount() - 1);
        if (GetSrcCount() == 3) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        } else {
            // The curve is source 0 in the two-source form and source 1 in the four-source form.
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, GetSrcCount() == 2 ? 0 : 1));
        }
        KRuleAids::Arrow(dc, p->x, p->y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
