/*
 * Lists the picked split sections of m_grid with their signs, one row each, then their signed
 * total in the display unit. Add keeps m_indexes and m_signs the same length, which Total, GetRows
 * and OnDblClk rely on.
 */
#include "marker/dialogs/kmeasurelistpresenter.h"

#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunit.h"
#include "platform/text/knumbertext.h"

namespace {

std::string Trimmed(double value) {
    // Two decimals, then trimmed by KString.
    std::string text = KNumberText::FormatFixed(value, 2);
    KString::TrimNumberString(text);
    return text;
}

}  // namespace

void KMeasureListPresenter::Add(int index, int sign) {
    m_indexes.push_back(index);
    m_signs.push_back(sign);
}

bool KMeasureListPresenter::HasColumns() const {
    KSizeTable* sizes = KGlobalData::GetSysSizeTable();
    return sizes && sizes->GetCurrGroup();
}

std::vector<std::string> KMeasureListPresenter::GetColumns() const {
    if (!HasColumns()) return {};
    return {kColumnName, kColumnSign, kColumnValue};
}

double KMeasureListPresenter::SectionLength(int k) const {
    // An index from an older copy of the lines measures nothing rather than
    // reading past the list.
    if (k < 0 || k >= m_grid.GetXSplitCount()) return 0;
    // With split lines at 100 and 250, section 0 measures 100 and section 1 measures 150.
    const double from = k == 0 ? 0 : m_grid.GetAtXSplit(k - 1);
    const double length = m_grid.GetAtXSplit(k) - from;
    return m_unit ? m_unit->ConvertOut(length) : length;
}

double KMeasureListPresenter::Total() const {
    double total = 0;
    // A signed sum: +150 and -100 give 50.
    for (size_t i = 0; i < m_indexes.size(); ++i) total += m_signs[i] * SectionLength(m_indexes[i]);
    return total;
}

std::vector<std::vector<std::string>> KMeasureListPresenter::GetRows() const {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(m_indexes.size() + 1);
    for (size_t i = 0; i < m_indexes.size(); ++i) {
        // A zero sign shows as +.
        rows.push_back({kRowName, m_signs[i] >= 0 ? "+" : "-", Trimmed(SectionLength(m_indexes[i]))});
    }
    // Only the total row carries the unit's name.
    const std::string unit = m_unit ? m_unit->GetUintName() : kDefaultUnit;
    rows.push_back({kTotalName, "", Trimmed(Total()) + unit});
    return rows;
}

bool KMeasureListPresenter::OnDblClk(int row) {
    // The total row sits at index m_signs.size(), so it falls outside this range and changes
    // nothing.
    if (row < 0 || row >= static_cast<int>(m_signs.size())) return false;
    m_signs[row] = -m_signs[row];
    return true;
}
