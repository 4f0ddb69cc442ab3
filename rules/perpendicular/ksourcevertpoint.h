#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// A point at a length from P across a reference direction: the line A-B
// (sources A, B, P), the curve's tangent at P (curve, P), or the tangent at P
// of the part of the curve between the places nearest A and B (A, curve, B,
// P). For a direction towards +x a positive length goes to smaller y.
class KSourceVertPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 30;

    KSourceVertPoint();
    KSourceVertPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KData* length);
    KSourceVertPoint(KPoint* dest, KPolyline* curve, KPoint* p, KData* length);
    KSourceVertPoint(KPoint* dest, KPoint* a, KPolyline* curve, KPoint* b, KPoint* p,
                     KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    int Create() override;
    // The signed distance of the destination from the reference line through P.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
};
