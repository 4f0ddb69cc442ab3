/*
 * Reads the direction T1 -> T2 and the point P out of a rule's sources by their count, so the
 * point rules share one way of finding their reference line.
 */
#include "rules/perpendicular/kreferenceline.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/ksource.h"
#include "rules/library/kruleaids.h"

bool KReferenceLine::Find(const KSource& rule, KPoint& t1, KPoint& t2, KPoint*& p) {
    // Any count other than 2 or 3 is read as the four-source shape, so the caller must check the
    // shape first.
    switch (rule.GetSrcCount()) {
    case 3:
        t1 = *KRuleAids::SrcPoint(rule, 0);
        t2 = *KRuleAids::SrcPoint(rule, 1);
        p = KRuleAids::SrcPoint(rule, 2);
        return true;
    case 2:
        p = KRuleAids::SrcPoint(rule, 1);
        return KRuleAids::Tangent(*KRuleAids::SrcCurve(rule, 0), p->x, p->y, t1, t2);
    default: {
        const KPoint& a = *KRuleAids::SrcPoint(rule, 0);
        const KPoint& b = *KRuleAids::SrcPoint(rule, 2);
        p = KRuleAids::SrcPoint(rule, 3);
        KPolyline part;
        // The curve is first cut down to its part between A and B, and the tangent is then taken
        // at P on that part.
        if (!KRuleAids::SrcCurve(rule, 1)->InterceptPolyline(a.x, a.y, b.x, b.y, part.m_x,
                                                             part.m_y)) {
            return false;
        }
        return KRuleAids::Tangent(part, p->x, p->y, t1, t2);
    }
    }
}
