/*
 * Circle control point: a KRoundPoint whose axis form holds one constant, the direction, so the
 * axis offset is the value itself. Each constructor picks one of the three forms. The axis form is
 * placed here; the other two are placed inside KRoundPoint.
 */
#include "rules/circle/kcirclepointsource.h"

const KRuntimeClass KCirclePointSource::classRecord = {"KCirclePointSource", &kRootObjectClass};

namespace {
constexpr char kCirclePointRuleName[] = "圆点";
constexpr int kCircleAxisConstants = 1;
}

KCirclePointSource::KCirclePointSource() : KRoundPoint(kCirclePointRuleName, kCircleAxisConstants) {}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* c, KData* a, int d)
    : KRoundPoint(kCirclePointRuleName, kCircleAxisConstants, dest, c, a, d) {
    Create();
}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle)
    : KRoundPoint(kCirclePointRuleName, kCircleAxisConstants, dest, p, c, angle) {}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle)
    : KRoundPoint(kCirclePointRuleName, kCircleAxisConstants, dest, p0, p1, c, angle) {}
