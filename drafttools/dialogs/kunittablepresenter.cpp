/*
 * Runs the unit table dialog over the process-wide length and angle unit tables. It lists each
 * kind's units as rows, lets an icon click make a unit current, and reads, edits or adds units in
 * place. OnInitDialog records which units are current, and the start getters turn those records
 * back into units, so it must run first. m_edited is set by every edit or add, but not by a change
 * of current unit.
 */
#include "drafttools/dialogs/kunittablepresenter.h"

#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kangleunit.h"
#include "core/model/values/kangleunittable.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/klenunittable.h"
#include "platform/text/knumbertext.h"

// Indices are stored rather than pointers, with -1 standing for a missing table.
void KUnitTablePresenter::OnInitDialog() {
    const KLenUnitTable* lengths = KGlobalData::GetSysLenUnitTable();
    const KAngleUnitTable* angles = KGlobalData::GetSysAngleUnitTable();
    m_startLen = lengths ? lengths->GetCurrentIndex() : -1;
    m_startAng = angles ? angles->GetCurrentIndex() : -1;
}

// Any kind other than kLength reads the angle table, and both kinds come back as KLenUnit*. A
// missing table or a row outside 0..count-1 gives null.
KLenUnit* KUnitTablePresenter::UnitAt(int kind, int row) const {
    if (kind == kLength) {
        KLenUnitTable* table = KGlobalData::GetSysLenUnitTable();
        return table && row >= 0 && row < table->GetCount() ? table->GetAt(row) : nullptr;
    }
    KAngleUnitTable* table = KGlobalData::GetSysAngleUnitTable();
    return table && row >= 0 && row < table->GetCount() ? table->GetAt(row) : nullptr;
}

// Builds one row per unit: its name, its ratio fixed to six decimals, and 1 for the current unit.
// For example, three units with current index 1 give flags 0, 1 and 0. A missing table gives no
// rows.
std::vector<KUnitTablePresenter::Row> KUnitTablePresenter::GetRows(int kind) const {
    std::vector<Row> rows;
    int count = 0;
    int current = -1;
    if (kind == kLength) {
        const KLenUnitTable* table = KGlobalData::GetSysLenUnitTable();
        count = table ? table->GetCount() : 0;
        current = table ? table->GetCurrentIndex() : -1;
    } else {
        const KAngleUnitTable* table = KGlobalData::GetSysAngleUnitTable();
        count = table ? table->GetCount() : 0;
        current = table ? table->GetCurrentIndex() : -1;
    }
    for (int i = 0; i < count; ++i) {
        // The row is in range because i stays below the count, so unit is used unchecked.
        const KLenUnit* unit = UnitAt(kind, i);
        rows.push_back({unit->GetUintName(), KNumberText::FormatFixed(unit->GetCoeff(), 6), i == current ? 1 : 0});
    }
    return rows;
}

// Makes the clicked row's unit current in its table; a row outside the table does nothing.
void KUnitTablePresenter::OnClickIcon(int kind, int row) {
    if (!UnitAt(kind, row)) {
        return;
    }
    if (kind == kLength) {
        KLenUnitTable* table = KGlobalData::GetSysLenUnitTable();
        table->SetCurrLenUnit(table->GetAt(row));
    } else {
        KAngleUnitTable* table = KGlobalData::GetSysAngleUnitTable();
        table->SetCurrAngUnit(table->GetAt(row));
    }
}

// Returns false for a row outside the table and leaves name and ratio untouched.
bool KUnitTablePresenter::GetUnit(int kind, int row, std::string& name, double& ratio) const {
    const KLenUnit* unit = UnitAt(kind, row);
    if (!unit) {
        return false;
    }
    name = unit->GetUintName();
    ratio = unit->GetCoeff();
    return true;
}

// Renames and rescales the unit in place; m_edited is set only when the row exists.
void KUnitTablePresenter::SetUnit(int kind, int row, const std::string& name, double ratio) {
    if (KLenUnit* unit = UnitAt(kind, row)) {
        unit->SetUintName(name);
        unit->SetCoeff(ratio);
        m_edited = true;
    }
}

// New units carry kNoEnumID. When the kind's table is missing, nothing is added and m_edited stays
// false.
void KUnitTablePresenter::AddUnit(int kind, const std::string& name, double ratio) {
    if (kind == kLength) {
        if (KLenUnitTable* table = KGlobalData::GetSysLenUnitTable()) {
            table->Add(KLenUnit(KLenUnit::kNoEnumID, name, ratio));
            m_edited = true;
        }
    } else if (KAngleUnitTable* table = KGlobalData::GetSysAngleUnitTable()) {
        table->Add(KAngleUnit(KLenUnit::kNoEnumID, name, ratio));
        m_edited = true;
    }
}

// Returns null when OnInitDialog found no table, or when the table now holds no unit at the stored
// index.
KLenUnit* KUnitTablePresenter::GetStartLenUnit() const {
    KLenUnitTable* table = KGlobalData::GetSysLenUnitTable();
    return table && m_startLen >= 0 && m_startLen < table->GetCount() ? table->GetAt(m_startLen) : nullptr;
}

KAngleUnit* KUnitTablePresenter::GetStartAngUnit() const {
    KAngleUnitTable* table = KGlobalData::GetSysAngleUnitTable();
    return table && m_startAng >= 0 && m_startAng < table->GetCount() ? table->GetAt(m_startAng) : nullptr;
}
