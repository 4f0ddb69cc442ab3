#pragma once

#include <string>
#include <string_view>

class KLenUnit;

// The piece spacing of automatic marking: millimetres outside, the display
// unit in the edit.
class KMarkSpacePresenter {
public:
    static constexpr int kIdDialog = 158;
    static constexpr const char* kCaption = "自动排料设置";
    static constexpr int kIdSpacing = 1044;
    static constexpr const char* kSpacingLabel = "排料间隔";
    static constexpr int kIdUnit = 1047;
    static constexpr int kIdReplaceAll = 1048;
    static constexpr const char* kReplaceAllText = "全部重排";
    static constexpr const char* kDefaultUnit = "毫米";
    static constexpr const char* kNotANumber = "请输入数字!";

    // The display unit, not owned; none: millimetres by name.
    explicit KMarkSpacePresenter(const KLenUnit* unit = nullptr) : m_unit(unit) {}

    std::string UnitName() const;
    // The spacing in the display unit, "%f" without trailing zeros.
    std::string SpacingText() const;
    // OK: the edit's text back into millimetres; a text that is not a
    // number says so and keeps the spacing. The dialog closes either way.
    void OnOK(std::string_view spacing, bool replaceAll);

    double m_dSpacing = 0;  // mm
    int m_nReplaceAll = 0;

private:
    const KLenUnit* m_unit;
};
