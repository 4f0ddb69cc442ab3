/*
 * Finds the point D where the line through P, perpendicular to a reference direction, meets the
 * line C-E. The reference is either the line A-B or the curve's tangent at P. Both forms end with
 * P, C and E, so Create and DrawSelect count these from the end of the list. Create turns the
 * reference direction a quarter turn about P and crosses the result with C-E.
 */
#include "rules/intersect/ksourcevertintersectpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceVertIntersectPoint::classRecord = {"KSourceVertIntersectPoint",
                                                              &kRootObjectClass};

namespace {
constexpr char kVertIntersectPointRuleName[] = "垂直交点";
}

KSourceVertIntersectPoint::KSourceVertIntersectPoint() {
    SetSourceName(kVertIntersectPointRuleName);
}

KSourceVertIntersectPoint::KSourceVertIntersectPoint(KPoint* dest, KPoint* a, KPoint* b,
                                                     KPoint* p, KPoint* c, KPoint* e)
    : KSource(dest) {
    SetSourceName(kVertIntersectPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddSrc(c);
    AddSrc(e);
    Create();
}

KSourceVertIntersectPoint::KSourceVertIntersectPoint(KPoint* dest, KPolyline* curve, KPoint* p,
                                                     KPoint* c, KPoint* e)
    : KSource(dest) {
    SetSourceName(kVertIntersectPointRuleName);
    AddSrc(curve);
    AddSrc(p);
    AddSrc(c);
    AddSrc(e);
    Create();
}

int KSourceVertIntersectPoint::IsValidate() const {
    // Two forms are accepted: five points A, B, P, C, E, or a curve followed by P, C, E.
    return KRuleAids::HasShape(*this, "PPPPP", 0) || KRuleAids::HasShape(*this, "CPPP", 0) ? 1
                                                                                          : 0;
}

int KSourceVertIntersectPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const int n = GetSrcCount();
    KPoint t1, t2;
    // n - 3 picks out P in both forms: index 2 of five sources, or index 1 of four.
    const KPoint& p = *KRuleAids::SrcPoint(*this, n - 3);
    if (n == 5) {
        t1 = *KRuleAids::SrcPoint(*this, 0);
        t2 = *KRuleAids::SrcPoint(*this, 1);
    } else if (!KRuleAids::Tangent(*KRuleAids::SrcCurve(*this, 0), p.x, p.y, t1, t2)) {
        return 0;
    }
    // The reference direction carried to P and turned a quarter about it.
    double qx = 0;
    double qy = 0;
    // Example: A (0, 0), B (10, 0) and P (5, 5) place the carried point at (15, 5). A quarter turn
    // about P puts it on the line x = 5, 10 away from P. Only the line through P and that point is
    // used.
    KMath::Rotate(qx, qy, p.x + t2.x - t1.x, p.y + t2.y - t1.y, p.x, p.y, KMath::Radian(90));
    const KPoint& c = *KRuleAids::SrcPoint(*this, n - 2);
    const KPoint& e = *KRuleAids::SrcPoint(*this, n - 1);
    KPoint* dest = KRuleAids::DestPoint(*this);
    // A nonzero answer from the intersection means D was written, and the rule answers 1.
    return KMath::IntersectPoint(dest->x, dest->y, p.x, p.y, qx, qy, c.x, c.y, e.x, e.y) != 0
               ? 1
               : 0;
}

void KSourceVertIntersectPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceVertIntersectPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const int n = GetSrcCount();
        if (n == 5) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        }
        // C-E is drawn in both forms. In the curve form, the curve itself is not drawn.
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, n - 2), *KRuleAids::SrcPoint(*this, n - 1));
        // The segment from P to D shows the perpendicular.
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, n - 3), *KRuleAids::DestPoint(*this));
        dc->SelectObject(previous);
    }
    Draw(dc);
}
