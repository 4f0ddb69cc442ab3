/*
 * Builds autosave file names, one from a local time and one from the file-name part of a path.
 */
#include "apps/draftor/document/draftorautosavename.h"

#include <array>
#include <charconv>

namespace {
void AppendTwoDigits(std::string& text, int value) {
    std::array<char, 8> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string number(digits.data(), result.ptr);
    // Single digits get a leading zero. For example, March 5 at 09:07 gives save03050907.kpd. A
    // value of 100 or more is appended whole.
    if (number.size() < 2) {
        text += '0';
    }
    text += number;
}
}  // namespace

std::string DraftorAutoSaveName::FromTime(const std::tm& localTime) {
    std::string name = "save";
    AppendTwoDigits(name, localTime.tm_mon + 1);
    AppendTwoDigits(name, localTime.tm_mday);
    AppendTwoDigits(name, localTime.tm_hour);
    AppendTwoDigits(name, localTime.tm_min);
    return name + ".kpd";
}

std::string DraftorAutoSaveName::FromPath(const std::string& path) {
    // Both separators: paths typed on other systems may carry backslashes.
    const size_t slash = path.find_last_of("/\\");
    return "auto" + (slash == std::string::npos ? path : path.substr(slash + 1));
}
