#include "rules/circle/kcirclepointsource.h"

const KRuntimeClass KCirclePointSource::classRecord = {"KCirclePointSource", &kRootObjectClass};

namespace {
constexpr char kName[] = "圆点";
constexpr int kAxisConstants = 1;
}

KCirclePointSource::KCirclePointSource() : KRoundPoint(kName, kAxisConstants) {}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* c, KData* a, int d)
    : KRoundPoint(kName, kAxisConstants, dest, c, a, d) {
    Create();
}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle)
    : KRoundPoint(kName, kAxisConstants, dest, p, c, angle) {}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle)
    : KRoundPoint(kName, kAxisConstants, dest, p0, p1, c, angle) {}
