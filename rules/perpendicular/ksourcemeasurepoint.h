#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// A point at a length from P along a direction: from A towards B (sources
// A, B, P) or along the curve's tangent at P (sources curve, P).
class KSourceMeasurePoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 29;

    KSourceMeasurePoint();
    KSourceMeasurePoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KData* length);
    KSourceMeasurePoint(KPoint* dest, KPolyline* curve, KPoint* p, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    int Create() override;
    // The length of the projection of D - P on the direction; in the curve
    // form the destination first snaps back onto the tangent through P.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
};
