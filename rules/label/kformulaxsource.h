#pragma once

#include "rules/label/kformularunsource.h"

// A formula label running horizontally from P1 to P2's x at P1's height,
// worded with the value's own text.
class KFormulaXSource : public KFormulaRunSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 45;

    KFormulaXSource();
    KFormulaXSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }

protected:
    void Run(const KPoint& p1, const KPoint& p2, double x[3], double y[3]) const override;
};
