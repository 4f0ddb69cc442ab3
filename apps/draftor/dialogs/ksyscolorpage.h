#pragma once

#include <array>
#include <span>

#include "platform/surface/kdevicetypes.h"

class KSystemSetting;

// Page 6059 "系统设置" of the settings sheet: the nine colour buttons of the
// view and the tools. The page keeps its own copy from its opening.
class KSysColorPage {
public:
    static constexpr int kTemplate = 6059;
    static constexpr const char* kTitle = "系统设置";
    struct Button {
        int id;
        const char* caption;
    };
    static constexpr int kButtonCount = 9;
    static std::span<const Button> Buttons();

    void Init(const KSystemSetting& setting);
    KColorRef GetColor(int index) const { return m_colors[static_cast<size_t>(index)]; }
    void SetColor(int index, KColorRef color) { m_colors[static_cast<size_t>(index)] = color; }
    void Apply(KSystemSetting& setting) const;

private:
    std::array<KColorRef, kButtonCount> m_colors{};
};
