#pragma once

#include "rules/label/kformularunsource.h"

// A formula label running vertically at P2's x from P1's height to P2,
// worded with the value's own text.
class KFormulaYSource : public KFormulaRunSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 46;

    KFormulaYSource();
    KFormulaYSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }

protected:
    void Run(const KPoint& p1, const KPoint& p2, double x[3], double y[3]) const override;
};
