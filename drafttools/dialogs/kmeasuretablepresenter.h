#pragma once

#include <string>
#include <vector>

// The measurement table without its window: every measurement of the data
// frame measured in every size of the current group, with grade differences;
// saved as a workbook.
class KMeasureTablePresenter {
public:
    static constexpr int kIdDialog = 4158;
    static constexpr int kIdList = 4054;
    static constexpr int kIdToolBar = 4174;
    static constexpr int kIdSave = 4170;
    static constexpr int kIdPrint = 4171;
    static constexpr const char* kCaption = "测量表";
    static constexpr const char* kSaveText = "保存";
    static constexpr const char* kPrintText = "打印";
    static constexpr const char* kFileFilter = "EXCEL表(*.xlsx)|*.xlsx|All Files (*.*)|*.*||";
    static constexpr const char* kFileExtension = "*.xlsx";
    static constexpr int kColumnWidth = 70;

    // The caption with the length and angle units.
    std::string GetCaption() const;
    // Empties the list; without a current size or data frame it stays empty.
    int FillData();
    const std::vector<std::string>& GetColumns() const { return m_columns; }
    const std::vector<std::vector<std::string>>& GetRows() const { return m_rows; }
    // The header of the saved and printed table: "名称", "类型", then each
    // size's name and "档差" by turns.
    std::vector<std::string> GetHeader() const;
    void OnMeasuretableSaveas();

private:
    std::vector<std::string> m_columns;
    std::vector<std::vector<std::string>> m_rows;
};
