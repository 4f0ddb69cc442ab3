#pragma once

#include <string>
#include <string_view>

class KLenUnit;

// The position of an auxiliary line: millimetres to and from its owner,
// the display unit on screen, three decimals.
class KAuxLinePresenter {
public:
    static constexpr int kIdDialog = 10024;
    static constexpr const char* kCaption = "辅助线";
    static constexpr int kIdPosition = 10025;
    static constexpr const char* kPositionLabel = "辅助线";
    static constexpr int kIdUnit = 10026;
    static constexpr const char* kUnitText = "毫米";

    // The display unit, not owned; none: no conversion.
    explicit KAuxLinePresenter(const KLenUnit* unit = nullptr) : m_unit(unit) {}

    // Takes the unit's name and answers the text the edit shows: the
    // position in the display unit rounded to three decimals.
    std::string OnInitDialog();
    // The edit's text back to millimetres; false, after the number check's
    // message and with the position unchanged, when the text is no number.
    bool OnOK(std::string_view text);

    double m_dPosition = 0;
    std::string m_strUnit = kUnitText;

private:
    const KLenUnit* m_unit;
};
