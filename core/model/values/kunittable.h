#pragma once

#include "core/model/values/kangleunittable.h"
#include "core/model/values/klenunittable.h"

// The pair of unit lists every size table owns; its current units are the
// display units of every length and angle the user sees.
class KUnitTable {
public:
    KUnitTable() = default;
    // A copy has its own units, with the current units at the same places.
    KUnitTable(const KUnitTable& other) = default;
    KUnitTable& operator=(const KUnitTable& other) = default;
    virtual ~KUnitTable();

    KLenUnitTable* GetLenUnitTable() { return &m_lengths; }
    const KLenUnitTable* GetLenUnitTable() const { return &m_lengths; }
    KAngleUnitTable* GetAngleUnitTable() { return &m_angles; }
    const KAngleUnitTable* GetAngleUnitTable() const { return &m_angles; }
    KLenUnit* GetCurrLenUnit() { return m_lengths.GetCurrLenUnit(); }
    KAngleUnit* GetCurrAngUnit() { return m_angles.GetCurrAngUnit(); }

private:
    KLenUnitTable m_lengths;
    KAngleUnitTable m_angles;
};
