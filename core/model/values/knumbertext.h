#pragma once

#include <cstdio>
#include <string>

#include "core/model/base/kstring.h"

// The text a value or cell shows for a number: three decimals (or the given
// printf format), then trailing zeros and a bare point removed.
inline std::string FormatNumberText(double value, const char* format = "%.3f") {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string text = buffer;
    KString::TrimNumberString(text);
    return text;
}
