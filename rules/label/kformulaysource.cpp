/*
 * Gives the formula label a vertical run: P1 (0, 10) and P2 (40, 30) make the ends (40, 10) and
 * (40, 30), with the middle at (40, 20).
 */
#include "rules/label/kformulaysource.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KFormulaYSource::classRecord = {"KFormulaYSource", &kRootObjectClass};

KFormulaYSource::KFormulaYSource() = default;

KFormulaYSource::KFormulaYSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value)
    : KFormulaRunSource(label, p1, p2, value) {
    Create();
}

void KFormulaYSource::Run(const KPoint& p1, const KPoint& p2, double x[3], double y[3]) const {
    // A vertical run at P2's x.
    x[0] = p2.x;
    x[1] = p2.x;
    x[2] = p2.x;
    y[0] = p1.y;
    y[1] = (p1.y + p2.y) / 2;
    y[2] = p2.y;
}
