/*
 * Reads and writes the phrase file. The group list splits the content into groups and passes each
 * other line to AddWord, and Save emits each group's phrases in their current order. The
 * argument-less Load and Save use the file name set at construction.
 */
#include "core/model/phrase/kwisewordtable.h"

#include <vector>

#include "platform/system/kprogramfolder.h"

KWiseWordTable::KWiseWordTable()
    : m_fileName((KProgramFolder::Get() / "SysData" / "word.txt").string()) {}

KWiseWordTable::~KWiseWordTable() = default;

int KWiseWordTable::Load() {
    std::string bytes;
    return KPhraseLines::ReadFile(m_fileName, bytes) ? Load(bytes) : 0;
}

int KWiseWordTable::Save() const {
    std::string bytes;
    return Save(bytes) && KPhraseLines::WriteFile(m_fileName, bytes) ? 1 : 0;
}

int KWiseWordTable::Load(std::string_view content) {
    // AddWord keeps a phrase repeated within a group once.
    m_groups.Read(content, [](KWiseWordGroup& group, const std::string& line) { group.AddWord(line); });
    // Returns 1 whatever the content held.
    return 1;
}

int KWiseWordTable::Save(std::string& content) const {
    return m_groups.Write(content, [](const KWiseWordGroup& group) {
        std::vector<std::string> lines;
        for (int i = 0; i < group.GetWordCount(); ++i) {
            lines.push_back(group.GetAtWord(i));
        }
        return lines;
    }) ? 1 : 0;
}
