#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// The point of a dart's centre line that the seam reaches when the dart is
// folded: the seam beyond the second leg (the line S4-S5 or a curve) is
// mirrored across that leg and met with the bisector of the legs (the
// midline when they are parallel).
class KSourcePleatePoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 81;
    // How far the bisector point is pushed out, in radii of the dart.
    static constexpr double kBisectorPush = 5;
    // How far the midline of parallel legs is stretched at both ends, mm.
    static constexpr double kMidlineStretch = 1000;

    KSourcePleatePoint();
    KSourcePleatePoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2, KPoint* s3, KPoint* s4,
                       KPoint* s5);
    KSourcePleatePoint(KPoint* dest, KPoint* s0, KPoint* s1, KPoint* s2, KPoint* s3,
                       KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // Six points, or four points and a curve.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    // Accepts a drag and moves nothing.
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // The angle between the legs as an arc with its value.
    void DrawSelect(KDC* dc) const override;
};
