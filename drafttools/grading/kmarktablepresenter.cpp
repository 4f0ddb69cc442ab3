/*
 * Shows a grading record's two steps per size in an editable list of three columns and writes
 * committed cells back into the record. Update builds one row per size column of the current size
 * group. Each row takes that size's steps from the record's per-size list when there is one, and
 * otherwise repeats the record's two uniform steps; values show in the current length unit with
 * two decimals. OnCellCommitted converts the typed text back, makes the per-size list on the first
 * differing value, drops it once all entries match the uniform steps again, and notifies the tool.
 */
#include "drafttools/grading/kmarktablepresenter.h"

#include <cmath>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunit.h"
#include "drafttools/grading/kmarkeditortool.h"
#include "drafttools/grading/kmarkrecords.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {

// Without a current length unit the value passes through unchanged; FromUnit applies the same unit
// in the other direction, so a shown value that is committed unedited comes back except for the
// rounding of its two-decimal text.
double ToUnit(double millimetres) {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    return unit ? unit->ConvertOut(millimetres) : millimetres;
}

double FromUnit(double value) {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    return unit ? unit->ConvertIn(value) : value;
}

// Steps typed in a unit come back through its factor: what differs by less
// than this counts as the same step.
constexpr double kSameStep = 1e-9;

// For example, 2.0 and 2.0000000001 differ by 1e-10, below kSameStep, so they count as equal and a
// cell retyped to its uniform value can still drop the per-size list.
bool SameStep(double a, double b) {
    return std::fabs(a - b) < kSameStep;
}

}  // namespace

KMarkTableView::~KMarkTableView() = default;

template <class Record>
KMarkTablePresenter<Record>::KMarkTablePresenter() {
    const auto& headers = KMarkRecords<Record>::kTableHeaders;
    // Only the first three headers are used: the size name, then one column per step component.
    m_list.SetColumns({headers[0], headers[1], headers[2]});
    m_list.SetOwner(this);
}

template <class Record>
int KMarkTablePresenter<Record>::DialogId() const {
    return KMarkRecords<Record>::kTableId;
}

template <class Record>
void KMarkTablePresenter<Record>::Clear() {
    m_record = nullptr;
    m_list.ResetEdit();
}

template <class Record>
void KMarkTablePresenter<Record>::Update() {
    m_list.DeleteAllItems();
    // The edit range is cleared before the early returns, so no cell stays editable in an empty
    // list.
    m_list.SetEditRange(-1, -1, -1, -1);
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    if (!m_record || !table) {
        return;
    }
    const KSizeGroup& group = table->GetSizeGroup();
    const int columns = group.GetColCount();
    const KSizeStepList* steps = m_record->GetDataList();
    // A per-size list whose length differs from the group's column count cannot be matched to
    // rows, so the user is told and the table stays empty.
    if (steps && static_cast<int>(steps->size()) != columns) {
        KPrompt::Message(kMismatch);
        return;
    }
    const double uniform[2] = {KMarkRecords<Record>::Step(*m_record, 0)->GetValue(),
                               KMarkRecords<Record>::Step(*m_record, 1)->GetValue()};
    for (int i = 0; i < columns; ++i) {
        const int row = m_list.AddRow(group.GetAtCol(i)->GetColName());
        for (int component = 0; component < 2; ++component) {
            const double value =
                steps ? (*steps)[static_cast<size_t>(i)]->GetValue(component) : uniform[component];
            // Column 0 holds the size name, so component 0 goes to column 1 and component 1 to
            // column 2.
            m_list.SetCellText(row, component + 1, KNumberText::FormatFixed(ToUnit(value), 2));
        }
    }
    // Editing is limited to the two step columns and rows 0 to columns-1, the same cells that
    // OnCellCommitted accepts.
    m_list.SetEditRange(1, 2, 0, columns - 1);
}

template <class Record>
void KMarkTablePresenter<Record>::OnCellCommitted(int row, int column) {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    // Column 0 is the size name and is never written back.
    if (!m_record || !table || row < 0 || column < 1 || column > 2) {
        return;
    }
    const int component = column - 1;
    const double value = FromUnit(KNumberText::ParseDouble(m_list.GetItemText(row, column)));
    const double uniformX = KMarkRecords<Record>::Step(*m_record, 0)->GetValue();
    const double uniformY = KMarkRecords<Record>::Step(*m_record, 1)->GetValue();
    if (KSizeStepList* steps = m_record->GetDataList()) {
        // A row past the list's end is ignored; the list is not grown.
        if (row >= static_cast<int>(steps->size())) {
            return;
        }
        (*steps)[static_cast<size_t>(row)]->SetValue(component, value);
        // After the edit the list is dropped when every entry matches the uniform steps, so
        // editing a size back to its uniform values returns the record to its uniform form.
        bool uniform = true;
        for (const auto& entry : *steps) {
            uniform = uniform && SameStep(entry->GetValue(0), uniformX) &&
                      SameStep(entry->GetValue(1), uniformY);
        }
        if (uniform) {
            m_record->DestoryDataList();
        }
    } else {
        // Without a list, a value equal to the uniform step changes nothing. Otherwise a list of
        // one uniform entry per column is made and only the edited cell differs: with 4 columns
        // and uniform steps (5, 3), committing 6 in row 2, column 1 gives (5,3), (5,3), (6,3),
        // (5,3).
        if (SameStep(value, component == 0 ? uniformX : uniformY)) {
            return;
        }
        const int columns = table->GetSizeGroup().GetColCount();
        if (row >= columns) {
            return;
        }
        m_record->CreateDataList();
        for (int i = 0; i < columns; ++i) {
            m_record->AddDataList(uniformX, uniformY);
        }
        (*m_record->GetDataList())[static_cast<size_t>(row)]->SetValue(component, value);
    }
    // The tool is told about every accepted commit, including one that dropped the list.
    if (m_tool) {
        m_tool->SetModifiedFlag();
        m_tool->DataChanged(m_record);
    }
}

template class KMarkTablePresenter<KMPointData>;
template class KMarkTablePresenter<KMLineData>;
