#pragma once

#include <vector>

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// A point at a ratio of a curve, or of its part between the places of A and
// B on it, optionally moved along by an offset. Never valid, so never
// dragged. Sources: curve; or A, B, curve. Values: ratio[, offset].
class KCurvePartPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 6;

    KCurvePartPointSource();
    KCurvePartPointSource(KPoint* dest, KPolyline* curve, KData* ratio);
    KCurvePartPointSource(KPoint* dest, KPolyline* curve, KData* ratio, KData* offset);
    KCurvePartPointSource(KPoint* dest, KPoint* a, KPoint* b, KPolyline* curve, KData* ratio);
    KCurvePartPointSource(KPoint* dest, KPoint* a, KPoint* b, KPolyline* curve, KData* ratio,
                          KData* offset);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 0; }
    // Computes for the lists of its forms; 0, the point staying, for any
    // other list or a reference curve of fewer than two points.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The reference curve with end marks.
    void DrawSelect(KDC* dc) const override;

private:
    // The curve the ratio runs on; false for lists of no form.
    bool Reference(KPolyline& reference) const;
};
