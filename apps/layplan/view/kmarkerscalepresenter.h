#pragma once

#include <optional>
#include <string>
#include <vector>

// What the picture-scale dialogs ("输出BMP图像" and "小排料图设置") hold
// and decide, without widgets: the scale asked for either as a ratio from
// the list (mode 1) or as a picture width or height (mode 2), the other
// size kept in proportion with the marker rectangle.
class KMarkerScalePresenter {
public:
    static constexpr int kRatioCombo = 1070;
    static constexpr int kByRatio = 1072;
    static constexpr int kBySize = 1073;
    static constexpr int kWidthEdit = 1044;
    static constexpr int kHeightEdit = 1074;
    static constexpr const char* kOutOfRange = "图像比例或尺寸超出图像范围，请重新输入!";

    // The list of the ratio box, the first shown.
    static const std::vector<std::string>& Ratios();

    explicit KMarkerScalePresenter(double scale) : m_scale(scale) {}

    // The marker rectangle in whole millimetres.
    void SetRect(int left, int top, int right, int bottom);
    double GetScale() const { return m_scale; }
    // 1 by ratio (the ratio box enabled), 2 by size (the two edits).
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

    // A change of the width edit: the height text to write, or nothing when
    // the change is the other edit's own write.
    std::optional<std::string> OnWidthChanged(const std::string& width);
    std::optional<std::string> OnHeightChanged(const std::string& height);
    // OK: the scale from the ratio text or the width; false with the
    // message when it is not within (0, 1].
    bool OnOk(const std::string& ratio, const std::string& width);

private:
    std::optional<std::string> Follow(const std::string& text, int from, int to);

    double m_scale;
    int m_mode = 1;
    int m_reentry = 0;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};
