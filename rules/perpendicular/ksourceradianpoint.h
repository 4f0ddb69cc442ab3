#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// The point of the line B-C at a fixed distance |length| from A: of the two,
// the one towards C for a length of 0 or more, towards B for a negative one.
// When the circle misses the line the point falls on the foot of A.
class KSourceRadianPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 34;

    KSourceRadianPoint();
    // Takes the length from the placed destination, then computes.
    KSourceRadianPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination, three source points, one value.
    int IsValidate() const override;
    int Create() override;
    // The distance of A from the destination's foot on B-C, negative when
    // that foot lies from A's foot towards B.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The line B-C and an arrow from A to the point.
    void DrawSelect(KDC* dc) const override;
};
