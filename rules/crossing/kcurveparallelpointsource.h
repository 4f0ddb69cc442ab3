#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// The same crossing as the parallel line point, kept for the pattern files
// that name it; its inverse answers 0. Sources: A, B, C, curve.
class KCurveParallelPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 11;

    KCurveParallelPointSource();
    KCurveParallelPointSource(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 0; }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
};
