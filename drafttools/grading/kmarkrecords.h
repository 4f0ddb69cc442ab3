#pragma once

#include "pattern/grading/kmarkdata.h"

class KMarkEditorTool;

// What the grading editor windows need of the two kinds of records they
// edit: the step value of a component (0 the X or first end, 1 the Y or
// second end), the records of a piece's grading data and the names the
// windows show.
template <class Record>
struct KMarkRecords;

template <>
struct KMarkRecords<KMPointData> {
    static constexpr const char* kEditorCaption = "点放码编辑器";
    static constexpr const char* kHeaders[3] = {"序号", "X", "Y"};
    static constexpr const char* kTableHeaders[3] = {"号型", "X", "Y"};
    static constexpr const char* kLabels[2] = {"X", "Y"};
    static constexpr int kEditorId = 4151;
    static constexpr int kTableId = 4152;

    static KData* Step(KMPointData& record, int component) {
        return component == 0 ? record.GetDataX() : record.GetDataY();
    }
    static int Count(const KMarkData& data) { return data.GetMPointDataCount(); }
    static KMPointData* At(const KMarkData& data, int i) { return data.GetAtMPointData(i); }
    static int Find(const KMarkData& data, const KMPointData* record) {
        return data.FindMPointData(record);
    }
};

template <>
struct KMarkRecords<KMLineData> {
    static constexpr const char* kEditorCaption = "线放码编辑器";
    static constexpr const char* kHeaders[3] = {"序号", "端点1", "端点2"};
    static constexpr const char* kTableHeaders[3] = {"号型", "端点1", "端点2"};
    static constexpr const char* kLabels[2] = {"首", "尾"};
    static constexpr int kEditorId = 4154;
    static constexpr int kTableId = 4155;

    static KData* Step(KMLineData& record, int component) {
        return component == 0 ? record.GetData1() : record.GetData2();
    }
    static int Count(const KMarkData& data) { return data.GetMLineDataCount(); }
    static KMLineData* At(const KMarkData& data, int i) { return data.GetAtMLineData(i); }
    static int Find(const KMarkData& data, const KMLineData* record) {
        return data.FindMLineData(record);
    }
};
