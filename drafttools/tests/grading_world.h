/*
 * Builds a grading scene for tests. GradingWorld fills its size group with one measurement row and
 * a column S0, S1, … per value, installs its own data library as the system's and chooses the
 * current column. AddPoint puts point records with uniform steps, or with a step list, into the
 * world's mark data, and StepsX reads a list's X steps back rounded to a millionth.
 * RecordingMarkTool logs the change calls the grading windows make, in call order. The destructor
 * resets the global data library and simple-data list to null.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/ksimpledata.h"
#include "drafttools/grading/kmarkeditortool.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/tests/size_rows_datalib.h"
#include "pattern/grading/kmarkdata.h"

// What the grading windows told their tool.
class RecordingMarkTool : public KMarkEditorTool {
public:
    // Records arrive in call order, so a test can check both which records changed and how often.
    void DataChanged(KMPointData* record) override { m_points.push_back(record); }
    void DataChanged(KMLineData* record) override { m_lines.push_back(record); }
    void SetModifiedFlag() override { ++m_modified; }

    std::vector<KMPointData*> m_points;
    std::vector<KMLineData*> m_lines;
    int m_modified = 0;
};

// A size group of the sizes given with one measurement row 胸围 holding the
// values, the column `base` current; the named values follow the size.
class GradingWorld : public DraftFixture {
public:
    // The group is emptied first, so every row and column comes from here. Each value is stored as
    // text through std::to_string, so 88 becomes "88.000000". A negative `base` leaves no current
    // column.
    GradingWorld(const std::vector<double>& chest, int base) {
        KSizeGroup& group = m_table.GetSizeGroup();
        group.Empty();
        group.AddRow(KSizeRow("胸围"));
        for (size_t i = 0; i < chest.size(); ++i) {
            group.AddCol(KSizeCol("S" + std::to_string(i)));
            group.SetData(0L, static_cast<long>(i), std::to_string(chest[i]));
        }
        KGlobalData::SetSysDataLib(&m_dataLib);
        if (base >= 0) {
            group.SetCurrCol(group.GetAtCol(base));
        } else {
            group.SetCurrCol(-1);
        }
    }
    ~GradingWorld() {
        KGlobalData::SetSysDataLib(nullptr);
        KGlobalData::SetSimpleDataList(nullptr);
    }
    KSizeGroup& Group() { return m_table.GetSizeGroup(); }
    // Selects the length unit whose name matches. An unknown name leaves the current unit, and if
    // names repeat, the last match wins.
    void UseUnit(const std::string& name) {
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        for (int i = 0; i < lengths->GetCount(); ++i) {
            if (lengths->GetAt(i)->GetUintName() == name) {
                lengths->SetCurrLenUnit(lengths->GetAt(i));
            }
        }
    }
    // A point record with uniform steps, or a list when steps are given.
    KMPointData* AddPoint(double x, double y, const std::vector<std::pair<double, double>>& list = {}) {
        auto record = std::make_unique<KMPointData>();
        record->GetDataX()->InitValue(x, 0);
        record->GetDataY()->InitValue(y, 0);
        if (!list.empty()) {
            record->CreateDataList();
            for (const auto& [dx, dy] : list) {
                record->AddDataList(dx, dy);
            }
        }
        KMPointData* raw = record.get();
        m_data.AddMPointData(std::move(record));
        return raw;
    }
    // The X steps of the list, to a millionth.
    static std::vector<double> StepsX(const KMPointData& record) {
        std::vector<double> steps;
        if (!record.GetDataList()) {
            return steps;
        }
        for (size_t i = 0; i < record.GetDataList()->size(); ++i) {
            double dx = 0;
            double dy = 0;
            record.GetAtDataList(static_cast<int>(i), dx, dy);
            steps.push_back(std::round(dx * 1e6) / 1e6);
        }
        return steps;
    }

    SizeRowsDataLib m_dataLib;
    KMarkData m_data;
    RecordingMarkTool m_tool;
};
