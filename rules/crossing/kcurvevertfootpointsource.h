#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// The point of a curve nearest P: the foot on a segment or a vertex.
// Sources: curve, P.
class KCurveVertFootPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 7;

    KCurveVertFootPointSource();
    KCurveVertFootPointSource(KPoint* dest, KPolyline* curve, KPoint* p);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The curve and the line P-D.
    void DrawSelect(KDC* dc) const override;
};
