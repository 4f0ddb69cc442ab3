#pragma once

#include <array>
#include <cstdint>
#include <string>

class KMSystemVariable;

// Start-up sound, autosave interval and the three message tips.
class KSysSettingPage4Presenter {
public:
    static constexpr int kIdTemplate = 185;
    static constexpr const char* kCaption = "其他";
    static constexpr int kIdSing = 1057;
    static constexpr const char* kSingLabel = "启动音乐";
    static constexpr int kIdAutoSave = 1018;
    static constexpr const char* kAutoSaveLabel = "自动保存时间";
    static constexpr const char* kAutoSaveUnit = "分钟";
    struct Tip {
        int id;
        const char* label;
    };
    static constexpr std::array<Tip, 3> kTips{{{10039, "重叠提示"}, {10040, "右键重叠提示"}, {10041, "旋转提示"}}};

    void Load(const KMSystemVariable& settings);
    // An interval that is no whole number is refused with the shared
    // message and nothing is taken.
    bool Take(bool sing, const std::string& autoSave, const std::array<bool, 3>& tips);
    void Store(KMSystemVariable& settings) const;

    bool m_bSing = false;
    std::string m_strAutoSave;
    std::array<bool, 3> m_tips{};

private:
    int32_t m_nAutoSave = 0;
};
