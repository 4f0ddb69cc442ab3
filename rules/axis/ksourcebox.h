#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// The far corner of a rectangle: the source moved right by the width and up
// (towards smaller y) by the height. The three derived rules compute the
// same and differ only in the construction lines they show.
class KSourceBox : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 22;

    KSourceBox();
    // Takes width and height from where the tool placed the destination.
    KSourceBox(KPoint* dest, KPoint* source, KData* width, KData* height);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, one source point, two values.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override;
    // Follows the drag: both width and height change.
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The construction lines (DrawAids), then the point.
    void DrawSelect(KDC* dc) const override;

protected:
    // The rectangle with opposite corners source and destination.
    virtual void DrawAids(KDC* dc, const KPoint& source, const KPoint& dest) const;
};
