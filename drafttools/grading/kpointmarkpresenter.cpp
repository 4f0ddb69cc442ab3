/*
 * Runs the point grading editor's list commands over a set of point records. Each record holds its
 * two steps either as uniform values or as a per-size list with one entry per column. StepsOf
 * reads a record's steps into one array per column whatever their form, Increase and Proportion
 * compute new arrays, and SetSteps writes them back, collapsing equal entries into the uniform
 * form. OnCommand takes the records from WorkingSet, refreshes the list and table afterwards and
 * returns focus through m_focusX; Clear resets only the record of the edited cell.
 */
#include "drafttools/grading/kpointmarkpresenter.h"

#include <array>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/grading/kmarkeditortool.h"
#include "pattern/grading/kmpointdata.h"

namespace {

using Steps = std::vector<std::array<double, 2>>;

// The steps of every column: the list's entries, else the uniform values.
Steps StepsOf(KMPointData& record, int columns) {
    Steps steps(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        auto& step = steps[static_cast<size_t>(i)];
        // With a list, each column reads its own entry through GetAtDataList; without one, every
        // column repeats the uniform pair.
        if (record.GetDataList()) {
            record.GetAtDataList(i, step[0], step[1]);
        } else {
            step = {record.GetDataX()->GetValue(), record.GetDataY()->GetValue()};
        }
    }
    return steps;
}

// The new steps as the record's list; a list of equal entries collapses
// into the uniform values.
void SetSteps(KMPointData& record, const Steps& steps) {
    // An empty array counts as equal but is not collapsed: it falls through to an empty list.
    bool equal = true;
    for (const auto& step : steps) {
        equal = equal && step == steps.front();
    }
    if (equal && !steps.empty()) {
        record.DestoryDataList();
        // The uniform steps lose their data text and take the common values; for example, steps
        // (2,1), (2,1), (2,1) become uniform X 2 and Y 1 with no list.
        record.GetDataX()->SetData("");
        record.GetDataX()->InitValue(steps.front()[0], 0);
        record.GetDataY()->SetData("");
        record.GetDataY()->InitValue(steps.front()[1], 0);
        return;
    }
    record.CreateDataList();
    for (const auto& step : steps) {
        record.AddDataList(step[0], step[1]);
    }
    // Once a list holds the steps, the uniform values are reset the same way ClearEditedRecord
    // resets them.
    record.GetDataX()->InitValue(0, 1);
    record.GetDataY()->InitValue(0, 1);
}

// A record without a list always fits; a record with a list fits only when it has one entry per
// column.
bool ListFits(const KMPointData& record, int columns) {
    return !record.GetDataList() || static_cast<int>(record.GetDataList()->size()) == columns;
}

}  // namespace

std::vector<std::pair<int, const char*>> KPointMarkPresenter::Commands() const {
    return {{kIdIncrease, "递增"}, {kIdProportion, "比例"}, {kIdEqualDivision, "等比"},
            {kIdClear, "清除"}};
}

bool KPointMarkPresenter::Increase(const std::vector<KMPointData*>& records, int columns) {
    if (records.size() < 2) {
        return false;
    }
    // The loop runs front to back and reads record k-1 after that record was already updated, so
    // the steps accumulate: uniform (1,1) on three records becomes (1,1), (2,2), (3,3). The first
    // record never changes.
    for (size_t k = 1; k < records.size(); ++k) {
        Steps steps = StepsOf(*records[k], columns);
        const Steps before = StepsOf(*records[k - 1], columns);
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i][0] += before[i][0];
            steps[i][1] += before[i][1];
        }
        SetSteps(*records[k], steps);
    }
    return true;
}

bool KPointMarkPresenter::Proportion(const std::vector<KMPointData*>& records, int columns,
                                     bool equalParts) {
    // A first record, a last record and at least one record between them are needed; the first and
    // last stay unchanged and supply the endpoints.
    if (records.size() < 3) {
        return false;
    }
    KMPointData& first = *records.front();
    KMPointData& last = *records.back();
    if (!ListFits(first, columns) || !ListFits(last, columns)) {
        return false;
    }
    const Steps from = StepsOf(first, columns);
    const Steps to = StepsOf(last, columns);
    const size_t inner = records.size() - 2;
    for (size_t k = 1; k <= inner; ++k) {
        KMPointData& record = *records[k];
        // With equal parts, inner record k goes k/(inner+1) of the way: 5 records give inner 3, so
        // the ratios are 0.25, 0.5 and 0.75. Otherwise each record's own user values on X and Y
        // are the ratios. From 2 to 6 at 0.25 gives 3.
        const double part = static_cast<double>(k) / static_cast<double>(inner + 1);
        const double fx = equalParts ? part : record.GetDataX()->GetUserValue();
        const double fy = equalParts ? part : record.GetDataY()->GetUserValue();
        Steps steps(from.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i] = {from[i][0] + (to[i][0] - from[i][0]) * fx,
                        from[i][1] + (to[i][1] - from[i][1]) * fy};
        }
        SetSteps(record, steps);
    }
    return true;
}

void KPointMarkPresenter::ClearEditedRecord() {
    int column = -1;
    int row = -1;
    m_list.GetEditCell(&column, &row);
    KMPointData* record = GetRowRecord(row);
    if (!record) {
        return;
    }
    // Both steps lose their data text and are reset, and the per-size list is removed.
    for (KData* step : {record->GetDataX(), record->GetDataY()}) {
        step->SetData("");
        step->InitValue(0, 1);
    }
    record->DestoryDataList();
    Update();
    ShowInTable(record);
    if (m_tool) {
        m_tool->SetModifiedFlag();
    }
    if (m_focusX) {
        m_focusX();
    }
}

void KPointMarkPresenter::OnCommand(int id) {
    if (id == kIdClear) {
        ClearEditedRecord();
        return;
    }
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    // Ids other than the three grading commands and Clear are ignored, as is any command when
    // there is no size table.
    if (!table || (id != kIdIncrease && id != kIdProportion && id != kIdEqualDivision)) {
        return;
    }
    const int columns = table->GetSizeGroup().GetColCount();
    const std::vector<KMPointData*> records = WorkingSet();
    // changed only decides the modified flag; the list and table refresh even when the command
    // refused its records.
    const bool changed = id == kIdIncrease ? Increase(records, columns)
                                           : Proportion(records, columns, id == kIdEqualDivision);
    m_list.ResetEdit();
    Update();
    ShowInTable(records.empty() ? nullptr : records.front());
    if (changed && m_tool) {
        m_tool->SetModifiedFlag();
    }
    if (m_focusX) {
        m_focusX();
    }
}
