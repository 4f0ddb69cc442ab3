/*
 * Computes the corrected B point of a dart from the legs S0-S1 and S2-S3 and a point S4. KDartLegs
 * supplies the apex, and S2 is mirrored across the line S4-apex into Q. With seven points, the
 * line S4-Q is met with the seam S5-S6. With the curve form, a ray from the apex through Q is met
 * with the curve held as source 5. Create and DrawSelect both pick the form from the source count,
 * 7 or 6.
 */
#include "rules/dart/ksourcepleatecbpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/dart/kdartlegs.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourcePleateCBPoint::classRecord = {"KSourcePleateCBPoint",
                                                         &kRootObjectClass};

namespace {
constexpr char kPleateCBPointRuleName[] = "修正B点";
}

KSourcePleateCBPoint::KSourcePleateCBPoint() {
    SetSourceName(kPleateCBPointRuleName);
}

KSourcePleateCBPoint::KSourcePleateCBPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2,
                                           KPoint* s3, KPoint* s4, KPoint* s5, KPoint* s6)
    : KSource(dest) {
    SetSourceName(kPleateCBPointRuleName);
    for (KPoint* point : {s0, s1, s2, s3, s4, s5, s6}) {
        AddSrc(point);
    }
    Create();
}

KSourcePleateCBPoint::KSourcePleateCBPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2,
                                           KPoint* s3, KPoint* s4, KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kPleateCBPointRuleName);
    for (KPoint* point : {s0, s1, s2, s3, s4}) {
        AddSrc(point);
    }
    AddSrc(curve);
    Create();
}

int KSourcePleateCBPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPPPPP", GetDataCount()) ||
                   KRuleAids::HasShape(*this, "PPPPPC", GetDataCount())
               ? 1
               : 0;
}

int KSourcePleateCBPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    const KDartLegs legs(*this);
    const KPoint& s0 = *legs.s[0];
    const KPoint& s2 = *legs.s[2];
    // D is set to S0 first, so every early return below leaves S0 as the result.
    dest.x = s0.x;
    dest.y = s0.y;
    if (!legs.HasApex()) {
        return 1;
    }
    const KPoint& s4 = *KRuleAids::SrcPoint(*this, 4);
    double qx = 0, qy = 0;
    // The mirror line here runs through S4 and the apex; KSourcePleateCEPoint mirrors across
    // apex-S5 instead.
    KDartLegs::Reflect(qx, qy, s4.x, s4.y, legs.ix, legs.iy, s2.x, s2.y);
    if (GetSrcCount() == 7) {
        const KPoint& s5 = *KRuleAids::SrcPoint(*this, 5);
        const KPoint& s6 = *KRuleAids::SrcPoint(*this, 6);
        double nx = 0, ny = 0;
        if (KMath::IntersectPoint(nx, ny, s4.x, s4.y, qx, qy, s5.x, s5.y, s6.x, s6.y) == 0) {
            return 1;
        }
        // r is the length S4-S2. A seam crossing closer than r to S0 is taken as it is.
        const double r = KMath::Distance(s4.x, s4.y, s2.x, s2.y);
        if (KMath::Distance(nx, ny, s0.x, s0.y) < r) {
            dest.x = nx;
            dest.y = ny;
            return 1;
        }
        // Otherwise the point r beyond S0 along S2->S0 is handed to MapPoint with the seam S5-S6.
        // For example, S2=(0,0), S0=(10,0) and r=4 give K=(14,0).
        double kx = 0, ky = 0;
        KMath::GetExtendPoint(kx, ky, s2.x, s2.y, s0.x, s0.y, s0.x, s0.y, r);
        KMath::MapPoint(dest.x, dest.y, kx, ky, s5.x, s5.y, s6.x, s6.y);
        return 1;
    }
    double farX = 0, farY = 0, x = 0, y = 0;
    // Q is pushed kCurveReach further from the apex so that the ray apex->far can reach the curve.
    // A miss leaves D at S0.
    KDartLegs::Push(farX, farY, legs.ix, legs.iy, qx, qy, kCurveReach);
    if (KDartLegs::RayCrossing(*KRuleAids::SrcCurve(*this, 5), x, y, legs.ix, legs.iy, farX,
                               farY)) {
        dest.x = x;
        dest.y = y;
    }
    return 1;
}

void KSourcePleateCBPoint::Draw(KDC* dc) const {
    if (IsValidate()) {
        DrawDestPoint(dc);
    }
}

void KSourcePleateCBPoint::DrawSelect(KDC* dc) const {
    // The aids are shown only when the legs cross. Otherwise D is just S0 and there is no
    // construction to draw.
    if (IsValidate() && KDartLegs(*this).HasApex()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 4), *KRuleAids::DestPoint(*this));
        if (GetSrcCount() == 7) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 5), *KRuleAids::SrcPoint(*this, 6));
        } else {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 5));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
