/*
 * Extracts the distinct names a formula uses, with KDataStringFinder, and answers whether a given
 * name is one of them.
 */
#include "pattern/model/kformulanames.h"

#include <algorithm>

#include "core/model/base/kstring.h"
#include "core/model/values/kdatastringfinder.h"

// Empty and purely numeric formulas give no names. The loop ends at the first empty string the
// finder returns. All-blank pieces are skipped, and sort followed by unique leaves each name once.
std::vector<std::string> FormulaNames(const std::string& formula) {
    std::vector<std::string> names;
    if (formula.empty() || KString::IsNumeric(formula)) {
        return names;
    }
    KDataStringFinder finder(formula);
    for (std::string name = finder.FindFirstKeyString(); !name.empty();
         name = finder.FindNextString()) {
        const size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos) {
            continue;
        }
        const size_t last = name.find_last_not_of(" \t");
        names.push_back(name.substr(first, last - first + 1));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// binary_search relies on FormulaNames returning a sorted list. An empty name never matches.
bool FormulaNamesMeasure(const std::string& formula, const std::string& name) {
    const std::vector<std::string> names = FormulaNames(formula);
    return !name.empty() && std::binary_search(names.begin(), names.end(), name);
}
