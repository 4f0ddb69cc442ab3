#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Where a horizontal, vertical or diagonal probe from P meets a curve: the
// crossing nearest the probe's far point. Flags: 1 -x, 2 +x, 4 -y, 8 +y,
// 16 (-x, -y), 32 (-x, +y), 64 (+x, -y), 128 (+x, +y); 3 the whole
// horizontal and 12 the whole vertical line. Sources: curve, P.
class KCurveXYInsectPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 57;
    // Length of the probe, mm.
    static constexpr double kProbe = 100;

    KCurveXYInsectPointSource();
    KCurveXYInsectPointSource(KPoint* dest, KPolyline* curve, KPoint* p, int flag);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0 with the point on P when the probe finds nothing (always so for a
    // flag outside the table).
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // An arrow P->D and the curve.
    void DrawSelect(KDC* dc) const override;
};
