/*
 * Holds one phrase's text; copying a phrase copies that text member by member.
 */
#pragma once

#include <string>

// One phrase of a phrase group.
class KWiseWord {
public:
    KWiseWord() = default;
    // Explicit, so a string never turns into a phrase implicitly.
    explicit KWiseWord(const std::string& word) : m_word(word) {}
    KWiseWord(const KWiseWord&) = default;
    KWiseWord& operator=(const KWiseWord&) = default;
    virtual ~KWiseWord();

    void SetWord(const std::string& word) { m_word = word; }
    const std::string& GetWord() const { return m_word; }

private:
    std::string m_word;
};
