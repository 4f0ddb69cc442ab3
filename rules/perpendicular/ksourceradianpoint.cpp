/*
 * Places a point on the line B-C at a given distance from A, with the sign choosing between the
 * two places where the circle about A crosses the line. The constructor first records the length
 * from the placed destination, then runs Create to put the point on B-C.
 */
#include "rules/perpendicular/ksourceradianpoint.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceRadianPoint::classRecord = {"KSourceRadianPoint", &kRootObjectClass};

namespace {
constexpr char kRadianPointRuleName[] = "定长点";
}

KSourceRadianPoint::KSourceRadianPoint() {
    SetSourceName(kRadianPointRuleName);
}

KSourceRadianPoint::KSourceRadianPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c,
                                       KData* length)
    : KSource(dest) {
    SetSourceName(kRadianPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddData(length);
    CreateData();
    Create();
}

int KSourceRadianPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPP", 1) ? 1 : 0;
}

int KSourceRadianPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
    const double length = KRuleAids::Value(*this, 0);
    double fx = 0, fy = 0;
    KMath::MapPoint(fx, fy, a.x, a.y, b.x, b.y, c.x, c.y);
    // F is A's foot on B-C and h is A's distance from the line; the two answers lie t =
    // sqrt(length² - h²) on either side of F. Example: A=(0,3), B=(0,0), C=(10,0) and length 5
    // give F=(0,0), h=3, t=4 and the point (4,0); length -5 gives (-4,0).
    const double h = KMath::Distance(a.x, a.y, fx, fy);
    const double reach = std::fabs(length);
    double t = 0;
    // The square root is taken only when |length| exceeds h, so a circle that misses or just
    // touches the line leaves t at 0 and the point at F.
    if (reach > h) {
        t = std::sqrt(length * length - h * h);
    }
    if (t == 0) {
        dest->x = fx;
        dest->y = fy;
        return 1;
    }
    KMath::Displacement(dest->x, dest->y, fx, fy, b.x, b.y, c.x, c.y, length >= 0 ? t : -t, 0);
    return 1;
}

int KSourceRadianPoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
    double f1x = 0, f1y = 0, f0x = 0, f0y = 0;
    KMath::MapPoint(f1x, f1y, dest.x, dest.y, b.x, b.y, c.x, c.y);
    KMath::MapPoint(f0x, f0y, a.x, a.y, b.x, b.y, c.x, c.y);
    // The length is A's distance from the destination's foot, which equals the distance to the
    // destination itself once Create has put it on B-C.
    double length = KMath::Distance(a.x, a.y, f1x, f1y);
    // The Scale of B + (F1 - F0) on B-C is negative when F1 lies from F0 towards B, and that
    // negative length is what Create reads as the B side.
    if (KMath::Scale(b.x + f1x - f0x, b.y + f1y - f0y, b.x, b.y, c.x, c.y) < 0) {
        length = -length;
    }
    KRuleAids::Record(*this, 0, length);
    return 1;
}

void KSourceRadianPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceRadianPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 1), *KRuleAids::SrcPoint(*this, 2));
        KRuleAids::Arrow(dc, a.x, a.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
