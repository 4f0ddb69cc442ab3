#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// The crossing nearest C of the line through C parallel to A-B with a curve;
// C itself (and 0) when there is none. Sources: A, B, C, curve.
class KCurveParallelLineInsectPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 4;

    KCurveParallelLineInsectPointSource();
    KCurveParallelLineInsectPointSource(KPoint* dest, KPoint* a, KPoint* b, KPoint* c,
                                        KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return HasParallelShape(*this) ? 1 : 0; }
    int Create() override { return CreateParallel(*this); }
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;

    // What the parallel rules share (this one and the parallel curve point).
    static bool HasParallelShape(const KSource& rule);
    static int CreateParallel(KSource& rule);
    // The curve, the line A-B and an arrow C->D, then the point.
    static void DrawParallel(const KSource& rule, KDC* dc);
};
