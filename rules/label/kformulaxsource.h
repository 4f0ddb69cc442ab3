#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KFormula;
class KPoint;

// A formula label running horizontally from P1 to P2's x at P1's height,
// worded with the value's own text.
// Destination: the label, drawn as an object of the frame. Sources: P1, P2.
// Value: the value whose text the label shows.
class KFormulaXSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 45;

    KFormulaXSource();
    KFormulaXSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0, the label untouched, for lists of another shape.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};
