/*
 * Backs the one-value formula dialog and supplies the unit names, size-table check and write step
 * that the two-value presenter reuses. OnInitDialog prepares caption, default list, name and row;
 * the list handlers, "=" and OK then work through the single KFormulaRow, whose evaluations use
 * copies, so the value changes only in Write.
 */
#include "drafttools/base/kformulapresenter.h"

#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kangleunit.h"
#include "core/model/values/klenunit.h"
#include "platform/ui/kprompt.h"

KFormulaPresenter::KFormulaPresenter(KData* data) { SetData(data); }

void KFormulaPresenter::SetData(KData* data) { m_row.SetData(data); }

std::string KFormulaPresenter::LengthUnitName() {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    // Without a current length unit the fixed fall-back name is used; AngleUnitName does the same
    // for angles.
    return unit ? unit->GetUintName() : "毫米";
}

std::string KFormulaPresenter::AngleUnitName() {
    const KAngleUnit* unit = KGlobalData::GetSysCurrAngUnit();
    return unit ? unit->GetUintName() : "度";
}

void KFormulaPresenter::EnsureSizeTable() {
    const KSizeTable* table = KGlobalData::GetSysSizeTable();
    // Nothing happens without a system table or when it already has entries; only an existing
    // empty table is filled.
    if (!table || !table->IsEmpty()) {
        return;
    }
    if (KFormulaItemS::LoadDefaultSizeTable()) {
        if (KDataLib* library = KGlobalData::GetSysDataLib()) {
            library->CreateSimpleDataList();
        }
    } else {
        KPrompt::Message(kNoDefaultTable, kNoDefaultTableCaption, KPrompt::IconEnum::Warning);
    }
}

void KFormulaPresenter::Write(KData& data, const KData& computed) {
    // Both the formula text and the computed unsigned value are copied, so the value keeps its
    // formula beside its result.
    data.SetData(computed.GetData());
    data.SetUnsignedValue(computed.GetUnsignedValue());
}

void KFormulaPresenter::OnInitDialog() {
    const KData* data = GetData();
    m_caption = kCaption;
    // Only length and angle values get a unit in the caption; other types show the bare caption.
    if (data && data->GetDataType() == kDataLength) {
        m_caption += "  " + LengthUnitName();
    } else if (data && data->GetDataType() == kDataAngle) {
        m_caption += "      " + AngleUnitName();
    }
    m_defaults.clear();
    KFormulaItemS::ReadDefaultFormula(m_defaults);
    EnsureSizeTable();
    m_name = data && !data->GetDataName().empty() ? data->GetDataName() : kNameText;
    m_row.GetItems().SetFormulaData(GetData());
    m_row.SetFormula(data ? data->GetData() : std::string());
    m_row.CreateFormula(m_row.GetItems().GetDefaultFormula());
    m_row.RefreshFormula();
}

void KFormulaPresenter::OnDefaultSelected(int index) {
    if (index < 0 || index >= static_cast<int>(m_defaults.size())) {
        return;
    }
    OnDefaultTyped(m_defaults[static_cast<size_t>(index)].GetData());
}

// The typed text both rebuilds the items and becomes the formula, and the result is computed from
// the text, not rebuilt from the items.
void KFormulaPresenter::OnDefaultTyped(const std::string& text) {
    m_row.CreateFormula(text);
    m_row.SetFormula(text);
    m_row.RefreshResult();
}

bool KFormulaPresenter::OnEqual() {
    if (m_row.RefreshResult()) {
        return true;
    }
    KPrompt::Message(kSyntaxError);
    return false;
}

bool KFormulaPresenter::OnOK() {
    KData computed;
    if (!m_row.Evaluate(m_row.GetFormula(), computed)) {
        KPrompt::Message(kSyntaxError);
        return false;
    }
    // With no value attached the formula is still checked and OK still succeeds, writing nothing.
    if (KData* data = GetData()) {
        Write(*data, computed);
    }
    return true;
}
