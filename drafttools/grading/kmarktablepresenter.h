#pragma once

#include <string>

#include "drafttools/grading/keditlistcells.h"

class KMarkEditorTool;
class KMLineData;
class KMPointData;

// What the per-size table's window needs of its presenter, whatever the
// record kind.
class KMarkTableView {
public:
    static constexpr int kIdList = 4053;
    static constexpr const char* kCaption = "不等差表";
    static constexpr const char* kMismatch = "该点放码数据个数和尺寸表不匹配,请删除重新放码!";

    virtual ~KMarkTableView();
    virtual KEditListCells& List() = 0;
    virtual int DialogId() const = 0;
};

// The per-size table ("不等差表") of one grading record without its window:
// one row per size column of the current size group with the record's two
// steps in the current length unit; a committed cell sets that size's step
// in the record's per-size list, made when missing and dropped when it no
// longer differs from the uniform steps.
template <class Record>
class KMarkTablePresenter : public KMarkTableView, public KEditListOwner {
public:
    KMarkTablePresenter();

    KEditListCells& List() override { return m_list; }
    int DialogId() const override;

    void SetTool(KMarkEditorTool* tool) { m_tool = tool; }
    void SetRecord(Record* record) { m_record = record; }
    Record* GetRecord() const { return m_record; }
    // No record shown, the in-place edit reset.
    void Clear();
    void Update();

    void OnCellCommitted(int row, int column) override;
    // The table keeps to its record whatever row is edited.
    void OnEditRowChanged(int, int) override {}

private:
    KEditListCells m_list;
    KMarkEditorTool* m_tool = nullptr;  // not owned
    Record* m_record = nullptr;         // not owned
};

extern template class KMarkTablePresenter<KMPointData>;
extern template class KMarkTablePresenter<KMLineData>;
using KPointMarkTablePresenter = KMarkTablePresenter<KMPointData>;
using KLineMarkTablePresenter = KMarkTablePresenter<KMLineData>;
