#pragma once

#include "rules/circle/kroundpoint.h"

// A control point of a ruffle edge about a centre C: as the circle point, but
// the axis offset is the value a times the factor k.
class KHeyePointSource : public KRoundPoint {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 68;

    KHeyePointSource();
    // Axis form: d 0 towards -x, 1 +x, 2 -y, 3 +y.
    KHeyePointSource(KPoint* dest, KPoint* c, KData* a, int d, double k);
    // Turned form: P turned about C by the angle (radians).
    KHeyePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle);
    // Oval form: half-axes |P0 C| and |P1 C|.
    KHeyePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
};
