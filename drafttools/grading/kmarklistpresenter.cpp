/*
 * Turns grading records into rows of the edit list: the record's number, then its two uniform step
 * texts. Cell commits come back through OnCellCommitted. A plain number becomes the uniform step,
 * and any other text is spread over the sizes by SpreadFormula. OnEnter applies one edit box's
 * text to every listed row and then rebuilds the list. When the edit moves to a row, that row's
 * record goes to the table presenter and becomes the tool's selection.
 */
#include "drafttools/grading/kmarklistpresenter.h"

#include <type_traits>
#include <unordered_map>

#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/grading/kmarkeditortool.h"
#include "drafttools/grading/kmarkrecords.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

KMarkEditorView::~KMarkEditorView() = default;

std::string KMarkEditorView::ErrorText(int error) {
    // Codes 1 and 2 get their messages. Every other code, including 0, gives empty text, so no
    // prompt is shown.
    switch (error) {
    case 1:
        return kNotFound;
    case 2:
        return kDivideByZero;
    default:
        return {};
    }
}

template <class Record>
KMarkListPresenter<Record>::KMarkListPresenter() {
    const auto& headers = KMarkRecords<Record>::kHeaders;
    m_list.SetColumns({headers[0], headers[1], headers[2]});
    // The list reports commits and row moves back to this presenter.
    m_list.SetOwner(this);
}

template <class Record>
int KMarkListPresenter<Record>::DialogId() const {
    return KMarkRecords<Record>::kEditorId;
}

template <class Record>
const char* KMarkListPresenter<Record>::Caption() const {
    return KMarkRecords<Record>::kEditorCaption;
}

template <class Record>
const char* KMarkListPresenter<Record>::Label(int component) const {
    // Any nonzero component gets the second label.
    return KMarkRecords<Record>::kLabels[component == 0 ? 0 : 1];
}

template <class Record>
void KMarkListPresenter<Record>::Clear() {
    m_markData = nullptr;
    // The rows stay shown until the next Update, and only the in-place edit is reset.
    m_records.clear();
    m_list.ResetEdit();
}

template <class Record>
std::vector<Record*> KMarkListPresenter<Record>::WorkingSet() const {
    // Listed records take precedence. Otherwise every record of the data is used, in order, and
    // with no data the result is empty.
    if (!m_records.empty() || !m_markData) {
        return m_records;
    }
    std::vector<Record*> all;
    for (int i = 0; i < KMarkRecords<Record>::Count(*m_markData); ++i) {
        all.push_back(KMarkRecords<Record>::At(*m_markData, i));
    }
    return all;
}

template <class Record>
Record* KMarkListPresenter<Record>::GetRowRecord(int row) const {
    return row >= 0 && row < static_cast<int>(m_rowRecords.size())
               ? m_rowRecords[static_cast<size_t>(row)]
               : nullptr;
}

template <class Record>
void KMarkListPresenter<Record>::Update() {
    m_list.DeleteAllItems();
    m_rowRecords.clear();
    if (!m_markData) {
        // An empty range makes OnKeyDown refuse the arrow keys.
        m_list.SetEditRange(-1, -1, -1, -1);
        return;
    }
    // Each record's number in the grading data holding it: for points the
    // first piece of the layer that holds it, else the current data.
    std::unordered_map<const Record*, int> numbers;
    if constexpr (std::is_same_v<Record, KMPointData>) {
        // Emplace keeps the first number it sees. So a point held by the layer's pieces keeps its
        // number from the first piece that holds it, and the current data fills in only the
        // records not met there.
        for (int p = 0; m_layer && p < m_layer->GetPatternCount(); ++p) {
            const KMarkData& data = m_layer->GetAtPattern(p)->GetMarkData();
            for (int i = 0; i < KMarkRecords<Record>::Count(data); ++i) {
                numbers.emplace(KMarkRecords<Record>::At(data, i), i);
            }
        }
    }
    for (int i = 0; i < KMarkRecords<Record>::Count(*m_markData); ++i) {
        numbers.emplace(KMarkRecords<Record>::At(*m_markData, i), i);
    }
    for (Record* record : WorkingSet()) {
        const auto found = numbers.find(record);
        // A record held by no searched data shows -1.
        const int number = found == numbers.end() ? -1 : found->second;
        const int row = m_list.AddRow(std::to_string(number));
        m_list.SetCellText(row, 1, KMarkRecords<Record>::Step(*record, 0)->GetData());
        m_list.SetCellText(row, 2, KMarkRecords<Record>::Step(*record, 1)->GetData());
        m_rowRecords.push_back(record);
    }
    const int last = m_list.GetItemCount() - 1;
    // With no rows, last is -1, the row range is empty and BeginEdit hides the box.
    m_list.SetEditRange(1, 2, 0, last);
    m_list.BeginEdit(1, last);
}

template <class Record>
std::string KMarkListPresenter<Record>::SpreadFormula(Record& record, int component,
                                                      const std::string& formula) {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    if (!table) {
        return {};
    }
    KSizeGroup& group = table->GetSizeGroup();
    const int base = group.GetCurrColIndex();
    if (base < 0) {
        return {};
    }
    const int columns = group.GetColCount();
    // A record without per-size steps gets one per size column before they are filled.
    if (!record.GetDataList()) {
        record.CreateDataList();
        for (int i = 0; i < columns; ++i) {
            record.GetDataList()->push_back(std::make_unique<KData2>(kDataLength));
        }
    }
    KData value(kDataLength);
    value.SetData(formula);
    std::vector<double> sizes(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        // Each column is made current in turn so the formula is evaluated at that size.
        group.SetCurrCol(group.GetAtCol(i));
        value.Computer();
        sizes[static_cast<size_t>(i)] = value.GetUserValue();
    }
    KSizeStepList& steps = *record.GetDataList();
    for (int i = 0; i < columns && i < static_cast<int>(steps.size()); ++i) {
        const size_t at = static_cast<size_t>(i);
        double step = 0;
        // Each step is the difference to the next value toward the base size. For values {10, 12,
        // 15} with base 1, the steps are 2, 0 and 3.
        if (i < base) {
            step = sizes[at + 1] - sizes[at];
        } else if (i > base) {
            step = sizes[at] - sizes[at - 1];
        }
        steps[at]->SetData(component, "");
        steps[at]->SetUserValue(component, step);
    }
    // The per-size steps now carry the grading, so the uniform step is set to 0.
    KData* uniform = KMarkRecords<Record>::Step(record, component);
    uniform->SetData("");
    uniform->SetSign(1);
    uniform->SetUserValue(0);
    // The base size is made current again after the evaluation loop.
    group.SetCurrCol(group.GetAtCol(base));
    return KNumberText::FormatTrimmed(0.0);
}

template <class Record>
void KMarkListPresenter<Record>::ShowInTable(Record* record) {
    if (!m_table) {
        return;
    }
    // The table is cleared before it gets the new record, so no rows of the old record remain.
    m_table->Clear();
    m_table->SetRecord(record);
    m_table->Update();
}

template <class Record>
void KMarkListPresenter<Record>::Changed(Record* record) {
    if (!m_tool) {
        return;
    }
    // The document is marked modified before the tool redraws with the record as its selection.
    m_tool->SetModifiedFlag();
    m_tool->DataChanged(record);
}

template <class Record>
void KMarkListPresenter<Record>::OnCellCommitted(int row, int column) {
    Record* record = GetRowRecord(row);
    if (!record || column < 1 || column > 2) {
        return;
    }
    const int component = column - 1;
    KData* step = KMarkRecords<Record>::Step(*record, component);
    const std::string text = m_list.GetItemText(row, column);
    // Text that is not numeric is taken as a formula. The cell then shows "0" and the table is
    // refreshed, and the tool is always told of a change.
    if (!KString::IsNumeric(text)) {
        m_list.SetCellText(row, column, SpreadFormula(*record, component, text));
        ShowInTable(record);
        Changed(record);
        return;
    }
    const double value = KNumberText::ParseDouble(text);
    // The comparison is made before the value is overwritten, so re-entering the same number
    // neither marks the document modified nor redraws.
    const bool changed = value != step->GetUserValue();
    step->SetData("");
    step->SetSign(1);
    step->SetUserValue(value);
    step->SetData(text);
    keComputerError error = keNoError;
    step->Computer(&error);
    if (changed && m_tool) {
        m_tool->SetModifiedFlag();
    }
    const std::string message = ErrorText(static_cast<int>(error));
    if (!message.empty()) {
        // When there is an error, the message is shown instead of the tool's redraw.
        KPrompt::Message(message);
    } else if (changed && m_tool) {
        m_tool->DataChanged(record);
    }
}

template <class Record>
void KMarkListPresenter<Record>::OnEnter(int component) {
    if (m_rowRecords.empty()) {
        return;
    }
    // The rows are copied first because Update rebuilds m_rowRecords.
    const std::vector<Record*> rows = m_rowRecords;
    const std::string text = EditText(component);
    for (Record* record : rows) {
        if (!KString::IsNumeric(text)) {
            SpreadFormula(*record, component, text);
            continue;
        }
        // A number typed for every row drops the per-size steps, so that only the uniform step
        // grades the record.
        record->DestoryDataList();
        KData* step = KMarkRecords<Record>::Step(*record, component);
        step->SetData("");
        step->SetSign(1);
        step->SetUserValue(KNumberText::ParseDouble(text));
        step->SetData(text);
        step->Computer();
    }
    Update();
    // Every listed record has changed, so the table is shown with no record.
    ShowInTable(nullptr);
    // The tool hears of the change once, with the first row's record.
    Changed(rows.front());
}

template <class Record>
void KMarkListPresenter<Record>::OnEditRowChanged(int, int newRow) {
    // A row outside the list gives null, which empties the table and clears the tool's selection.
    Record* record = GetRowRecord(newRow);
    ShowInTable(record);
    if (m_tool) {
        m_tool->DataChanged(record);
    }
}

template class KMarkListPresenter<KMPointData>;
template class KMarkListPresenter<KMLineData>;
