#pragma once

#include "rules/circle/kroundpoint.h"

// A control point of a circle or an oval about a centre C: on an axis at the
// radius a, P turned about C, or a point of the oval through P0 and P1.
class KCirclePointSource : public KRoundPoint {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 65;

    KCirclePointSource();
    // Axis form: d 0 towards -x, 1 +x, 2 -y, 3 +y.
    KCirclePointSource(KPoint* dest, KPoint* c, KData* a, int d);
    // Turned form: P turned about C by the angle (radians).
    KCirclePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle);
    // Oval form: half-axes |P0 C| and |P1 C|.
    KCirclePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
};
