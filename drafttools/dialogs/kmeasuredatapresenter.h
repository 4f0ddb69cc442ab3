#pragma once

#include <string>
#include <vector>

#include "drafttools/dialogs/kmeasureitem.h"

// The naming of a new measurement without its window: the measured pieces,
// their total, the names offered from the formula file and the name check.
class KMeasureDataPresenter {
public:
    static constexpr int kIdDialog = 4153;
    static constexpr int kIdName = 4055;
    static constexpr int kIdTotal = 4056;
    static constexpr int kIdView = 4058;
    static constexpr const char* kCaption = "测量数据";
    static constexpr const char* kNameLabel = "变量名称";
    static constexpr const char* kTotalLabel = "测量数据：";
    static constexpr const char* kOkText = "添加到测量表";
    static constexpr const char* kViewText = "数据观察";

    void SetVarName(const std::string& name) { m_strVarName = name; }
    const std::string& GetVarName() const { return m_strVarName; }
    void SetDataType(int type) { m_nDataType = type; }
    int GetDataType() const { return m_nDataType; }
    void AddMeasureItem(const KMeasureItem& item) { m_items.push_back(item); }
    KMeasureItem GetAtMeasureItem(int i) const { return m_items.at(static_cast<size_t>(i)); }
    int GetMeasureItemCount() const { return static_cast<int>(m_items.size()); }
    std::vector<KMeasureItem>& GetItems() { return m_items; }

    // The names, the items' texts and the total.
    void OnInitDialog();
    // "测量\t\t\t" and the unit of the value type; the plain caption without a
    // size table, its units or a current unit.
    std::string GetCaption() const;
    const std::vector<std::string>& GetNames() const { return m_names; }
    const std::string& GetTotal() const { return m_total; }
    // The names of every "MEASURENAME=" list in the text, in order: each
    // piece before a bar (an empty one too), the piece after the last bar
    // when not empty; a list without its closing quote ends the reading.
    static std::vector<std::string> ReadMeasureNames(const std::string& text);
    // The typed name: true when the dialog may close with it.
    bool OnOK(const std::string& name);

private:
    int m_nDataType = 4;
    std::string m_strVarName;
    std::vector<KMeasureItem> m_items;
    std::vector<std::string> m_names;
    std::string m_total;
};
