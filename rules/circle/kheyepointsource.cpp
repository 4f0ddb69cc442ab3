/*
 * Ruffle control point: a KRoundPoint whose axis form keeps two constants, first the direction and
 * then the factor k that scales the offset.
 */
#include "rules/circle/kheyepointsource.h"

const KRuntimeClass KHeyePointSource::classRecord = {"KHeyePointSource", &kRootObjectClass};

namespace {
constexpr char kHeyePointRuleName[] = "荷叶边控制点";
constexpr int kHeyeAxisConstants = 2;
}

KHeyePointSource::KHeyePointSource() : KRoundPoint(kHeyePointRuleName, kHeyeAxisConstants) {}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* c, KData* a, int d, double k)
    : KRoundPoint(kHeyePointRuleName, kHeyeAxisConstants, dest, c, a, d) {
    // The factor must be added before Create, because the axis form is recognised only once both
    // constants are present.
    AddConstData(Constant(kDataGeneric, k));
    Create();
}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle)
    : KRoundPoint(kHeyePointRuleName, kHeyeAxisConstants, dest, p, c, angle) {}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle)
    : KRoundPoint(kHeyePointRuleName, kHeyeAxisConstants, dest, p0, p1, c, angle) {}
