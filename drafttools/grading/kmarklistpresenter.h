#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drafttools/grading/keditlistcells.h"
#include "drafttools/grading/kmarktablepresenter.h"

class KLayer;
class KMarkData;

// What the grading editor window needs of its presenter, whatever the
// record kind.
class KMarkEditorView {
public:
    static constexpr int kIdList = 4052;
    static constexpr int kIdEditX = 4324;
    static constexpr int kIdEditY = 4325;
    static constexpr const char* kNotFound = "变量没找到!";
    static constexpr const char* kDivideByZero = "除零错误!";

    virtual ~KMarkEditorView();
    virtual KEditListCells& List() = 0;
    virtual int DialogId() const = 0;
    virtual const char* Caption() const = 0;
    virtual const char* Label(int component) const = 0;
    // The text of the edit box of a component (0: 4324, 1: 4325).
    virtual std::string& EditText(int component) = 0;
    // Enter in the edit box of a component.
    virtual void OnEnter(int component) = 0;
    // The commands the list's context menu offers (none: no menu), and one
    // of them chosen.
    virtual std::vector<std::pair<int, const char*>> Commands() const { return {}; }
    virtual void OnCommand(int) {}

    // The window gives the X edit box the focus.
    std::function<void()> m_focusX;
    // The text shown for an evaluation error, empty for none.
    static std::string ErrorText(int error);
};

// The grading editor window without its window: the records of the current
// piece (or those the tool selected) with their two uniform steps, typed as
// numbers or formulas into the cells or, for every listed record at once,
// into the two edit boxes; the row being edited is shown in the companion
// per-size table and made the tool's selection.
template <class Record>
class KMarkListPresenter : public KMarkEditorView, public KEditListOwner {
public:
    KMarkListPresenter();

    KEditListCells& List() override { return m_list; }
    int DialogId() const override;
    const char* Caption() const override;
    const char* Label(int component) const override;
    std::string& EditText(int component) override { return m_editText[component == 0 ? 0 : 1]; }

    void SetTable(KMarkTablePresenter<Record>* table) { m_table = table; }
    void SetTool(KMarkEditorTool* tool) { m_tool = tool; }
    // Where the point editor looks up the records' numbers.
    void SetLayer(KLayer* layer) { m_layer = layer; }
    void SetMarkData(KMarkData* data) { m_markData = data; }
    KMarkData* GetMarkData() const { return m_markData; }
    void AddItem(Record* record) { m_records.push_back(record); }
    // Grading data and records forgotten, the in-place edit reset.
    void Clear();
    void Update();
    // The record of a row; null outside the rows.
    Record* GetRowRecord(int row) const;

    void OnEnter(int component) override;
    void OnCellCommitted(int row, int column) override;
    void OnEditRowChanged(int oldRow, int newRow) override;

    // Spreads the formula over the sizes as the record's per-size steps of
    // the component against the current (base) size; the text the cell
    // then shows ("0"), or "" when there is no current size.
    static std::string SpreadFormula(Record& record, int component, const std::string& formula);

protected:
    // The listed records, else every record of the grading data.
    std::vector<Record*> WorkingSet() const;
    void ShowInTable(Record* record);
    void Changed(Record* record);

    KEditListCells m_list;
    std::string m_editText[2];
    KMarkTablePresenter<Record>* m_table = nullptr;  // not owned
    KMarkEditorTool* m_tool = nullptr;               // not owned
    KLayer* m_layer = nullptr;                       // not owned
    KMarkData* m_markData = nullptr;                 // not owned
    std::vector<Record*> m_records;                  // not owned
    std::vector<Record*> m_rowRecords;               // the record of each row
};

extern template class KMarkListPresenter<KMPointData>;
extern template class KMarkListPresenter<KMLineData>;
using KLineMarkPresenter = KMarkListPresenter<KMLineData>;
