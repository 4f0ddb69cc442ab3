#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// Where the circle about A with the first radius meets the circle about B
// with the second, on the side of A-B where the point was placed (the
// orientation of A, B, D as placed is the rule's constant).
class KSourceCyclometerPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 49;

    KSourceCyclometerPoint();
    KSourceCyclometerPoint(KPoint* dest, KPoint* a, KPoint* b, KData* radiusA, KData* radiusB);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, two points and two values.
    int IsValidate() const override;
    // 0 when the circles do not meet: D stays.
    int Create() override;
    // The radii become the distances of D from A and B.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // Arrows from A and from B to D.
    void DrawSelect(KDC* dc) const override;
};
