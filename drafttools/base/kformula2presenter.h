#pragma once

#include <string>
#include <vector>

#include "core/model/values/kdata.h"
#include "drafttools/base/kformularow.h"

// The two-value formula dialog without its window: one formula row per
// value, a shared default list that opens over either row, and OK, which
// writes both values only when both formulas compute.
class KFormula2Presenter {
public:
    // Control ids; rows are 1 and 2.
    static constexpr int kIdDialog = 6100;
    static constexpr int kIdName1 = 6111;
    static constexpr int kIdName2 = 6112;
    static constexpr int kIdFormula1 = 6102;
    static constexpr int kIdFormula2 = 6103;
    static constexpr int kIdEqual1 = 6117;
    static constexpr int kIdEqual2 = 6118;
    static constexpr int kIdResult1 = 6106;
    static constexpr int kIdResult2 = 6107;
    static constexpr int kIdInput1 = 6108;
    static constexpr int kIdInput2 = 6109;
    static constexpr int kIdPlace1 = 6114;
    static constexpr int kIdPlace2 = 6115;
    static constexpr int kIdDefaults = 6122;
    static constexpr uint32_t kItemBase1 = 1624;
    static constexpr uint32_t kItemBase2 = 1724;
    static constexpr uint32_t kMenuBase1 = 1324;
    static constexpr uint32_t kMenuBase2 = 1524;

    KFormula2Presenter(KData* first = nullptr, KData* second = nullptr);

    void SetData(KData* first, KData* second);

    void OnInitDialog();
    const std::string& GetCaption() const { return m_caption; }
    // The name shown over row 1 or 2.
    std::string GetName(int row) const;
    const std::vector<KData>& GetDefaults() const { return m_defaults; }
    KFormulaRow& GetRow(int row) { return row == 2 ? m_row2 : m_row1; }

    // " 输  入" of a row: true when there are default formulas to show; the
    // list then belongs to that row.
    bool OnInputClicked(int row);
    int GetListRow() const { return m_listRow; }
    // An entry chosen in the list: that row is built from its text.
    void OnDefaultSelected(int index);
    bool OnEqual(int row);
    // Both rows are evaluated before anything is written.
    bool OnOK();

private:
    KFormulaRow m_row1{kItemBase1, kMenuBase1};
    KFormulaRow m_row2{kItemBase2, kMenuBase2};
    std::string m_caption;
    std::vector<KData> m_defaults;
    int m_listRow = 1;
};
