#pragma once

#include <string>

// Fixed-point text of a number with the given decimals, always with '.' as the
// decimal point whatever the process locale says (Qt programs take LC_NUMERIC
// from the environment; "12,500" in a value text would evaluate to 12).
std::string FormatFixed(double value, int decimals);

// The text a value or cell shows for a number: the given decimals (three by
// default), then trailing zeros and a bare point removed.
std::string FormatNumberText(double value, int decimals = 3);
