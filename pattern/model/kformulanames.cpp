#include "pattern/model/kformulanames.h"

#include "core/model/base/kstring.h"
#include "core/model/values/kdatastringfinder.h"

std::unordered_set<std::string> FormulaNames(const std::string& formula) {
    std::unordered_set<std::string> names;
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
        names.insert(name.substr(first, last - first + 1));
    }
    return names;
}

bool FormulaNamesMeasure(const std::string& formula, const std::string& name) {
    return !name.empty() && FormulaNames(formula).count(name) > 0;
}
