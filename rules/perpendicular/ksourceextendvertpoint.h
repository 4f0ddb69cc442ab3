#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KObject;
class KPoint;

// A point at fixed offsets from P: along the direction A -> B and across it.
// A drag is accepted and changes nothing; the next recomputation puts the
// point back.
class KSourceExtendVertPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 60;

    KSourceExtendVertPoint();
    // Stores the destination and the name; computes nothing.
    explicit KSourceExtendVertPoint(KObject* dest);
    KSourceExtendVertPoint(KObject* dest, KPoint* a, KPoint* b, KPoint* p, KData* along,
                           KData* across);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, three source points, two values.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // The line A-B and an arrow from P to the point.
    void DrawSelect(KDC* dc) const override;
};
