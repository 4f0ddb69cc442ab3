#pragma once

#include <array>
#include <cstddef>

// The page zoom choice: five scales, the first selected on opening.
class KZoomScalePresenter {
public:
    static constexpr int kIdDialog = 4305;
    static constexpr int kIdList = 4329;
    static constexpr const char* kCaption = "放缩比例";
    // The texts keep their spaces.
    static constexpr std::array<const char*, 5> kEntries{" 100 % 显示", " 80 %  显示", " 50 %  显示",
                                                         " 20 %  显示", " 10 %  显示"};
    static constexpr std::array<double, 5> kScales{1.0, 0.8, 0.5, 0.2, 0.1};

    // The selected index; none (or any other) gives 1.0.
    void OnOK(int selected);

    double m_dScale = 1.0;
};
