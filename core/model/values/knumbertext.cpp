#include "core/model/values/knumbertext.h"

#include <charconv>
#include <system_error>

#include "core/model/base/kstring.h"

std::string FormatFixed(double value, int decimals) {
    // The largest double written in full takes 309 digits before the point.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return {};
    }
    return std::string(buffer, end);
}

std::string FormatNumberText(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    KString::TrimNumberString(text);
    return text;
}
