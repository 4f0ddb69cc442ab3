#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// A point at a signed length measured along a curve from P's place on it,
// beyond the ends along the end segments. Sources: curve, P.
class KCurveMeasurePointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 2;

    KCurveMeasurePointSource();
    KCurveMeasurePointSource(KPoint* dest, KPolyline* curve, KPoint* p, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0 on a curve of fewer than two points (the point then lies on 0, 0).
    int Create() override;
    // The length along the curve from P to the point.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The curve and P, always in pure red.
    void DrawSelect(KDC* dc) const override;
};
