#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/phrase/kphrasegrouplist.h"
#include "core/model/phrase/kwisedatagroup.h"

// The value-pair table: named groups of number pairs read from and written to one
// text file, by default "SysData/pdata.txt" beside the program.
class KWiseDataTable {
public:
    KWiseDataTable();
    KWiseDataTable(const KWiseDataTable&) = delete;
    KWiseDataTable& operator=(const KWiseDataTable&) = delete;
    virtual ~KWiseDataTable();

    void SetFileName(const std::string& path) { m_fileName = path; }
    const std::string& GetFileName() const { return m_fileName; }

    int GetDataGroupCount() const { return m_groups.Count(); }
    // Null outside the range.
    KWiseDataGroup* GetAtDataGroup(int index) const { return m_groups.At(index); }
    void AddDataGroup(std::unique_ptr<KWiseDataGroup> group) { m_groups.Add(std::move(group)); }
    // Puts the group at a valid index and hands back the one that stood there
    // (null for an index outside, when nothing changes).
    std::unique_ptr<KWiseDataGroup> SetAtDataGroup(int index, std::unique_ptr<KWiseDataGroup> group) {
        return m_groups.Replace(index, std::move(group));
    }
    // Removes and deletes the group (a group, despite the name).
    void RemoveData(KWiseDataGroup* group) { m_groups.Remove(group); }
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
    KPhraseGroupList<KWiseDataGroup> m_groups;
};
