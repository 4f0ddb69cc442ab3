#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Where the perpendicular through P meets the line C-E: perpendicular to
// A-B (sources A, B, P, C, E) or to the curve's tangent at its place nearest
// P (curve, P, C, E; P itself is not moved).
class KSourceVertIntersectPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 37;

    KSourceVertIntersectPoint();
    KSourceVertIntersectPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KPoint* c,
                              KPoint* e);
    KSourceVertIntersectPoint(KPoint* dest, KPolyline* curve, KPoint* p, KPoint* c, KPoint* e);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0 when the perpendicular runs parallel to C-E (D stays) or the curve
    // gives no direction.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The lines A-B and C-E (or C-E alone) and the perpendicular from P to D.
    void DrawSelect(KDC* dc) const override;
};
