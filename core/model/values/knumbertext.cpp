/*
 * FormatFixed hands the work to the platform formatter, and FormatNumberText then trims the
 * result: 12.5 at three decimals gives "12.500" and then "12.5".
 */
#include "core/model/values/knumbertext.h"

#include "core/model/base/kstring.h"
#include "platform/text/knumbertext.h"

std::string FormatFixed(double value, int decimals) {
    return KNumberText::FormatFixed(value, decimals);
}

std::string FormatNumberText(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    KString::TrimNumberString(text);
    return text;
}
