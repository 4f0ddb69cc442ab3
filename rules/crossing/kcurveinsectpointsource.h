#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Crossing number n of a curve with the segment A-B or with a second curve:
// 1 the first, 2 the second and so on; 0 or less the first, beyond the
// count the last. Sources: curve, A, B; or curve1, curve2. Constant: n.
class KCurveInsectPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 3;

    KCurveInsectPointSource();
    KCurveInsectPointSource(KPoint* dest, KPolyline* curve, KPoint* a, KPoint* b, int n);
    KCurveInsectPointSource(KPoint* dest, KPolyline* curve1, KPolyline* curve2, int n);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 1 with the point staying when there is no crossing.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // Segment form: the curve, A-B and B-D; two curves: both curves.
    void DrawSelect(KDC* dc) const override;
};
