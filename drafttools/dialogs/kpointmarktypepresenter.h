#pragma once

#include <array>
#include <cstddef>

// The point grading type choice: a list whose index is the answer.
class KPointMarkTypePresenter {
public:
    static constexpr int kIdDialog = 4311;
    static constexpr int kIdList = 4335;
    static constexpr const char* kCaption = "点放码类型";
    static constexpr std::array<const char*, 6> kEntries{"自定义",   "线上定长", "垂直定长",
                                                         "自动跟随", "自动吸附", "沿线吸附"};

    // The list entry selected on opening (-1, none, outside the list).
    int GetSelectedOnOpening() const;
    // The selected index, -1 when none.
    void OnOK(int selected) { m_nType = selected; }

    int m_nType = 0;
};
