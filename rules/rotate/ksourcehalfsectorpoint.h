#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// The sector spread of a half piece: both spreads count k / 2 (the tools pass
// k = 1 or -1, the factor being the rule's constant); the recorded spread
// does not apply the factor.
class KSourceHalfSectorPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 86;

    KSourceHalfSectorPoint();
    KSourceHalfSectorPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* w, KData* spreadA, KData* spreadB, int k);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, A, B, W, two values and the factor.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // Arrows from A and B to D.
    void DrawSelect(KDC* dc) const override;
};
