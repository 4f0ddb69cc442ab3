/*
 * Splits the shape text file's lines into "<...>" items and comma-separated fields, and turns
 * fields into numbers. LoadText finds a line's keyword with LineKeyword. The entity readers then
 * use SplitItems, SplitFields and FieldValue on the same line. All functions are static and work
 * on views, so the parsed strings are copied only into Fields.
 */
#include "core/draw/shape/kshapetext.h"

#include <cctype>
#include <limits>

namespace {

// The shortest "<K," that carries a keyword puts its comma at position 3.
constexpr size_t kFirstKeywordComma = 3;

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::vector<KShapeText::Fields> KShapeText::SplitItems(std::string_view line) {
    std::vector<Fields> items;
    size_t open = line.find('<');
    size_t close = line.find('>');
    while (close != std::string_view::npos && open != std::string_view::npos) {
        // A ">" before its "<" gives an empty item.
        std::string_view item =
            close > open ? line.substr(open + 1, close - open - 1) : std::string_view();
        items.push_back(SplitFields(item));
        open = line.find('<', close + 1);
        // Both searches restart after the last ">", so "<A,1><B,2>" yields the two items in order.
        close = line.find('>', close + 1);
    }
    return items;
}

KShapeText::Fields KShapeText::SplitFields(std::string_view item) {
    // An item without a comma has no keyword and one field.
    if (item.find(',') == std::string_view::npos) {
        return Fields(1);
    }
    Fields fields;
    size_t start = 0;
    for (size_t comma = item.find(','); comma != std::string_view::npos;
         comma = item.find(',', start)) {
        // Adjacent commas give empty fields, which read as 0. For example "K,1,,2" gives four
        // fields.
        fields.emplace_back(item.substr(start, comma - start));
        start = comma + 1;
    }
    fields.emplace_back(item.substr(start));
    return fields;
}

int32_t KShapeText::ToInt(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping at the limit plus one lets "-2147483648" reach the int32 minimum, while
        // "99999999999" ends as 2147483647.
        if (value > kLimit + 1) {
            value = kLimit + 1;
        }
    }
    if (negative) {
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(value > kLimit ? kLimit : value);
}

int32_t KShapeText::FieldValue(const Fields& fields, size_t i) {
    return i < fields.size() ? ToInt(fields[i]) : 0;
}

std::string KShapeText::LineKeyword(std::string_view line) {
    size_t comma = line.find(',');
    if (!line.empty() && line.front() == '<') {
        // For example "<AB,1>" has its comma at 3 and gives "AB", while "<A,1>" gives nothing.
        if (comma == std::string_view::npos || comma < kFirstKeywordComma) {
            return {};
        }
        return std::string(line.substr(1, comma - 1));
    }
    if (comma == std::string_view::npos) {
        return {};
    }
    return std::string(line.substr(0, comma));
}

std::string_view KShapeText::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}
