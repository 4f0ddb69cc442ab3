/*
 * Keeps a group's phrases as owned objects in a vector and finds them by linear byte comparison.
 * AddWord and SetAtWord refuse a text already present, and SortWord orders the texts by their GBK
 * bytes.
 */
#include "core/model/phrase/kwisewordgroup.h"

#include "platform/text/kcodepage.h"

KWiseWordGroup::~KWiseWordGroup() = default;

std::string KWiseWordGroup::GetAtWord(int index) const {
    return IsIndex(index) ? m_words[static_cast<size_t>(index)]->GetWord() : std::string();
}

void KWiseWordGroup::SetAtWord(int index, const std::string& text) {
    // The duplicate check covers the whole group, including the phrase at index, so setting a
    // phrase to its own text is also a no-op.
    if (IsIndex(index) && FindWord(text) < 0) {
        m_words[static_cast<size_t>(index)]->SetWord(text);
    }
}

void KWiseWordGroup::AddWord(const std::string& text) {
    if (FindWord(text) < 0) {
        m_words.push_back(std::make_unique<KWiseWord>(text));
    }
}

void KWiseWordGroup::RemoveWord(const std::string& text) {
    const int index = FindWord(text);
    if (index >= 0) {
        m_words.erase(m_words.begin() + index);
    }
}

int KWiseWordGroup::FindWord(const std::string& text) const {
    for (size_t i = 0; i < m_words.size(); ++i) {
        if (m_words[i]->GetWord() == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KWiseWordGroup::SortWord() {
    // The exchange sort swaps the texts between the phrase objects.
    for (size_t i = 0; i + 1 < m_words.size(); ++i) {
        for (size_t k = i + 1; k < m_words.size(); ++k) {
            // Quadratic in the group size; after pass i the smallest remaining text stands at i.
            if (KCodePage::CompareGbk(m_words[i]->GetWord(), m_words[k]->GetWord()) > 0) {
                const std::string text = m_words[i]->GetWord();
                m_words[i]->SetWord(m_words[k]->GetWord());
                m_words[k]->SetWord(text);
            }
        }
    }
}
