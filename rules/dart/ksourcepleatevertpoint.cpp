/*
 * Places D where the line from E through an offset point P meets the line through L1 and L2. P is
 * C moved by the distance value relative to A->B, using KCurvePleateVertPointSource::OffsetPoint.
 * Sources are read back by fixed index, with L1, L2, A, B, C and E as 0 to 5 and the distance as
 * data 0.
 */
#include "rules/dart/ksourcepleatevertpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/dart/kcurvepleatevertpointsource.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourcePleateVertPoint::classRecord = {"KSourcePleateVertPoint",
                                                           &kRootObjectClass};

namespace {
// Same text as KCurvePleateVertPointSource's name; the two rules differ by class record and by
// source ID, 85 against 84.
constexpr char kPleateVertPointRuleName[] = "垂直延长交点";
}

KSourcePleateVertPoint::KSourcePleateVertPoint() {
    SetSourceName(kPleateVertPointRuleName);
}

KSourcePleateVertPoint::KSourcePleateVertPoint(KPoint* dest, KPoint* l1, KPoint* l2, KPoint* a,
                                               KPoint* b, KPoint* c, KPoint* e, KData* distance)
    : KSource(dest) {
    SetSourceName(kPleateVertPointRuleName);
    for (KPoint* point : {l1, l2, a, b, c, e}) {
        AddSrc(point);
    }
    AddData(distance);
    Create();
}

int KSourcePleateVertPoint::IsValidate() const {
    // This is the straight-line form, so it takes six points and no curve.
    return KRuleAids::HasShape(*this, "PPPPPP", GetDataCount()) ? 1 : 0;
}

int KSourcePleateVertPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& l1 = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& l2 = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& e = *KRuleAids::SrcPoint(*this, 5);
    double px = 0, py = 0;
    KCurvePleateVertPointSource::OffsetPoint(px, py, *KRuleAids::SrcPoint(*this, 2),
                                             *KRuleAids::SrcPoint(*this, 3),
                                             *KRuleAids::SrcPoint(*this, 4),
                                             KRuleAids::Value(*this, 0));
    KPoint& dest = *KRuleAids::DestPoint(*this);
    double x = 0, y = 0;
    // A zero result means the two lines do not cross, and D falls back to P. The curve rule
    // instead leaves D unchanged on a miss.
    if (KMath::IntersectPoint(x, y, e.x, e.y, px, py, l1.x, l1.y, l2.x, l2.y) == 0) {
        x = px;
        y = py;
    }
    dest.x = x;
    dest.y = y;
    return 1;
}

void KSourcePleateVertPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourcePleateVertPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& c = *KRuleAids::SrcPoint(*this, 4);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 5);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        double px = 0, py = 0;
        // P is recomputed on each draw, so the arrow C->P follows the current distance.
        KCurvePleateVertPointSource::OffsetPoint(px, py, *KRuleAids::SrcPoint(*this, 2),
                                                 *KRuleAids::SrcPoint(*this, 3), c,
                                                 KRuleAids::Value(*this, 0));
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        KRuleAids::Arrow(dc, c.x, c.y, px, py);
        KRuleAids::Arrow(dc, e.x, e.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
