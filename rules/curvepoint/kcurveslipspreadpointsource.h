#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// P slid along a curve by half the distance of M1 and M2, backwards when the
// moving point Mv is the one nearer the curve's head, and brought back onto
// the curve along the normal. The curve must be made by a curve rule, whose
// first and last points are its head and tail. Sources: curve, P, M1, M2,
// Mv (the same object as M1 or M2).
class KCurveSlipSpreadPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 61;
    // Half length of the normal line through the slid point, mm.
    static constexpr double kNormalReach = 100;

    KCurveSlipSpreadPointSource();
    KCurveSlipSpreadPointSource(KPoint* dest, KPolyline* curve, KPoint* p, KPoint* m1, KPoint* m2,
                                KPoint* mv);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0, the point staying, when the curve has no curve rule with points or
    // the normal misses it.
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // The curve, M1-M2 with arrows at both ends and an arrow Mv->D.
    void DrawSelect(KDC* dc) const override;
};
