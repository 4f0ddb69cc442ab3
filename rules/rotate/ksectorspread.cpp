/*
 * Holds the helpers shared by the sector spread rules. Each rule has sources A, B, W and two
 * values. Place opens A and B with KMath::SectorPoint, using both values scaled by the factor,
 * then moves D to the new place of the end W names. Record runs the other way for that end only.
 * Each helper checks IsValid first, then returns false or draws nothing when the rule does not
 * fit.
 */
#include "rules/rotate/ksectorspread.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

bool KSectorSpread::IsValid(const KSource& rule) {
    return KRuleAids::HasShape(rule, "PPP", 2);
}

bool KSectorSpread::Place(const KSource& rule, double factor) {
    if (!IsValid(rule)) {
        return false;
    }
    const KPoint& a = *KRuleAids::SrcPoint(rule, 0);
    const KPoint& b = *KRuleAids::SrcPoint(rule, 1);
    KPoint newA, newB;
    KMath::SectorPoint(newA.x, newA.y, newB.x, newB.y, a.x, a.y, b.x, b.y,
                       KRuleAids::Value(rule, 0) * factor, KRuleAids::Value(rule, 1) * factor);
    KPoint* dest = KRuleAids::DestPoint(rule);
    // W is compared by object with source 0: it picks newA only when it is A itself, and any other
    // W picks newB.
    const KPoint& placed = rule.GetAtSrc(2) == rule.GetAtSrc(0) ? newA : newB;
    dest->x = placed.x;
    dest->y = placed.y;
    return true;
}

bool KSectorSpread::Record(const KSource& rule) {
    if (!IsValid(rule)) {
        return false;
    }
    const int end = rule.GetAtSrc(2) == rule.GetAtSrc(0) ? 0 : 1;
    const KPoint& fixed = *KRuleAids::SrcPoint(rule, end);
    const KPoint& dest = *KRuleAids::DestPoint(rule);
    // The current sign is kept. A spread of -4 with D now 5 units from that end becomes -5. The
    // factor used in Place is not applied.
    const double sign = rule.GetAtData(end)->GetValue() < 0 ? -1.0 : 1.0;
    // Only the spread of W's end is rewritten; the other value keeps what it had.
    KRuleAids::Record(rule, end, sign * KMath::Distance(dest.x, dest.y, fixed.x, fixed.y));
    return true;
}

void KSectorSpread::DrawAids(const KSource& rule, KDC* dc) {
    if (!IsValid(rule)) {
        return;
    }
    const KPen previous = KRuleAids::SelectAidPen(dc);
    const KPoint& dest = *KRuleAids::DestPoint(rule);
    for (int i = 0; i < 2; ++i) {
        const KPoint& end = *KRuleAids::SrcPoint(rule, i);
        KRuleAids::Arrow(dc, end.x, end.y, dest.x, dest.y);
    }
    dc->SelectObject(previous);
}
