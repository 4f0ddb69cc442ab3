#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// The end W (A or B) of the seam A-B after it is spread as a sector by the
// spreads at A and at B.
class KSourceSectorPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 50;

    KSourceSectorPoint();
    KSourceSectorPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* w, KData* spreadA, KData* spreadB);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, A, B, W and two values.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // Arrows from A and B to D.
    void DrawSelect(KDC* dc) const override;
};
