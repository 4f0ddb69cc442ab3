#pragma once

#include <string>
#include <vector>

#include "drafttools/dialogs/kmeasureitem.h"

// The measurement viewer without its window: every measured piece measured
// in every size of the current group, with grade differences and totals; a
// double click on a piece's row flips its sign.
class KMeasureViewPresenter {
public:
    static constexpr int kIdDialog = 4157;
    static constexpr int kIdList = 4051;
    static constexpr const char* kCaption = "测量观察器";
    static constexpr int kColumnWidth = 70;

    int m_nDataType = 4;
    std::vector<KMeasureItem> m_items;

    // "长度测量" or "角度测量", nine spaces and the unit; the plain caption
    // without a size table, its units or a current unit.
    std::string GetCaption() const;
    // "测量类型", "+-" (lengths only) and the sizes; none without a size table.
    std::vector<std::string> GetColumns() const;
    // Measures every piece in every size; the earlier size is current again
    // afterwards and the layer recomputed for it.
    void FillData();
    const std::vector<std::vector<std::string>>& GetRows() const { return m_rows; }
    // A double click on a piece's row (lengths only).
    void OnDblClickRow(int row);

private:
    std::vector<std::vector<std::string>> m_rows;
};
