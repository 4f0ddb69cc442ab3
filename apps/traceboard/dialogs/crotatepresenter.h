#pragma once

#include <optional>
#include <string>

// The rotate dialog's state and its OK: a fixed turn of 45, 90 or 180
// degrees, or any angle typed in.
class CRotatePresenter {
public:
    static constexpr int kIdDialog = 142;
    static constexpr int kId45 = 1021;
    static constexpr int kId90 = 1022;
    static constexpr int kId180 = 1023;
    static constexpr int kIdAny = 1024;
    static constexpr int kIdAngle = 1025;
    static constexpr int kIdAll = 1026;

    void SetChecked(int radio) { m_checked = radio; }
    int GetChecked() const { return m_checked; }
    void SetAngleText(const std::string& text) { m_angleText = text; }
    void SetAll(bool all) { m_all = all; }
    bool GetAll() const { return m_all; }
    // The angle edit takes input only for the typed angle.
    bool IsAngleEnabled() const { return m_checked == kIdAny; }
    // The angle the OK turns by; none (the dialog stays open, the edit gets
    // the focus) for a typed angle of 0 or text that is not a number.
    std::optional<double> Angle() const;

private:
    int m_checked = kId45;
    std::string m_angleText;
    bool m_all = false;
};
