#pragma once

#include <string>
#include <string_view>

class KLenUnit;

// The seam allowance and cut position of a cut, in the display unit. The
// position is asked only when the flag is set.
class KHemPresenter {
public:
    static constexpr int kIdDialog = 10006;
    static constexpr const char* kCaption = "放缝";
    static constexpr int kIdAllowance = 10017;
    static constexpr const char* kAllowanceLabel = "放缝量";
    static constexpr int kIdAllowanceUnit = 10018;
    static constexpr int kIdPosition = 10019;
    static constexpr const char* kPositionLabel = "裁剪位置";
    static constexpr int kIdPositionUnit = 10020;
    static constexpr int kIdPositionLabel = 10032;
    static constexpr const char* kDefaultUnit = "毫米";
    static constexpr double kMinAllowance = 0;
    static constexpr double kMaxAllowance = 100;
    static constexpr const char* kRangeMessage = "放缝量必须在0到100之间!";

    // The display unit, not owned; none: millimetres by name.
    explicit KHemPresenter(const KLenUnit* unit = nullptr) : m_unit(unit) {}

    // What both unit labels show.
    std::string UnitName() const;
    bool PositionEnabled() const { return m_nFlag != 0; }
    // The edits' texts as numbers, each checked as one before its range: a
    // text that is no number or an allowance outside 0 ... 100 is refused
    // with its message, nothing is taken and RefusedControl() names the edit.
    bool OnOK(std::string_view allowance, std::string_view position);
    int RefusedControl() const { return m_refused; }

    double m_dAllowance = 1;
    double m_dPosition = 0;
    int m_nFlag = 0;

private:
    const KLenUnit* m_unit;
    int m_refused = 0;
};
