#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// A point at a ratio of the length along a curve (sources [curve]) or along
// its part between two points (sources [start, curve, end]); constant 0 is
// the ratio, 0 at the start. Dragging slides the point along the curve.
class KCurveSlipPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1004;

    KCurveSlipPointSource();
    // Both take the ratio from the point's present position.
    KCurveSlipPointSource(KPoint* point, KPolyline* curve);
    KCurveSlipPointSource(KPoint* point, KPoint* start, KPolyline* curve, KPoint* end);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination, one or three sources, one constant.
    int IsValidate() const override;
    // Puts the point at the ratio along the curve (not clamped); 0 for a rule
    // of the wrong shape or a part of fewer than two points.
    int Create() override;
    // Takes the ratio from the point's position.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The point and, dotted in the selection colour, the curve or the part it
    // slides on, the part with an arrow at its end.
    void DrawSelect(KDC* dc) const override;
    int CanEdit() override { return 1; }

private:
    // The chain the point slides on: the curve, or its part between start
    // and end; false when the rule cannot have one.
    bool Track(KPolyline& track) const;
};
