/*
 * Places a point by fixed along and across offsets from P, in the frame of the direction A -> B.
 * The two values drive the point: CreateData and Draging both return 1 without touching them, so
 * the point is only placed from the values.
 */
#include "rules/perpendicular/ksourceextendvertpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceExtendVertPoint::classRecord = {"KSourceExtendVertPoint",
                                                           &kRootObjectClass};

namespace {
constexpr char kExtendVertPointRuleName[] = "垂直点";
}

KSourceExtendVertPoint::KSourceExtendVertPoint() {
    SetSourceName(kExtendVertPointRuleName);
}

KSourceExtendVertPoint::KSourceExtendVertPoint(KObject* dest) : KSource(dest) {
    SetSourceName(kExtendVertPointRuleName);
}

KSourceExtendVertPoint::KSourceExtendVertPoint(KObject* dest, KPoint* a, KPoint* b, KPoint* p,
                                               KData* along, KData* across)
    : KSource(dest) {
    SetSourceName(kExtendVertPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddData(along);
    AddData(across);
    // Create runs here, not CreateData, so the given values place the destination instead of being
    // read from it.
    Create();
}

int KSourceExtendVertPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPP", 2) ? 1 : 0;
}

int KSourceExtendVertPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 2);
    // Example: P=(0,0), A=(0,0), B=(10,0) and values 3 and 0 give the point (3,0); a nonzero
    // across value moves it off the line A-B.
    KMath::Displacement(dest->x, dest->y, p.x, p.y, a.x, a.y, b.x, b.y,
                        KRuleAids::Value(*this, 0), KRuleAids::Value(*this, 1));
    return 1;
}

void KSourceExtendVertPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceExtendVertPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 2);
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        // The previous pen goes back before Draw, so the point itself is drawn with the caller's
        // pen.
        dc->SelectObject(previous);
    }
    Draw(dc);
}
