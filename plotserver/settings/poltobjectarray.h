#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "plotserver/settings/poltobject.h"

class KFile;

// The plotter profiles with the index of the current one (-1 for none), kept
// in "SysData/Polts.PST" below the server's folder.
class PoltObjectArray {
public:
    static constexpr double kVersion = 4.0;

    void Empty();
    int GetCount() const { return static_cast<int>(m_profiles.size()); }
    // Null outside 0..count-1.
    PoltObject* GetAt(int index);
    const PoltObject* GetAt(int index) const;
    // An index at or beyond the count means none.
    void SetCurrent(int index) { m_current = index >= GetCount() ? -1 : index; }
    int GetCurrent() const { return m_current; }
    PoltObject* GetCurrentProfile() { return GetAt(m_current); }
    const PoltObject* GetCurrentProfile() const { return GetAt(m_current); }
    void Add(const PoltObject& profile) { m_profiles.push_back(profile); }

    // The whole profiles file. Loading empties the list first; a header that
    // is not the profiles header, a count the file cannot hold or a short file
    // fail. Profiles read before a failure keep what was read.
    bool Load(KFile& file);
    bool Save(KFile& file) const;

    static std::filesystem::path FilePath();
    bool LoadFile();
    // Written through a temporary file: a failed save keeps the old file.
    bool SaveFile() const;

private:
    std::vector<PoltObject> m_profiles;
    int m_current = -1;
};
