#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// The corrected B point of a dart: the leg end S2 mirrored across the line
// from S4 to the apex, met with the seam S5-S6 (seven points) or with a
// curve (five points and a curve). S0 when the legs are parallel or the seam
// is missed.
class KSourcePleateCBPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 82;
    // How far the mirrored leg end is pushed out to reach the curve, mm.
    static constexpr double kCurveReach = 10000;

    KSourcePleateCBPoint();
    KSourcePleateCBPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2, KPoint* s3, KPoint* s4,
                         KPoint* s5, KPoint* s6);
    KSourcePleateCBPoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2, KPoint* s3, KPoint* s4,
                         KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // Seven points, or five points and a curve.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // When the legs cross: the line S4-D and the seam.
    void DrawSelect(KDC* dc) const override;
};
