/*
 * Finds the point of a dart's centre line that the seam beyond the second leg reaches once folded.
 * KDartLegs reads the legs S0-S1 and S2-S3 and their apex. The centre line is the bisector through
 * the apex, or the midline M1-M2 when the legs are parallel. With six sources, the seam S4-S5 is
 * mirrored across S2-S3 and met with the centre line. With five sources, the centre line is
 * mirrored instead, met with the curve in source 4, and the hit is mirrored back.
 */
#include "rules/dart/ksourcepleatepoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/dart/kdartlegs.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourcePleatePoint::classRecord = {"KSourcePleatePoint", &kRootObjectClass};

namespace {
constexpr char kPleatePointRuleName[] = "省点";
// Legs shorter apart than this get no angle drawn.
constexpr double kShortestAngleGap = 10;
}

KSourcePleatePoint::KSourcePleatePoint() {
    SetSourceName(kPleatePointRuleName);
}

KSourcePleatePoint::KSourcePleatePoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2,
                                       KPoint* s3, KPoint* s4, KPoint* s5)
    : KSource(dest) {
    SetSourceName(kPleatePointRuleName);
    for (KPoint* point : {s0, s1, s2, s3, s4, s5}) {
        AddSrc(point);
    }
    Create();
}

KSourcePleatePoint::KSourcePleatePoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2,
                                       KPoint* s3, KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kPleatePointRuleName);
    for (KPoint* point : {s0, s1, s2, s3}) {
        AddSrc(point);
    }
    AddSrc(curve);
    Create();
}

int KSourcePleatePoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPPPP", GetDataCount()) ||
                   KRuleAids::HasShape(*this, "PPPPC", GetDataCount())
               ? 1
               : 0;
}

int KSourcePleatePoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    const KDartLegs legs(*this);
    const KPoint& s0 = *legs.s[0];
    const KPoint& s1 = *legs.s[1];
    const KPoint& s2 = *legs.s[2];
    const KPoint& s3 = *legs.s[3];
    // The bisector runs from the apex I through M, the middle of S0 and the
    // point of the second leg as far from I as S0.
    double mx = 0, my = 0;
    if (legs.HasApex()) {
        double px = 0, py = 0;
        KMath::Displacement(px, py, legs.ix, legs.iy, s2.x, s2.y,
                            KMath::Distance(legs.ix, legs.iy, s0.x, s0.y), 0);
        mx = (px + s0.x) / 2;
        my = (py + s0.y) / 2;
    }
    // These are the midpoints of S0-S2 and S1-S3; they serve as the centre line only when the legs
    // are parallel.
    const double m1x = (s2.x + s0.x) / 2, m1y = (s2.y + s0.y) / 2;
    const double m2x = (s3.x + s1.x) / 2, m2y = (s3.y + s1.y) / 2;

    if (GetSrcCount() == 6) {
        const KPoint& s4 = *KRuleAids::SrcPoint(*this, 4);
        const KPoint& s5 = *KRuleAids::SrcPoint(*this, 5);
        double ax = 0, ay = 0, bx = 0, by = 0;
        // The seam S4-S5 is mirrored across the second leg into A-B so that it can be met with the
        // unmirrored centre line.
        KDartLegs::Reflect(ax, ay, s2.x, s2.y, s3.x, s3.y, s4.x, s4.y);
        KDartLegs::Reflect(bx, by, s2.x, s2.y, s3.x, s3.y, s5.x, s5.y);
        double x = 0, y = 0;
        const int crossed =
            legs.HasApex()
                ? KMath::IntersectPoint(x, y, ax, ay, bx, by, legs.ix, legs.iy, mx, my)
                : KMath::IntersectPoint(x, y, ax, ay, bx, by, m1x, m1y, m2x, m2y);
        // An unmet line leaves D unchanged and still returns 1.
        if (crossed != 0) {
            dest.x = x;
            dest.y = y;
        }
        return 1;
    }

    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 4);
    double x = 0, y = 0;
    if (legs.HasApex()) {
        const double r = KMath::Distance(legs.ix, legs.iy, s0.x, s0.y);
        double far1x = 0, far1y = 0, far2x = 0, far2y = 0;
        // M is pushed kBisectorPush radii beyond itself, so with |I S0|=5 the far point lies 25
        // past M.
        KDartLegs::Push(far1x, far1y, legs.ix, legs.iy, mx, my, kBisectorPush * r);
        // The far bisector point is mirrored across I-S2 rather than the curve. The ray then meets
        // the curve where it lies, and the hit is mirrored back by the same line.
        KDartLegs::Reflect(far2x, far2y, legs.ix, legs.iy, s2.x, s2.y, far1x, far1y);
        // Not met: the crossing stays on the ray's start, the apex.
        KDartLegs::RayCrossing(curve, x, y, legs.ix, legs.iy, far2x, far2y);
        KDartLegs::Reflect(dest.x, dest.y, legs.ix, legs.iy, s2.x, s2.y, x, y);
        return 1;
    }
    double e1x = 0, e1y = 0, e2x = 0, e2y = 0;
    // The midline M2->M1 is stretched kMidlineStretch past M1 into E1. Then E1->M2 is stretched
    // the same distance past M2 into E2, giving a segment that reaches well beyond both midpoints.
    KDartLegs::Push(e1x, e1y, m2x, m2y, m1x, m1y, kMidlineStretch);
    KDartLegs::Push(e2x, e2y, e1x, e1y, m2x, m2y, kMidlineStretch);
    double r1x = 0, r1y = 0, r2x = 0, r2y = 0;
    // As in the apex case, the segment is mirrored across S2-S3, met with the curve, and the hit
    // is mirrored back.
    KDartLegs::Reflect(r1x, r1y, s2.x, s2.y, s3.x, s3.y, e1x, e1y);
    KDartLegs::Reflect(r2x, r2y, s2.x, s2.y, s3.x, s3.y, e2x, e2y);
    // Not met: the crossing stays on the segment's start.
    curve.IntersectPoint(&x, &y, r1x, r1y, r2x, r2y, 0);
    KDartLegs::Reflect(dest.x, dest.y, s2.x, s2.y, s3.x, s3.y, x, y);
    return 1;
}

void KSourcePleatePoint::Draw(KDC* dc) const {
    if (IsValidate()) {
        DrawDestPoint(dc);
    }
}

void KSourcePleatePoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KDartLegs legs(*this);
        const KPoint& s0 = *legs.s[0];
        const KPoint& s2 = *legs.s[2];
        // The arc is drawn only for crossing legs whose ends S0 and S2 are more than
        // kShortestAngleGap apart.
        if (legs.HasApex() && KMath::Distance(s0.x, s0.y, s2.x, s2.y) > kShortestAngleGap) {
            const KPen previous = KRuleAids::SelectAidPen(dc);
            KFormula::DrawTextCircle(dc, legs.ix, legs.iy, s0.x, s0.y, s2.x, s2.y, KDC::kCapNone,
                                     KDC::kCapArrow);
            dc->SelectObject(previous);
        }
    }
    Draw(dc);
}
