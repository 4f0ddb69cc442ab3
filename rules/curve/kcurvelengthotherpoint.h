#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point that follows the move of a curve's end from R to S: D is P moved
// by S - R horizontally (mode 0), vertically (1) or both (2); the other
// coordinate of D stays. Accepts a drag and moves nothing.
class KCurveLengthOtherPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 72;

    KCurveLengthOtherPoint();
    KCurveLengthOtherPoint(KPoint* dest, KPoint* r, KPoint* s, KPoint* p, KData* mode);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 0 (D stays) without the points and the mode.
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // No construction line.
    void DrawSelect(KDC* dc) const override;
    // The group with "联动方式".
    int Selected(int group) override;
    int PropertyChanged(int group, int property, int choice) override;
};
