#pragma once

#include <string>

// Row and column names are compared and stored without surrounding white
// space (blanks, tabs, line ends), as users type them into grid cells.
inline std::string TrimSizeName(const std::string& name) {
    static constexpr const char* kWhiteSpace = " \t\r\n\v\f";
    size_t first = name.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        return std::string();
    }
    size_t last = name.find_last_not_of(kWhiteSpace);
    return name.substr(first, last - first + 1);
}
