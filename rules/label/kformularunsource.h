#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KFormula;
class KPoint;

// What the horizontal and vertical formula labels share: a label worded with
// the value's own text, laid along a run that a rule takes from P1 and P2.
// Destination: the label, drawn as an object of the frame. Sources: P1, P2.
// Value: the value whose text the label shows.
class KFormulaRunSource : public KSource {
public:
    int IsValidate() const override;
    // 0, the label untouched, for lists of another shape.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}

protected:
    KFormulaRunSource() = default;
    // Fills the lists; the rule lays the label once it is whole.
    KFormulaRunSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value);

    // The start, middle and end of the run.
    virtual void Run(const KPoint& p1, const KPoint& p2, double x[3], double y[3]) const = 0;
};
