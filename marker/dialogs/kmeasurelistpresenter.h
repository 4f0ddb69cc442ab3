#pragma once

#include <string>
#include <vector>

#include "marker/model/split/ksplitgrid.h"

class KLenUnit;

// The picked sections of a bed between its vertical split lines and their
// signed total, for the measure list. Section k runs from split line k - 1
// (the marker start for the first) to split line k. The owner assigns the
// grid, appends one entry per section and runs the list; a double click on
// an entry's row flips its sign.
class KMeasureListPresenter {
public:
    static constexpr int kIdDialog = 10032;
    static constexpr const char* kCaption = "分段测量";
    static constexpr int kIdList = 10046;
    static constexpr int kIdClose = 1;
    static constexpr const char* kCloseText = "退出";
    static constexpr const char* kColumnName = "名称";
    static constexpr const char* kColumnSign = "+/-";
    static constexpr const char* kColumnValue = "测量数值";
    static constexpr const char* kRowName = "长度";
    static constexpr const char* kTotalName = "累计";
    static constexpr const char* kDefaultUnit = "毫米";

    // The display unit, not owned; none: millimetres.
    explicit KMeasureListPresenter(const KLenUnit* unit = nullptr) : m_unit(unit) {}

    // One section with its sign (+1 adds it, -1 takes it off).
    void Add(int index, int sign = 1);
    const std::vector<int>& GetIndexes() const { return m_indexes; }
    const std::vector<int>& GetSigns() const { return m_signs; }

    // The columns come only while the process has a size table with a
    // current group; without them the list shows nothing.
    bool HasColumns() const;
    std::vector<std::string> GetColumns() const;
    // A row per entry (name, sign, value without unit), then the total
    // with the unit's name.
    std::vector<std::vector<std::string>> GetRows() const;
    // A double click on the row: an entry's sign flips (true); the total's
    // row or none (-1) changes nothing.
    bool OnDblClk(int row);

    // Section k's length in the display unit; 0 for a line the grid lacks.
    double SectionLength(int k) const;
    double Total() const;

    KSplitGrid m_grid;

private:
    const KLenUnit* m_unit;
    std::vector<int> m_indexes;
    std::vector<int> m_signs;
};
