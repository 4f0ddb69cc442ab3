/*
 * Gives the formula label a horizontal run: P1 (0, 10) and P2 (40, 30) make the ends (0, 10) and
 * (40, 10), with the middle at (20, 10).
 */
#include "rules/label/kformulaxsource.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KFormulaXSource::classRecord = {"KFormulaXSource", &kRootObjectClass};

KFormulaXSource::KFormulaXSource() = default;

KFormulaXSource::KFormulaXSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value)
    : KFormulaRunSource(label, p1, p2, value) {
    Create();
}

void KFormulaXSource::Run(const KPoint& p1, const KPoint& p2, double x[3], double y[3]) const {
    // A horizontal run at P1's height.
    x[0] = p1.x;
    x[1] = (p1.x + p2.x) / 2;
    x[2] = p2.x;
    y[0] = p1.y;
    y[1] = p1.y;
    y[2] = p1.y;
}
