#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers shown in and read from controls, the same in every locale.
namespace KNumberText {

// Fixed-point text with the given decimals and '.' as the point, whatever the
// process locale says; empty for a value that has no such text.
std::string FormatFixed(double value, int decimals);
// Six decimals, then trailing zeros and a bare point removed: 100, 25.5, 0.025.
std::string FormatTrimmed(double value);
// The whole number at the start of the text after blanks (a sign allowed);
// reading stops at the first other character; 0 without digits. Values past
// the 32-bit range are clamped.
int32_t ParseInt(std::string_view text);
// The same for a decimal number ("12.5", "-3", "1e2"); 0 without one.
double ParseDouble(std::string_view text);
// The text without blanks at either end.
std::string_view Trim(std::string_view text);

}  // namespace KNumberText
