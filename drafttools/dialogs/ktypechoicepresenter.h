#pragma once

#include <array>
#include <cstddef>

// The three-way choice of the linked-copy and fixed-length dialogs: radio
// buttons 4338, 4339 and 4340 stand for the types 0, 1 and 2.
class KTypeChoicePresenter {
public:
    static constexpr int kIdLinkDialog = 6103;
    static constexpr int kIdDingchangDialog = 4314;
    static constexpr std::array<int, 3> kIdRadios{4338, 4339, 4340};
    static constexpr const char* kLinkCaption = "联动方式";
    static constexpr const char* kDingchangCaption = "定长类型";
    static constexpr std::array<const char*, 3> kLinkTexts{"水平联动", "竖直联动", "水平和竖直联动"};
    static constexpr std::array<const char*, 3> kDingchangTexts{"水平定向", "竖直定向", "切线定向"};

    // The button checked on opening, 0 (none) for a type outside 0..2.
    int GetCheckedOnOpening() const;
    // OK with the buttons' states: the last checked one wins; none checked
    // leaves the type.
    void OnOK(const std::array<bool, 3>& checked);

    int m_nType = 0;
};
