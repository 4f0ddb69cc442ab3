#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// The point of a curve at a straight distance from P: the first crossing of
// the circle about P with the curve for a length of 0 or more, the last for
// a negative one. Computing removes repeated points from the curve itself.
// Sources: P, curve.
class KCurveRadianPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 10;

    KCurveRadianPointSource();
    KCurveRadianPointSource(KPoint* dest, KPoint* p, KPolyline* curve, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0 with the point on P when no segment yields a point; 0, the point
    // staying, for lists of another shape.
    int Create() override;
    // |P - D|, negative unless D lies ahead of P's foot along the curve;
    // 0 on a curve of fewer than two points.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The curve and an arrow P->D.
    void DrawSelect(KDC* dc) const override;
};
