#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Where the normal of a curve at P, on the side the normal turns to, meets
// the curve again; the curve's first point when it does not. Sources: P,
// curve.
class KHeyeCurveParallelPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 69;
    // Length of the normal, mm.
    static constexpr double kNormalReach = 10000;
    // How far the search starts from P, so that P itself is not found, mm.
    static constexpr double kStartGap = 0.01;

    KHeyeCurveParallelPointSource();
    KHeyeCurveParallelPointSource(KPoint* dest, KPoint* p, KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0 only for an empty curve.
    int Create() override;
    int CreateData() override { return 0; }
    void Draw(KDC* dc) const override;
    // An arrow P->D.
    void DrawSelect(KDC* dc) const override;
};
