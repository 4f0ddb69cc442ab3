#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// The corrected end point of a dart: S4 mirrored across the line from the
// apex to S5, the line from the apex through it met with the seam S6-S7
// (eight points) or with a curve (six points and a curve). S0 when the legs
// are parallel.
class KSourcePleateCEPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 83;
    static constexpr double kCurveReach = 10000;

    KSourcePleateCEPoint();
    KSourcePleateCEPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2, KPoint* s3, KPoint* s4,
                         KPoint* s5, KPoint* s6, KPoint* s7);
    KSourcePleateCEPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2, KPoint* s3, KPoint* s4,
                         KPoint* s5, KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // Eight points, or six points and a curve.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // The line S4-D and the seam.
    void DrawSelect(KDC* dc) const override;
};
