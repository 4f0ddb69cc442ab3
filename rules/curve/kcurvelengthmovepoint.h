#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// The new place of a curve's end point Q that gives the curve a required
// length: D slides from Q horizontally, vertically or along the curve's
// tangent at Q (the direction type) while a trial curve through the same
// construction points, ending at D, is measured. Values: the direction type
// (0, 1, 2) and the length (mm).
class KCurveLengthMovePoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 71;
    // Search limits: the probe step, the half-range of the move along the
    // direction (mm), the halving rounds and the length tolerance (mm).
    static constexpr double kProbe = 1;
    static constexpr double kRange = 1000;
    static constexpr int kRounds = 51;
    static constexpr double kTolerance = 0.1;

    KCurveLengthMovePoint();
    KCurveLengthMovePoint(KPoint* dest, KPolyline* curve, KPoint* q, KData* type, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 1 when a place of the required length was found; otherwise D is put
    // back on Q and the answer is 0.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // No construction line.
    void DrawSelect(KDC* dc) const override;
    // The group with "定向类型" and the length.
    int Selected(int group) override;
    int PropertyChanged(int group, int property, int choice) override;

private:
    // The search itself, D moving on every trial; false when it fails.
    bool Search(KPolyline& curve, KPoint& q, KPoint& dest) const;
};
