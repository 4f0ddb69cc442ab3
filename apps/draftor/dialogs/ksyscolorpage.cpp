/*
 * Copies the nine view and tool colours between the system setting and the page's own array.
 * Button i is matched to the i-th colour that Colors returns.
 */
#include "apps/draftor/dialogs/ksyscolorpage.h"

#include "core/model/registry/ksystemsetting.h"

namespace {
constexpr KSysColorPage::Button kButtons[KSysColorPage::kButtonCount] = {
    {6113, "背景色"}, {1045, "对象色"}, {1046, "选择色"}, {1047, "净线色"}, {1048, "毛缝色"},
    {1049, "丝绺线色"}, {1053, "填充色"}, {1052, "操作色"}, {1056, "标记色"},
};

// The setting's colours in button order.
template <class Setting>
auto Colors(Setting& s) {
    // This order must match kButtons: index i of m_colors is both the colour of button i and the
    // setting field that Apply writes back.
    return std::array{&s.BkColor,        &s.ObjectColor, &s.SelectColor,
                      &s.CleanOutlineColor, &s.CoarseOutlineColor, &s.GrainLineColor,
                      &s.FillColor,      &s.OperationColor, &s.MarkColor};
}
}  // namespace

std::span<const KSysColorPage::Button> KSysColorPage::Buttons() {
    return kButtons;
}

void KSysColorPage::Init(const KSystemSetting& setting) {
    const auto colors = Colors(setting);
    for (size_t i = 0; i < colors.size(); ++i) {
        m_colors[i] = *colors[i];
    }
}

void KSysColorPage::Apply(KSystemSetting& setting) const {
    const auto colors = Colors(setting);
    for (size_t i = 0; i < colors.size(); ++i) {
        *colors[i] = m_colors[i];
    }
}
