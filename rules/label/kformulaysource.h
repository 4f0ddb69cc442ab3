#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KFormula;
class KPoint;

// A formula label running vertically at P2's x from P1's height to P2,
// worded with the value's own text.
// Destination: the label, drawn as an object of the frame. Sources: P1, P2.
// Value: the value whose text the label shows.
class KFormulaYSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 46;

    KFormulaYSource();
    KFormulaYSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0, the label untouched, for lists of another shape.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};
