/*
 * Finds the point D where a line from P, pointing in one of eight flagged directions, crosses the
 * line A-B. The constructor stores P, A and B as sources and the direction as the rule's one
 * constant, then computes D straight away. Create turns the flag into a second probe point and
 * lets KMath::IntersectPoint write D. DrawSelect draws the construction lines with the aid pen,
 * puts the caller's pen back, and then draws D.
 */
#include "rules/intersect/ksourcedirectintersectpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceDirectIntersectPoint::classRecord = {"KSourceDirectIntersectPoint",
                                                                &kRootObjectClass};

namespace {
constexpr char kDirectIntersectPointRuleName[] = "有向交点";
}

KSourceDirectIntersectPoint::KSourceDirectIntersectPoint() {
    SetSourceName(kDirectIntersectPointRuleName);
}

KSourceDirectIntersectPoint::KSourceDirectIntersectPoint(KPoint* dest, KPoint* p, KPoint* a,
                                                         KPoint* b, int direction)
    : KSource(dest) {
    SetSourceName(kDirectIntersectPointRuleName);
    AddSrc(p);
    AddSrc(a);
    AddSrc(b);
    // The direction is stored as a constant, not as a value source, so it counts toward the single
    // constant that IsValidate requires.
    KData flag(kDataGeneric);
    flag.SetValue(direction);
    AddConstData(flag);
    Create();
}

int KSourceDirectIntersectPoint::IsValidate() const {
    // The list must have the PPP shape and exactly one constant, and nothing more.
    return KRuleAids::HasShape(*this, "PPP", 0) && GetConstDataCount() == 1 ? 1 : 0;
}

int KSourceDirectIntersectPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 2);
    double dx = 0;
    double dy = 0;
    // Example: flag 32 gives dx = -200 and dy = 200, so the probe runs from P toward (P.x - 200,
    // P.y + 200), which is down and to the left because up means smaller y.
    switch (KRuleAids::WholeConstant(*this, 0, 0)) {
    case 1: dx = -kProbeLength; break;
    case 2: dx = kProbeLength; break;
    case 4: dy = -kProbeLength; break;
    case 8: dy = kProbeLength; break;
    case 16: dx = -kProbeLength; dy = -kProbeLength; break;
    case 32: dx = -kProbeLength; dy = kProbeLength; break;
    case 64: dx = kProbeLength; dy = -kProbeLength; break;
    case 128: dx = kProbeLength; dy = kProbeLength; break;
    default: break;  // Q = P: no line, no crossing
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // The answer of the intersection routine is passed back unchanged, so parallel lines give 0
    // and D is not moved.
    return KMath::IntersectPoint(dest->x, dest->y, p.x, p.y, p.x + dx, p.y + dy, a.x, a.y, b.x,
                                 b.y);
}

void KSourceDirectIntersectPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceDirectIntersectPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        // The previous pen is kept so it can be selected again before Draw, and D is then drawn
        // with the caller's pen rather than the aid pen.
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 1), *KRuleAids::SrcPoint(*this, 2));
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
