/*
 * Formats and reads numbers with std::to_chars and std::from_chars, which never consult the
 * process locale. Formatting writes into a fixed stack buffer. Parsing first drops leading blanks
 * and one plus sign, since from_chars accepts neither, and then reads as much of a number as it
 * can.
 */
#include "platform/text/knumbertext.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace KNumberText {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view SkipBlanks(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return text.substr(start);
}

// from_chars takes no leading plus.
std::string_view SkipPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    // The largest double written in full takes 309 digits before the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // When to_chars fails, the end pointer falls back to the buffer start, so the string comes out
    // empty.
    return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}

std::string FormatTrimmed(double value) {
    std::string text = FormatFixed(value, 6);
    // Zeros are cut only after a point: 25.500000 becomes 25.5 and 100.000000 becomes 100, while
    // text such as inf has no point and stays as it is.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.0000001 rounds to -0.000000, which the trimming above leaves as
    // -0.
    if (text == "-0") text = "0";
    return text;
}

int32_t ParseInt(std::string_view text) {
    text = SkipPlus(SkipBlanks(text));
    // Reading into 64 bits lets 3000000000 be read and then clamped to the 32-bit maximum below.
    // Only text past the 64-bit range reports out of range, and it is clamped by its sign.
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return !text.empty() && text.front() == '-' ? std::numeric_limits<int32_t>::min()
                                                    : std::numeric_limits<int32_t>::max();
    }
    if (result.ec != std::errc()) return 0;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double ParseDouble(std::string_view text) {
    text = SkipPlus(SkipBlanks(text));
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

std::string_view Trim(std::string_view text) {
    text = SkipBlanks(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace KNumberText
