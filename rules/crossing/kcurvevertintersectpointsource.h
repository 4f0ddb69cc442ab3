#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Where the perpendicular through P to the line A-B (or to curve1 at P's
// place on it) meets a curve: the first crossing along the curve. Sources:
// A, B, P, curve; or curve1, P, curve2.
class KCurveVertIntersectPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 8;

    KCurveVertIntersectPointSource();
    KCurveVertIntersectPointSource(KPoint* dest, KPoint* a, KPoint* b, KPoint* p,
                                   KPolyline* curve);
    KCurveVertIntersectPointSource(KPoint* dest, KPolyline* curve1, KPoint* p, KPolyline* curve2);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 1 with the point staying when the perpendicular misses.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The curves (or the curve and the line A-B) and an arrow P->D.
    void DrawSelect(KDC* dc) const override;
};
