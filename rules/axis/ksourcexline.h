#pragma once

#include "rules/axis/kaxisoffsetpoint.h"

// A point at a horizontal offset from its source; positive to the right.
class KSourceXLine : public KAxisOffsetPoint {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 19;

    KSourceXLine();
    // Takes the value from where the tool placed the destination.
    KSourceXLine(KPoint* dest, KPoint* source, KData* offset);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }

protected:
    void Place(KPoint& dest, const KPoint& source, double offset) const override;
    double OffsetOf(const KPoint& dest, const KPoint& source) const override;
};
