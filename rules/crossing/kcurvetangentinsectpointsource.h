#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Where the tangent of curve1 at P meets the line C-E or curve2. P is first
// snapped onto curve1: computing moves that parent. Sources: curve1, P,
// curve2; or curve1, P, C, E.
class KCurveTangentInsectPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 5;

    KCurveTangentInsectPointSource();
    KCurveTangentInsectPointSource(KPoint* dest, KPolyline* curve1, KPoint* p, KPolyline* curve2);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0, the point staying, when the tangent misses.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // Curve1, an arrow P->D, and the line C-E or curve2.
    void DrawSelect(KDC* dc) const override;
};
