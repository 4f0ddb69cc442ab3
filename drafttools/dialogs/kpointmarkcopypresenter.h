#pragma once

#include <cstdint>
#include <string>

// How the grading of one point record is copied onto another, for X and Y
// apart: copy (1), copy reversed (2), zero (0) or keep the target's own (4).
class KPointMarkCopyPresenter {
public:
    static constexpr int kIdDialog = 4159;
    static constexpr const char* kCaption = "复制";
    static constexpr int kIdAngle = 4061;
    static constexpr const char* kAngleLabel = "坐标轴旋转角度:";

    struct Button {
        int id;
        const char* text;
        uint32_t mode;
    };
    static constexpr Button kXButtons[4] = {
        {4062, "复制", 1}, {4063, "反向复制", 2}, {4064, "清零", 0}, {4065, "保持数据", 4}};
    static constexpr Button kYButtons[4] = {
        {4066, "复制", 1}, {4068, "反向复制", 2}, {4067, "清零", 0}, {4069, "保持数据", 4}};

    // The buttons checked on opening, one per group.
    static constexpr int kCheckedX = 4062;
    static constexpr int kCheckedY = 4066;

    // The ids of the checked buttons (0: none in that group) and the angle
    // box's text in degrees.
    void OnOK(int checkedX, int checkedY, const std::string& angleText);
    // (Y mode << 16) | X mode.
    uint32_t GetType() const { return m_options; }
    // Radians.
    double GetAngle() const { return m_angle; }

private:
    uint32_t m_options = 0;
    double m_angle = 0;
};
