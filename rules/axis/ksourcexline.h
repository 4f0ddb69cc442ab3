#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point at a horizontal offset from its source; positive to the right.
class KSourceXLine : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 19;

    KSourceXLine();
    // Takes the value from where the tool placed the destination.
    KSourceXLine(KPoint* dest, KPoint* source, KData* offset);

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
