#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point at a distance from its source along one of the four diagonals. The
// diagonal (45, 135, 225 or 315 degrees, a constant) is chosen once, from
// where the tool placed the destination; a drag changes only the distance.
class KSource45Line : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 21;

    KSource45Line();
    KSource45Line(KPoint* dest, KPoint* source, KData* distance);

    // The diagonal, in degrees, on which a point placed at `dest` lies.
    static double QuadrantAngle(const KPoint& source, const KPoint& dest);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, one source point, one value, one constant.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // An arrow from the source to the destination.
    void DrawSelect(KDC* dc) const override;
};
