#pragma once

#include <string>
#include <vector>

// A named record layout.
struct DigitalASCIIFormat {
    std::string name;
    std::string memo;
};

// Reads records of six fixed layouts whose key, x and y are whole decimal
// numbers in fixed columns. No profile names a layout yet: every layout is
// tried in order, by record length.
class DigitalASCIIFormats {
public:
    DigitalASCIIFormats() = default;
    virtual ~DigitalASCIIFormats() = default;

    int GetFormatCount() const { return static_cast<int>(m_formats.size()); }
    DigitalASCIIFormat* GetAtFormat(int i) { return &m_formats[i]; }

    // 1 when a layout matched the record (trailing carriage returns aside).
    int DeCode(const std::string& record, unsigned& key, double& x, double& y) const;

private:
    std::vector<DigitalASCIIFormat> m_formats;
};
