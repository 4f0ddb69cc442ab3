#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// What an interrupted write can leave on some file systems: the file at its
// full length with everything after byte `from` zeroed. One copy for each
// `from` in [first, last] inside the file, each paired with its `from`;
// copies equal to the file itself are left out.
inline std::vector<std::pair<size_t, std::string>> ZeroFilledTails(const std::string& bytes,
                                                                   size_t first = 16,
                                                                   size_t last = 256) {
    std::vector<std::pair<size_t, std::string>> copies;
    for (size_t from = first; from <= std::min(last, bytes.size()); ++from) {
        std::string zeroed = bytes.substr(0, from) + std::string(bytes.size() - from, '\0');
        if (zeroed != bytes) copies.emplace_back(from, std::move(zeroed));
    }
    return copies;
}
