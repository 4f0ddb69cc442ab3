#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KLenUnitTable;
class KMSystemVariable;

// The view colours and the display unit of the system setting sheet.
class KSysSettingPage2Presenter {
public:
    static constexpr int kIdTemplate = 10002;
    static constexpr const char* kCaption = "排料设置";
    static constexpr int kIdGround = 10007;
    static constexpr const char* kGroundLabel = "背景颜色";
    static constexpr const char* kGroundButton = "颜色";
    static constexpr int kIdStripGrid = 10004;
    static constexpr const char* kStripGridLabel = "条格线颜色";
    static constexpr const char* kStripGridButton = "条格";
    static constexpr int kIdUnit = 10016;
    static constexpr const char* kUnitLabel = "单位";
    // Kept hidden: never shown, loaded or stored.
    struct Hidden {
        int id;
        const char* label;
    };
    static constexpr std::array<Hidden, 3> kHidden{{{10008, "测量格颜色"}, {10009, "鼠标格颜色"}, {10010, "翻片颜色"}}};

    void Load(const KMSystemVariable& settings, const KLenUnitTable& units);
    // The chosen unit (the first for none chosen) becomes current.
    void Store(KMSystemVariable& settings, KLenUnitTable& units) const;

    std::vector<std::string> m_units;
    int m_nUnit = -1;
    KColorRef m_ground = kColorWhite;
    KColorRef m_stripGrid = kColorBlack;
};
