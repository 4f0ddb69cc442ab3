/*
 * Places D where the circle about A with radius value 0 meets the circle about B with radius value
 * 1. The constructor stores KMath::Direct of A, B and D as a constant value, then calls
 * CreateData. That sets both radii from D's distances, so a new rule keeps D. Create finds a
 * crossing and mirrors it across A-B when its side differs from the stored one. It writes D only
 * when a crossing exists.
 */
#include "rules/rotate/ksourcecyclometerpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"
#include "rules/library/krulechoice.h"

const KRuntimeClass KSourceCyclometerPoint::classRecord = {"KSourceCyclometerPoint",
                                                           &kRootObjectClass};

namespace {
constexpr char kCyclometerPointRuleName[] = "弧交点";
}

KSourceCyclometerPoint::KSourceCyclometerPoint() {
    SetSourceName(kCyclometerPointRuleName);
}

KSourceCyclometerPoint::KSourceCyclometerPoint(KPoint* dest, KPoint* a, KPoint* b,
                                               KData* radiusA, KData* radiusB)
    : KSource(dest) {
    SetSourceName(kCyclometerPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddData(radiusA);
    AddData(radiusB);
    // With any of the three pointers null, the side constant is added without its value being set.
    KData side(kDataGeneric);
    if (dest && a && b) {
        side.SetValue(KMath::Direct(a->x, a->y, b->x, b->y, dest->x, dest->y));
    }
    AddConstData(side);
    CreateData();
}

int KSourceCyclometerPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PP", 2) ? 1 : 0;
}

int KSourceCyclometerPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    double x = 0;
    double y = 0;
    if (!KMath::IntersectPoint(x, y, a.x, a.y, b.x, b.y, KRuleAids::Value(*this, 0),
                               KRuleAids::Value(*this, 1))) {
        return 0;
    }
    // Without the stored side (a damaged file) the crossing is kept as found.
    if (const KData* side = GetAtConstData(0)) {
        // The crossing's side from Direct is compared with the stored side taken through
        // KRuleChoice::Whole.
        if (KMath::Direct(a.x, a.y, b.x, b.y, x, y) != KRuleChoice::Whole(side->GetValue())) {
            // Copies are taken because x and y are the outputs of GetSymmetryPoint as well as the
            // point to mirror.
            const double fx = x;
            const double fy = y;
            KMath::GetSymmetryPoint(x, y, a.x, a.y, b.x, b.y, fx, fy);
        }
    }
    // D is written only after the crossing is found and put on the right side.
    KPoint* dest = KRuleAids::DestPoint(*this);
    dest->x = x;
    dest->y = y;
    return 1;
}

int KSourceCyclometerPoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    // Example: A (0,0), B (6,0) and D (3,4) record radii 5 and 5.
    KRuleAids::Record(*this, 0, KMath::Distance(dest.x, dest.y, a.x, a.y));
    KRuleAids::Record(*this, 1, KMath::Distance(dest.x, dest.y, b.x, b.y));
    return 1;
}

void KSourceCyclometerPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceCyclometerPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        for (int i = 0; i < 2; ++i) {
            const KPoint& end = *KRuleAids::SrcPoint(*this, i);
            KRuleAids::Arrow(dc, end.x, end.y, dest.x, dest.y);
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
