#include "rules/label/kformulaysource.h"

#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/label/kformulasource.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KFormulaYSource::classRecord = {"KFormulaYSource", &kRootObjectClass};

KFormulaYSource::KFormulaYSource() = default;

KFormulaYSource::KFormulaYSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value) : KSource(label) {
    AddSrc(p1);
    AddSrc(p2);
    AddData(value);
    Create();
}

int KFormulaYSource::IsValidate() const {
    return KFormulaSource::HasLabelShape(*this) ? 1 : 0;
}

int KFormulaYSource::Create() {
    if (!KFormulaSource::HasLabelShape(*this)) {
        return 0;
    }
    auto& label = *dynamic_cast<KFormula*>(GetAtDest(0));
    const KPoint& p1 = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& p2 = *KRuleAids::SrcPoint(*this, 1);
    label.SetFormulaText(GetAtData(0)->GetData());
    // A vertical run at P2's x.
    const double x[3] = {p2.x, p2.x, p2.x};
    const double y[3] = {p1.y, (p1.y + p2.y) / 2, p2.y};
    label.InitFormulaPos(x, y);
    return 1;
}
