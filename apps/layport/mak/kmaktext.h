#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class KMakReader;

// A text of a piece in an older marker file. It has no record head.
class KMakText {
public:
    // The font description of the file, kept byte for byte.
    using Font = std::array<uint8_t, 60>;

    const std::array<double, 3>& GetValues() const { return m_values; }
    const std::string& GetText() const { return m_text; }
    int32_t GetValue() const { return m_value; }
    const Font& GetFont() const { return m_font; }

    bool Read(KMakReader& in);
    static size_t MinBytes(double /*version*/) { return 3 * 8 + 4 + 4 + sizeof(Font); }

private:
    std::array<double, 3> m_values{};
    std::string m_text;
    int32_t m_value = 0;
    Font m_font{};
};
