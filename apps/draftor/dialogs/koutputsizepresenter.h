#pragma once

#include <string>

// The layout-size dialog (221 "设置排料尺寸"): fabric width and layout length
// in whole millimetres. OK needs two numbers above 0, so no such width ever
// reaches the layout window's division or the settings file.
class KOutputSizePresenter {
public:
    static constexpr int kTemplate = 221;
    static constexpr const char* kTitle = "设置排料尺寸";
    static constexpr int kIdWidth = 1029;
    static constexpr int kIdLength = 1030;

    KOutputSizePresenter(double width, double length);

    std::string GetWidthText() const;
    std::string GetLengthText() const;
    // The typed texts; false, with the number check's message, when either is
    // not a number above 0 (the dialog stays open).
    bool Accept(const std::string& width, const std::string& length);
    long GetWidth() const { return m_width; }
    long GetLength() const { return m_length; }

private:
    long m_length;
    long m_width;
};
