#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point at a vertical offset from its source; positive upwards, that is towards smaller y.
class KSourceYLine : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 20;

    KSourceYLine();
    // Takes the value from where the tool placed the destination.
    KSourceYLine(KPoint* dest, KPoint* source, KData* offset);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, one source point, one value.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override;
    // Follows the drag and records the offset.
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // An arrow from the source to the destination.
    void DrawSelect(KDC* dc) const override;
};
