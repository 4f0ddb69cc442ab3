#pragma once

#include "rules/axis/kaxisoffsetpoint.h"

// A point at a distance from its source along one of the four diagonals. The
// diagonal (45, 135, 225 or 315 degrees, a constant) is chosen once, from
// where the tool placed the destination; a drag changes only the distance.
class KSource45Line : public KAxisOffsetPoint {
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

protected:
    void Place(KPoint& dest, const KPoint& source, double distance) const override;
    double OffsetOf(const KPoint& dest, const KPoint& source) const override;
};
