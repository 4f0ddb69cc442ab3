#pragma once

#include <string>

// Walks a formula and hands out the names it uses, one by one, in order (a
// name used twice comes twice); numbers are skipped.
class KDataStringFinder {
public:
    explicit KDataStringFinder(const std::string& formula);

    // The first name, or an empty text when there is none.
    std::string FindFirstKeyString();
    // The name after the last one returned; empty after the last name.
    std::string FindNextString();

    // Characters that end a name.
    static constexpr const char* kSeparators = "()+-*/";
    static bool IsSeparator(char c);

private:
    std::string Scan();

    std::string m_formula;
    size_t m_position = 0;
};
