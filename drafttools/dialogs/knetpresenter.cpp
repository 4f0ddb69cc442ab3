/*
 * Edits a grid's line count and spacing. Fill puts one row per size of the current group into the
 * editable list, with the spacing in the user unit. OnSpaceEnter spreads the box's text over the
 * rows, as a plain number or as a formula computed for each size. OnCellCommitted keeps the box in
 * step with the rows. OnOK stores the count and converts the rows back to millimetres: a single
 * spacing when all rows agree, otherwise one value per size.
 */
#include "drafttools/dialogs/knetpresenter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "drafttools/dialogs/kpieceoptionpresenters.h"
#include "pattern/model/knetdata.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"
#include "platform/ui/kprompt.h"

namespace {

// "%.2f" with trailing zeros removed.
std::string RowText(double value) {
    std::string text = KNumberText::FormatFixed(value, 2);
    KString::TrimNumberString(text);
    return text;
}

KSizeGroup* CurrentGroup() {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    return table ? table->GetCurrGroup() : nullptr;
}

}  // namespace

KNetPresenter::KNetPresenter() {
    // The list has a size-name column and a spacing column. Setting the owner routes cell commits
    // back to OnCellCommitted.
    m_list.SetColumns({"号型", "间隔"});
    m_list.SetOwner(this);
}

void KNetPresenter::OnInitDialog() {
    m_strUnit = KPieceOptionUnit::Name();
    Fill();
}

void KNetPresenter::Fill() {
    m_list.DeleteAllItems();
    // Editing is switched off while the list is rebuilt. It is set again below only when rows
    // exist.
    m_list.SetEditRange(-1, -1, -1, -1);
    if (!m_pNet) {
        return;
    }
    m_nCount = m_pNet->GetCount();
    // The box shows the grid's single spacing, converted to the user unit.
    m_strSpace = KNumberText::FormatTrimmed(KPieceOptionUnit::ToUser(m_pNet->GetSpace()));
    const KSizeGroup* group = CurrentGroup();
    const int sizes = group ? group->GetColCount() : 0;
    const std::vector<double>& perSize = m_pNet->GetSpaceA();
    for (int i = 0; i < sizes; ++i) {
        const int row = m_list.AddRow(group->GetAtCol(i)->GetColName());
        double spacing = m_pNet->GetSpace();
        // A per-size list takes precedence over the single spacing. Sizes beyond the list get 0,
        // so three sizes with {10, 12} show 10, 12 and 0.
        if (!perSize.empty()) {
            spacing = static_cast<size_t>(i) < perSize.size() ? perSize[static_cast<size_t>(i)] : 0;
        }
        SetRowSpacing(row, KPieceOptionUnit::ToUser(spacing));
    }
    if (m_list.GetItemCount() > 0) {
        m_list.SetEditRange(1, 1, 0, m_list.GetItemCount() - 1);
    }
}

void KNetPresenter::SetRowSpacing(int row, double spacing) {
    m_list.SetCellText(row, 1, RowText(spacing));
}

void KNetPresenter::OnSpaceEnter() {
    const int rows = m_list.GetItemCount();
    if (rows < 1) {
        return;
    }
    // A plain number is already in the user unit and goes into every row as it is.
    if (KString::IsNumeric(m_strSpace)) {
        const double spacing = KNumberText::ParseDouble(m_strSpace);
        for (int row = 0; row < rows; ++row) {
            SetRowSpacing(row, spacing);
        }
        return;
    }
    KSizeGroup* group = CurrentGroup();
    // A formula needs a current size so it can be made current again after each size is tried.
    const int current = group ? group->GetCurrColIndex() : -1;
    if (current < 0) {
        KPrompt::Message(kNoCurrentSize, kCaption);
        return;
    }
    // A size whose value does not compute gets 0; when none computes the
    // list stays as it was.
    KData value(kDataLength);
    std::vector<double> spacings(static_cast<size_t>(group->GetColCount()), 0.0);
    bool computed = false;
    for (int i = 0; i < group->GetColCount(); ++i) {
        // Each size is made current so the formula is worked out for it. The design itself is not
        // recomputed here.
        group->SetCurrCol(i);
        value.SetData(m_strSpace);
        if (value.Computer()) {
            spacings[static_cast<size_t>(i)] = value.GetUserValue();
            computed = true;
        }
    }
    group->SetCurrCol(current);
    if (!computed) {
        return;
    }
    // Rows and computed values are paired only as far as both reach.
    for (int row = 0; row < rows && row < static_cast<int>(spacings.size()); ++row) {
        SetRowSpacing(row, spacings[static_cast<size_t>(row)]);
    }
}

bool KNetPresenter::SameSpacing(double& spacing) const {
    const int rows = m_list.GetItemCount();
    if (rows < 1) {
        return false;
    }
    spacing = KNumberText::ParseDouble(m_list.GetItemText(0, 1));
    for (int row = 1; row < rows; ++row) {
        // Parsed texts are compared exactly, so "10" and "10.0" count as the same spacing.
        if (KNumberText::ParseDouble(m_list.GetItemText(row, 1)) != spacing) {
            return false;
        }
    }
    return true;
}

void KNetPresenter::OnCellCommitted(int, int column) {
    if (column != 1) {
        return;
    }
    double spacing = 0;
    // The box is emptied when the rows differ. The callback lets the window show the new box text.
    m_strSpace = SameSpacing(spacing) ? KNumberText::FormatTrimmed(spacing) : std::string();
    if (m_spaceChanged) {
        m_spaceChanged();
    }
}

bool KNetPresenter::OnOK(const std::string& countText) {
    double count = 0;
    if (!KDialogNumber::Check(countText, count)) {
        return false;
    }
    // The count is clamped to the int range before the cast, because converting an out-of-range
    // double to int is undefined. For example, 1e12 becomes INT32_MAX.
    m_nCount = static_cast<int>(std::clamp(count, static_cast<double>(INT32_MIN),
                                           static_cast<double>(INT32_MAX)));
    if (!m_pNet) {
        // Without a grid, only m_nCount keeps the typed count.
        return true;
    }
    m_pNet->SetCount(m_nCount);
    std::vector<double>& perSize = m_pNet->GetSpaceA();
    // The per-size list is emptied first. When all rows agree it stays empty and only the single
    // spacing is stored.
    perSize.clear();
    double spacing = 0;
    if (SameSpacing(spacing)) {
        m_pNet->SetSpace(KPieceOptionUnit::ToMm(spacing));
        return true;
    }
    // Otherwise the single spacing becomes 0, and each row adds its value in millimetres in list
    // order.
    m_pNet->SetSpace(0);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        perSize.push_back(KPieceOptionUnit::ToMm(KNumberText::ParseDouble(m_list.GetItemText(row, 1))));
    }
    return true;
}
