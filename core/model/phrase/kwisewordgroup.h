#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/phrase/kwiseword.h"

// A named group of phrases in order. Phrases added through AddWord or
// SetAtWord stand at most once in the group.
class KWiseWordGroup {
public:
    KWiseWordGroup() = default;
    explicit KWiseWordGroup(const std::string& name) : m_name(name) {}
    KWiseWordGroup(const KWiseWordGroup&) = delete;
    KWiseWordGroup& operator=(const KWiseWordGroup&) = delete;
    virtual ~KWiseWordGroup();

    void SetGroupName(const std::string& name) { m_name = name; }
    const std::string& GetGroupName() const { return m_name; }
    int GetWordCount() const { return static_cast<int>(m_words.size()); }

    // Empty outside the range.
    std::string GetAtWord(int index) const;
    // Nothing when the text is in the group already or the index is outside.
    void SetAtWord(int index, const std::string& text);
    void AddWord(const std::string& text);
    void RemoveWord(const std::string& text);
    // Index of the first phrase equal byte for byte; -1 when none.
    int FindWord(const std::string& text) const;
    // Ascending order of the GBK bytes.
    void SortWord();
    void RemoveAll() { m_words.clear(); }

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetWordCount(); }

    std::string m_name;
    std::vector<std::unique_ptr<KWiseWord>> m_words;
};
