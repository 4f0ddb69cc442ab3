#pragma once

#include "core/model/values/klenunit.h"
#include "core/model/values/kunitlist.h"

// The length units: the five built-ins (millimetre to foot) followed by any
// units a user added; the centimetre is current after emptying.
class KLenUnitTable : public KUnitList<KLenUnit> {
public:
    static constexpr int kBuiltInCount = 5;

    KLenUnitTable();

    void SetCurrLenUnit(const KLenUnit* unit) { SetCurrent(unit); }
    KLenUnit* GetCurrLenUnit() { return GetCurrent(); }
    const KLenUnit* GetCurrLenUnit() const { return GetCurrent(); }
};
