/*
 * Places D where a reference line, moved sideways by the distance, meets a target. Form sorts the
 * sources into four layouts, and both Create and DrawSelect branch on its result. Forms 1 and 2
 * take the reference from points A and B, with P as the base. Forms 3 and 4 take the tangent of
 * curve K at the place found from P. Forms 1 and 3 aim at a curve, and forms 2 and 4 aim at the
 * line C-E. Every constructor adds the sources in its form's order, adds the distance as data, and
 * computes D at once.
 */
#include "rules/corner/kpointcurveparinsect.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KPointCurvePARInsect::classRecord = {"KPointCurvePARInsect",
                                                         &kRootObjectClass};

namespace {
constexpr char kPointCurvePARInsectRuleName[] = "平行端点";
}  // namespace

KPointCurvePARInsect::KPointCurvePARInsect() {
    SetSourceName(kPointCurvePARInsectRuleName);
}

KPointCurvePARInsect::KPointCurvePARInsect(KPoint* dest, KPoint* a, KPoint* b, KPoint* p,
                                           KData* distance, KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kPointCurvePARInsectRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddSrc(curve);
    AddData(distance);
    Create();
}

KPointCurvePARInsect::KPointCurvePARInsect(KPoint* dest, KPoint* a, KPoint* b, KPoint* p,
                                           KData* distance, KPoint* c, KPoint* e)
    : KSource(dest) {
    SetSourceName(kPointCurvePARInsectRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddSrc(c);
    AddSrc(e);
    AddData(distance);
    Create();
}

KPointCurvePARInsect::KPointCurvePARInsect(KPoint* dest, KPolyline* k, KPoint* p,
                                           KData* distance, KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kPointCurvePARInsectRuleName);
    AddSrc(k);
    AddSrc(p);
    AddSrc(curve);
    AddData(distance);
    Create();
}

KPointCurvePARInsect::KPointCurvePARInsect(KPoint* dest, KPolyline* k, KPoint* p,
                                           KData* distance, KPoint* c, KPoint* e)
    : KSource(dest) {
    SetSourceName(kPointCurvePARInsectRuleName);
    AddSrc(k);
    AddSrc(p);
    AddSrc(c);
    AddSrc(e);
    AddData(distance);
    Create();
}

int KPointCurvePARInsect::Form() const {
    // The patterns are tried in order, and the first one that matches decides the form.
    auto kinds = [this](const char* pattern) {
        return KRuleAids::HasShape(*this, pattern, GetDataCount());
    };
    if (kinds("PPPC")) return 1;
    if (kinds("PPPPP")) return 2;
    if (kinds("CPC")) return 3;
    if (kinds("CPPP")) return 4;
    return 0;
}

int KPointCurvePARInsect::Create() {
    if (GetSrcCount() == 0 || !GetAtData(0)) {
        return 0;
    }
    const int form = Form();
    // A source list of no known form returns 1 without touching D. This differs from the 0 that
    // Create returns when the sources or the distance are missing.
    if (form == 0) {
        return 1;
    }
    const double d = KRuleAids::Value(*this, 0);
    KPoint t1, t2, base;
    if (form <= 2) {
        t1 = *KRuleAids::SrcPoint(*this, 0);
        t2 = *KRuleAids::SrcPoint(*this, 1);
        base = *KRuleAids::SrcPoint(*this, 2);
    } else {
        const KPolyline& k = *KRuleAids::SrcCurve(*this, 0);
        base = *KRuleAids::SrcPoint(*this, 1);
        // MapPoint receives base by address and returns a segment index. A negative index ends
        // Create with D unchanged.
        const int index = k.MapPoint(&base.x, &base.y);
        if (index < 0) {
            return 1;
        }
        k.GetTangent(index, &t1.x, &t1.y, &t2.x, &t2.y);
    }
    KPoint shifted;
    // base is shifted by d across t1-t2, and the same vector (vx, vy) then moves both ends of the
    // reference to give the offset line s1-s2. Example: with t1 = (0, 0), t2 = (10, 0) and base =
    // (4, 0), if shifted comes out as (4, 3), then s1 = (0, 3) and s2 = (10, 3).
    KMath::GetVertPoint(shifted.x, shifted.y, t1.x, t1.y, t2.x, t2.y, base.x, base.y, d);
    const double vx = shifted.x - base.x;
    const double vy = shifted.y - base.y;
    const KPoint s1(t1.x + vx, t1.y + vy);
    const KPoint s2(t2.x + vx, t2.y + vy);
    KPoint* dest = KRuleAids::DestPoint(*this);
    if (form == 1 || form == 3) {
        // In forms 1 and 3, the target curve is the last source.
        const KPolyline& target = *KRuleAids::SrcCurve(*this, GetSrcCount() - 1);
        double x = 0;
        double y = 0;
        // When this call finds no crossing, D stays where it is and Create still returns 1.
        if (target.IntersectPoint(&x, &y, s1.x, s1.y, s2.x, s2.y, KPolyline::kWholeLine)) {
            dest->x = x;
            dest->y = y;
        }
        return 1;
    }
    // In forms 2 and 4, C and E are the last two sources.
    const KPoint& c = *KRuleAids::SrcPoint(*this, GetSrcCount() - 2);
    const KPoint& e = *KRuleAids::SrcPoint(*this, GetSrcCount() - 1);
    // Parallel to C-E: no crossing, D stays.
    KMath::IntersectPoint(dest->x, dest->y, s1.x, s1.y, s2.x, s2.y, c.x, c.y, e.x, e.y);
    return 1;
}

void KPointCurvePARInsect::Draw(KDC* dc) const {
    if (const KPoint* dest = KRuleAids::DestPoint(*this)) {
        dc->DrawPoint(dest->x, dest->y, 0);
    }
}

void KPointCurvePARInsect::DrawSelect(KDC* dc) const {
    const int form = Form();
    if (form != 0) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const int n = GetSrcCount();
        if (form <= 2) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        } else {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        }
        if (form == 1 || form == 3) {
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, n - 1));
        } else {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, n - 2), *KRuleAids::SrcPoint(*this, n - 1));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
