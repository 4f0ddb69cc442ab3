#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KObject;
class KPoint;

// A point held in the frame of A-B by two ratios of |A - B|: along the line
// from A towards B, and across it. It keeps its place when A and B move and
// stretch.
class KSourceScaleVertPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 58;

    KSourceScaleVertPoint();
    // Stores the destination and the name; computes nothing.
    explicit KSourceScaleVertPoint(KObject* dest);
    // Takes the ratios from where the tool placed the destination.
    KSourceScaleVertPoint(KObject* dest, KPoint* a, KPoint* b, KData* along, KData* across);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, two source points, two values.
    int IsValidate() const override;
    int Create() override;
    // 0, keeping both ratios, when A and B coincide.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The line A-B and an arrow from the point's foot on it to the point.
    void DrawSelect(KDC* dc) const override;
};
