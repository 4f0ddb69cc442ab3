/*
 * Drives the two-value formula dialog by running both rows through the steps the one-value
 * presenter uses, and borrows its caption, unit names, size-table check, messages and Write.
 * OnInitDialog must run first, since it fills the default list that OnInputClicked and
 * OnDefaultSelected need and builds both item rows.
 */
#include "drafttools/base/kformula2presenter.h"

#include "core/model/formula/kformulaitems.h"
#include "drafttools/base/kformulapresenter.h"
#include "platform/ui/kprompt.h"

KFormula2Presenter::KFormula2Presenter(KData* first, KData* second) { SetData(first, second); }

void KFormula2Presenter::SetData(KData* first, KData* second) {
    m_row1.SetData(first);
    m_row2.SetData(second);
}

std::string KFormula2Presenter::GetName(int row) const {
    // Any row number other than 2 names row 1, as GetRow does.
    const KData* data = (row == 2 ? m_row2 : m_row1).GetData();
    return data ? data->GetDataName() : KFormulaPresenter::kNameText;
}

void KFormula2Presenter::OnInitDialog() {
    m_caption = std::string(KFormulaPresenter::kCaption) + "    \t" +
                KFormulaPresenter::LengthUnitName() + "|" + KFormulaPresenter::AngleUnitName();
    m_defaults.clear();
    KFormulaItemS::ReadDefaultFormula(m_defaults);
    KFormulaPresenter::EnsureSizeTable();
    // Each row gets its value's text as formula, then an item row built from the items' default
    // formula, and RefreshFormula recomputes formula and result from those items.
    for (KFormulaRow* row : {&m_row1, &m_row2}) {
        const KData* data = row->GetData();
        row->GetItems().SetFormulaData(row->GetData());
        row->SetFormula(data ? data->GetData() : std::string());
        row->CreateFormula(row->GetItems().GetDefaultFormula());
        row->RefreshFormula();
    }
}

bool KFormula2Presenter::OnInputClicked(int row) {
    if (m_defaults.empty()) {
        return false;
    }
    // Any other number maps to row 1, so OnDefaultSelected always lands in one of the two rows.
    m_listRow = row == 2 ? 2 : 1;
    return true;
}

void KFormula2Presenter::OnDefaultSelected(int index) {
    if (index < 0 || index >= static_cast<int>(m_defaults.size())) {
        return;
    }
    // The row is the one from the last OnInputClicked, row 1 before any click.
    KFormulaRow& row = GetRow(m_listRow);
    row.CreateFormula(m_defaults[static_cast<size_t>(index)].GetData());
    row.RefreshFormula();
}

bool KFormula2Presenter::OnEqual(int row) {
    if (GetRow(row).RefreshResult()) {
        return true;
    }
    KPrompt::Message(KFormulaPresenter::kSyntaxError);
    return false;
}

bool KFormula2Presenter::OnOK() {
    KData computed1;
    KData computed2;
    // Both rows are evaluated into copies first, so a bad second formula leaves the first value
    // unwritten as well.
    if (!m_row1.Evaluate(m_row1.GetFormula(), computed1) ||
        !m_row2.Evaluate(m_row2.GetFormula(), computed2)) {
        KPrompt::Message(KFormulaPresenter::kSyntaxError);
        return false;
    }
    if (KData* first = m_row1.GetData()) {
        KFormulaPresenter::Write(*first, computed1);
    }
    if (KData* second = m_row2.GetData()) {
        KFormulaPresenter::Write(*second, computed2);
    }
    return true;
}
