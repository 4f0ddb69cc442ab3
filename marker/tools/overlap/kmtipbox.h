#pragma once

#include <string>
#include <vector>

class KDC;

// A small box of text lines drawn into the view at a place in displayed
// millimetres: light yellow, framed in black, blue text.
class KMTipBox {
public:
    static constexpr int kFontHeight = -12;

    KMTipBox(double x, double y) : m_x(x), m_y(y) {}
    virtual ~KMTipBox();

    void AddLine(const std::string& line) { m_lines.push_back(line); }
    const std::vector<std::string>& GetLines() const { return m_lines; }
    // The line of the most bytes as the files hold texts (GBK), the first of
    // them on a tie; empty without lines.
    std::string GetLongestLine() const;
    void Draw(KDC* dc) const;

private:
    double m_x;
    double m_y;
    std::vector<std::string> m_lines;
};
