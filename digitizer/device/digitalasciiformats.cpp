#include "digitizer/device/digitalasciiformats.h"

#include <charconv>
#include <string_view>

namespace {

struct Field {
    int first;
    int last;
};

// A layout: its length, the columns that must hold a given character, and
// the key, x and y columns (inclusive, from 0).
struct Layout {
    size_t length;
    int fixed1;
    char char1;
    int fixed2;
    char char2;
    Field key, x, y;
};

// In the order they are tried. "A1", "A9" and "A3" share theirs; "A2" comes
// before "A8", whose short form has the same length. The 13-character form
// of "A2" is left out: its line feed would stand inside its own y field.
constexpr Layout kLayouts[] = {
    {13, 4, ',', 9, ',', {10, 10}, {0, 3}, {5, 8}},     // A1, A9, A3
    {15, 5, ',', 11, ',', {12, 12}, {0, 4}, {6, 10}},   // A1, A9, A3
    {11, 9, '\n', -1, 0, {0, 0}, {1, 4}, {5, 8}},       // A2
    {11, -1, 0, -1, 0, {0, 0}, {1, 4}, {6, 9}},         // A8
    {13, -1, 0, -1, 0, {0, 0}, {1, 5}, {7, 11}},        // A8
    {12, -1, 0, -1, 0, {0, 0}, {1, 4}, {7, 10}},        // AI
    {14, -1, 0, -1, 0, {0, 0}, {1, 5}, {8, 12}},        // AI
};

// A whole decimal number, blanks before it allowed, nothing after it.
bool ReadWhole(std::string_view text, long& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text[i] == '+') ++i;
    if (i == text.size()) return false;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

int DigitalASCIIFormats::DeCode(const std::string& record, unsigned& key, double& x,
                                double& y) const {
    std::string_view text(record);
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    for (const Layout& layout : kLayouts) {
        if (text.size() != layout.length) continue;
        if (layout.fixed1 >= 0 && text[layout.fixed1] != layout.char1) continue;
        if (layout.fixed2 >= 0 && text[layout.fixed2] != layout.char2) continue;
        auto cut = [&](Field f) { return text.substr(f.first, f.last - f.first + 1); };
        long k = 0, vx = 0, vy = 0;
        if (!ReadWhole(cut(layout.key), k) || k < 0 || !ReadWhole(cut(layout.x), vx) ||
            !ReadWhole(cut(layout.y), vy)) {
            continue;
        }
        key = static_cast<unsigned>(k);
        x = static_cast<double>(vx);
        y = static_cast<double>(vy);
        return 1;
    }
    return 0;
}
