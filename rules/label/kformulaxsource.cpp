#include "rules/label/kformulaxsource.h"

#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/label/kformulasource.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KFormulaXSource::classRecord = {"KFormulaXSource", &kRootObjectClass};

KFormulaXSource::KFormulaXSource() = default;

KFormulaXSource::KFormulaXSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value) : KSource(label) {
    AddSrc(p1);
    AddSrc(p2);
    AddData(value);
    Create();
}

int KFormulaXSource::IsValidate() const {
    return KFormulaSource::HasLabelShape(*this) ? 1 : 0;
}

int KFormulaXSource::Create() {
    if (!KFormulaSource::HasLabelShape(*this)) {
        return 0;
    }
    auto& label = *dynamic_cast<KFormula*>(GetAtDest(0));
    const KPoint& p1 = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& p2 = *KRuleAids::SrcPoint(*this, 1);
    label.SetFormulaText(GetAtData(0)->GetData());
    // A horizontal run at P1's height.
    const double x[3] = {p1.x, (p1.x + p2.x) / 2, p2.x};
    const double y[3] = {p1.y, p1.y, p1.y};
    label.InitFormulaPos(x, y);
    return 1;
}
