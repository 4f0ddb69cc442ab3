#pragma once

#include <string>
#include <vector>

#include "core/model/values/kdata.h"
#include "drafttools/base/kformularow.h"

// The one-value formula dialog without its window: opening (caption with the
// unit, default formulas, default size table, the value's name, the item
// row), the default list, "=" and OK. OK writes the value only when its
// formula computes.
class KFormulaPresenter {
public:
    // Control ids.
    static constexpr int kIdDialog = 6101;
    static constexpr int kIdName = 6110;
    static constexpr int kIdFormula = 6104;
    static constexpr int kIdEqual = 6116;
    static constexpr int kIdResult = 6105;
    static constexpr int kIdPlace = 6113;
    static constexpr int kIdDefaultLabel = 6121;
    static constexpr int kIdDefaults = 6119;
    static constexpr int kIdInput = 6120;
    static constexpr uint32_t kItemBase = 1824;
    static constexpr uint32_t kMenuBase = 1124;

    static constexpr const char* kCaption = "公式输入框";
    static constexpr const char* kNameText = "公  式";
    static constexpr const char* kSyntaxError = "公式语法错误!";
    static constexpr const char* kNoDefaultTable = "缺省尺寸表不存在或数据错误!";
    static constexpr const char* kNoDefaultTableCaption = "打开缺省表";

    explicit KFormulaPresenter(KData* data = nullptr);

    void SetData(KData* data);
    KData* GetData() const { return m_row.GetData(); }

    // The opening after the base dialog's.
    void OnInitDialog();
    const std::string& GetCaption() const { return m_caption; }
    const std::string& GetName() const { return m_name; }
    const std::vector<KData>& GetDefaults() const { return m_defaults; }
    KFormulaRow& GetRow() { return m_row; }

    // An entry of the default list: the row and the formula from its text.
    void OnDefaultSelected(int index);
    // A formula typed into the default list stands for an entry of it.
    void OnDefaultTyped(const std::string& text);
    // "=": the result; "公式语法错误!" when the formula does not compute.
    bool OnEqual();
    // OK: true when the value was written and the dialog may close.
    bool OnOK();

    // Names of the current units, with the fall-backs.
    static std::string LengthUnitName();
    static std::string AngleUnitName();
    // An empty system size table gets the default one; a failure is shown.
    static void EnsureSizeTable();
    // The formula's value into the value: text and computed value.
    static void Write(KData& data, const KData& computed);

private:
    KFormulaRow m_row{kItemBase, kMenuBase};
    std::string m_caption = kCaption;
    std::string m_name = kNameText;
    std::vector<KData> m_defaults;
};
