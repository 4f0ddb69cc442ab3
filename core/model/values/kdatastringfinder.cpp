/*
 * Cuts a formula at the separator characters and hands back its non-numeric pieces one at a time,
 * going on from the saved position; FindFirstKeyString first rewinds to the start.
 */
#include "core/model/values/kdatastringfinder.h"

#include <cstring>

#include "core/model/base/kstring.h"

KDataStringFinder::KDataStringFinder(const std::string& formula) : m_formula(formula) {}

bool KDataStringFinder::IsSeparator(char c) {
    // strchr also finds the terminating nul, so '\0' must be turned away here, or it would count
    // as a separator.
    return c != '\0' && std::strchr(kSeparators, c) != nullptr;
}

std::string KDataStringFinder::FindFirstKeyString() {
    m_position = 0;
    return Scan();
}

std::string KDataStringFinder::FindNextString() {
    return Scan();
}

std::string KDataStringFinder::Scan() {
    std::string token;
    while (m_position < m_formula.size()) {
        char c = m_formula[m_position++];
        if (!IsSeparator(c)) {
            token += c;
            continue;
        }
        if (!token.empty() && !KString::IsNumeric(token)) {
            return token;
        }
        token.clear();
    }
    // A name that runs to the end of the formula has no separator after it, so it is checked once
    // more here.
    if (!token.empty() && !KString::IsNumeric(token)) {
        return token;
    }
    return std::string();
}
