#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/phrase/kphrasegrouplist.h"
#include "core/model/phrase/kwisewordgroup.h"

// The phrase table: named groups of phrases read from and written to one
// text file, by default "SysData/word.txt" beside the program.
class KWiseWordTable {
public:
    KWiseWordTable();
    KWiseWordTable(const KWiseWordTable&) = delete;
    KWiseWordTable& operator=(const KWiseWordTable&) = delete;
    virtual ~KWiseWordTable();

    void SetFileName(const std::string& path) { m_fileName = path; }
    const std::string& GetFileName() const { return m_fileName; }

    int GetWordGroupCount() const { return m_groups.Count(); }
    // Null outside the range.
    KWiseWordGroup* GetAtWordGroup(int index) const { return m_groups.At(index); }
    void AddWordGroup(std::unique_ptr<KWiseWordGroup> group) { m_groups.Add(std::move(group)); }
    // Puts the group at a valid index and hands back the one that stood there
    // (null for an index outside, when nothing changes).
    std::unique_ptr<KWiseWordGroup> SetAtWordGroup(int index, std::unique_ptr<KWiseWordGroup> group) {
        return m_groups.Replace(index, std::move(group));
    }
    // Removes and deletes the group (a group, despite the name).
    void RemoveWord(KWiseWordGroup* group) { m_groups.Remove(group); }
    void RemoveAll() { m_groups.Clear(); }

    // The file named by the file name. Load: 0 when it cannot be read, the
    // table unchanged. Save: 0 on any failure, the old file kept.
    int Load();
    int Save() const;
    // The file's content as GBK bytes.
    int Load(std::string_view content);
    int Save(std::string& content) const;

private:
    std::string m_fileName;
    KPhraseGroupList<KWiseWordGroup> m_groups;
};
