#pragma once

#include "rules/axis/kaxisoffsetpoint.h"

// A point at a vertical offset from its source; positive upwards, that is towards smaller y.
class KSourceYLine : public KAxisOffsetPoint {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 20;

    KSourceYLine();
    // Takes the value from where the tool placed the destination.
    KSourceYLine(KPoint* dest, KPoint* source, KData* offset);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }

protected:
    void Place(KPoint& dest, const KPoint& source, double offset) const override;
    double OffsetOf(const KPoint& dest, const KPoint& source) const override;
};
