#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point on the perpendicular bisector of A-B at a signed length from the
// midpoint.
class KSourceMidVertPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 41;

    KSourceMidVertPoint();
    KSourceMidVertPoint(KPoint* dest, KPoint* a, KPoint* b, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination, two source points and the value it reads.
    int IsValidate() const override;
    int Create() override;
    // The signed distance of the destination from the line A-B.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The line A-B and an arrow from the midpoint to the point.
    void DrawSelect(KDC* dc) const override;
};
