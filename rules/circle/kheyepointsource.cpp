#include "rules/circle/kheyepointsource.h"

const KRuntimeClass KHeyePointSource::classRecord = {"KHeyePointSource", &kRootObjectClass};

namespace {
constexpr char kName[] = "荷叶边控制点";
constexpr int kAxisConstants = 2;
}

KHeyePointSource::KHeyePointSource() : KRoundPoint(kName, kAxisConstants) {}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* c, KData* a, int d, double k)
    : KRoundPoint(kName, kAxisConstants, dest, c, a, d) {
    AddConstData(Constant(kDataGeneric, k));
    Create();
}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle)
    : KRoundPoint(kName, kAxisConstants, dest, p, c, angle) {}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle)
    : KRoundPoint(kName, kAxisConstants, dest, p0, p1, c, angle) {}
