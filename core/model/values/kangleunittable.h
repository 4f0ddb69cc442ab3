#pragma once

#include "core/model/values/kangleunit.h"
#include "core/model/values/kunitlist.h"

// The angle units: degree and radian followed by any units a user added; the
// degree is current after emptying.
class KAngleUnitTable : public KUnitList<KAngleUnit> {
public:
    static constexpr int kBuiltInCount = 2;

    KAngleUnitTable();

    void SetCurrAngUnit(const KAngleUnit* unit) { SetCurrent(unit); }
    KAngleUnit* GetCurrAngUnit() { return GetCurrent(); }
    const KAngleUnit* GetCurrAngUnit() const { return GetCurrent(); }
};
