/*
 * Lays a formula label along a three-point run that a subclass's Run derives from P1 and P2, with
 * the value's own text as the wording.
 */
#include "rules/label/kformularunsource.h"

#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/label/kformulasource.h"
#include "rules/library/kruleaids.h"

// Does not call Create, because Run is pure virtual at this level; each subclass constructor calls
// Create once the object is whole.
KFormulaRunSource::KFormulaRunSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value)
    : KSource(label) {
    AddSrc(p1);
    AddSrc(p2);
    AddData(value);
}

int KFormulaRunSource::IsValidate() const {
    return KFormulaSource::HasLabelShape(*this) ? 1 : 0;
}

int KFormulaRunSource::Create() {
    if (!KFormulaSource::HasLabelShape(*this)) {
        return 0;
    }
    auto& label = *dynamic_cast<KFormula*>(GetAtDest(0));
    label.SetFormulaText(GetAtData(0)->GetData());
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    Run(*KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1), x, y);
    label.InitFormulaPos(x, y);
    return 1;
}
