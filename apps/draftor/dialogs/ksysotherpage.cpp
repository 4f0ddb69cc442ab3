/*
 * Moves the autosave interval and four switches between the system setting and the page's fields.
 * Init turns them into text and bools, Validate checks the text, and Apply parses it again and
 * writes everything back.
 */
#include "apps/draftor/dialogs/ksysotherpage.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/model/registry/ksystemsetting.h"
#include "platform/ui/kdialognumber.h"

namespace {
constexpr KSysOtherPage::Check kOtherChecks[KSysOtherPage::kCheckCount] = {
    {6117, "启动音乐"}, {6111, "视图右键菜单"}, {1080, "文档密码保护"}, {1086, "保存前提示是否重新放码全部"}};

template <class Setting>
auto OtherSwitches(Setting& s) {
    return std::array{&s.StartMusic, &s.ViewContextMenu, &s.PasswordProtect, &s.AskRegradeOnSave};
}
}  // namespace

std::span<const KSysOtherPage::Check> KSysOtherPage::Checks() {
    return kOtherChecks;
}

void KSysOtherPage::Init(const KSystemSetting& setting) {
    interval = std::to_string(setting.AutoSaveTime);
    const auto switches = OtherSwitches(setting);
    for (size_t i = 0; i < switches.size(); ++i) {
        // Any nonzero stored value shows as checked; Apply writes back only 0 or 1.
        checks[i] = *switches[i] != 0;
    }
}

bool KSysOtherPage::Validate() const {
    double value = 0;
    return KDialogNumber::Check(interval, value);
}

bool KSysOtherPage::Apply(KSystemSetting& setting) const {
    double value = 0;
    // When the text is no number, the function returns before any field of the setting changes.
    if (!KDialogNumber::Read(interval, value)) {
        return false;
    }
    // Whole minutes; no range is enforced, but the number must fit the field.
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // The value is clamped before the cast so the conversion stays in range. For example, 12.9
    // becomes 12, -3.5 becomes -3, and 1e12 becomes 2147483647.
    setting.AutoSaveTime = static_cast<int32_t>(std::trunc(std::fmin(std::fmax(value, kLowest), kHighest)));
    const auto switches = OtherSwitches(setting);
    for (size_t i = 0; i < switches.size(); ++i) {
        *switches[i] = checks[i] ? 1 : 0;
    }
    return true;
}
