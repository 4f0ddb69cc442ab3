/*
 * Computes the corrected end point of a dart. KDartLegs finds the apex from the legs in sources 0
 * to 3. S4 is mirrored across the line apex-S5 into Q. With eight points, the line apex-Q is met
 * with the seam S6-S7. With seven sources, a ray from the apex past Q is met with the curve in
 * source 6. Eight sources select the straight seam in both Create and DrawSelect.
 */
#include "rules/dart/ksourcepleatecepoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/dart/kdartlegs.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourcePleateCEPoint::classRecord = {"KSourcePleateCEPoint",
                                                         &kRootObjectClass};

namespace {
constexpr char kPleateCEPointRuleName[] = "修正尾点";
}

KSourcePleateCEPoint::KSourcePleateCEPoint() {
    SetSourceName(kPleateCEPointRuleName);
}

KSourcePleateCEPoint::KSourcePleateCEPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2,
                                           KPoint* s3, KPoint* s4, KPoint* s5, KPoint* s6,
                                           KPoint* s7)
    : KSource(dest) {
    SetSourceName(kPleateCEPointRuleName);
    for (KPoint* point : {s0, s1, s2, s3, s4, s5, s6, s7}) {
        AddSrc(point);
    }
    Create();
}

KSourcePleateCEPoint::KSourcePleateCEPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2,
                                           KPoint* s3, KPoint* s4, KPoint* s5, KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kPleateCEPointRuleName);
    for (KPoint* point : {s0, s1, s2, s3, s4, s5}) {
        AddSrc(point);
    }
    AddSrc(curve);
    Create();
}

int KSourcePleateCEPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPPPPPP", GetDataCount()) ||
                   KRuleAids::HasShape(*this, "PPPPPPC", GetDataCount())
               ? 1
               : 0;
}

int KSourcePleateCEPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    const KDartLegs legs(*this);
    const KPoint& s0 = *legs.s[0];
    if (!legs.HasApex()) {
        // Parallel legs give S0 directly, before any source beyond the legs is read.
        dest.x = s0.x;
        dest.y = s0.y;
        return 1;
    }
    const KPoint& s4 = *KRuleAids::SrcPoint(*this, 4);
    const KPoint& s5 = *KRuleAids::SrcPoint(*this, 5);
    double qx = 0, qy = 0;
    KDartLegs::Reflect(qx, qy, legs.ix, legs.iy, s5.x, s5.y, s4.x, s4.y);
    if (GetSrcCount() == 8) {
        const KPoint& s6 = *KRuleAids::SrcPoint(*this, 6);
        const KPoint& s7 = *KRuleAids::SrcPoint(*this, 7);
        double x = 0, y = 0;
        // When the lines do not cross, D keeps whatever it held before. The curve form below falls
        // back to S0 instead.
        if (KMath::IntersectPoint(x, y, legs.ix, legs.iy, qx, qy, s6.x, s6.y, s7.x, s7.y) != 0) {
            dest.x = x;
            dest.y = y;
        }
        return 1;
    }
    double farX = 0, farY = 0, x = 0, y = 0;
    // Q is pushed kCurveReach further along apex->Q. For example, apex (0,0) and Q (3,4) give a
    // far point of (6003,8004).
    KDartLegs::Push(farX, farY, legs.ix, legs.iy, qx, qy, kCurveReach);
    if (!KDartLegs::RayCrossing(*KRuleAids::SrcCurve(*this, 6), x, y, legs.ix, legs.iy, farX,
                                farY)) {
        // A missed curve puts D at S0 rather than leaving it unchanged.
        x = s0.x;
        y = s0.y;
    }
    dest.x = x;
    dest.y = y;
    return 1;
}

void KSourcePleateCEPoint::Draw(KDC* dc) const {
    if (IsValidate()) {
        DrawDestPoint(dc);
    }
}

void KSourcePleateCEPoint::DrawSelect(KDC* dc) const {
    // Unlike KSourcePleateCBPoint, the aids are drawn even when the legs are parallel.
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 4), *KRuleAids::DestPoint(*this));
        if (GetSrcCount() == 8) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 6), *KRuleAids::SrcPoint(*this, 7));
        } else {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 6));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
