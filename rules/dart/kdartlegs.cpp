/*
 * Reads the two dart legs from a rule's first four sources and finds their apex once. The static
 * helpers mirror a point, push a point outward and meet a ray with a curve, and the dart rules
 * combine them.
 */
#include "rules/dart/kdartlegs.h"

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/ksource.h"
#include "rules/library/kruleaids.h"

KDartLegs::KDartLegs(const KSource& rule) {
    for (int i = 0; i < 4; ++i) {
        s[i] = KRuleAids::SrcPoint(rule, i);
    }
    // A source that is not a point leaves its slot null; the apex is then never computed and
    // HasApex stays false.
    if (s[0] && s[1] && s[2] && s[3]) {
        m_hasApex = KMath::IntersectPoint(ix, iy, s[0]->x, s[0]->y, s[1]->x, s[1]->y, s[2]->x,
                                          s[2]->y, s[3]->x, s[3]->y) != 0;
    }
}

void KDartLegs::Reflect(double& ox, double& oy, double x1, double y1, double x2, double y2,
                        double px, double py) {
    ox = px;
    oy = py;
    KMath::GetSymmetryPoint(ox, oy, x1, y1, x2, y2, px, py);
}

bool KDartLegs::RayCrossing(const KPolyline& curve, double& ox, double& oy, double x1, double y1,
                            double x2, double y2) {
    return curve.IntersectPoint(&ox, &oy, x1, y1, x2, y2, 1);
}

void KDartLegs::Push(double& ox, double& oy, double x0, double y0, double x1, double y1,
                     double length) {
    // Extends along x0->x1, starting at x1. For example, (0,0) through (3,4) with length 5 gives
    // (6,8).
    KMath::GetExtendPoint(ox, oy, x0, y0, x1, y1, x1, y1, length);
}
