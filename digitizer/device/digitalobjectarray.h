#pragma once

#include <filesystem>
#include <vector>

#include "digitizer/device/digitalobject.h"

class KFile;

// The digitizer profiles with the current one, kept in "SysData/Digits.DST"
// beside the program.
class DigitalObjectArray {
public:
    DigitalObjectArray() = default;
    virtual ~DigitalObjectArray() = default;

    int GetDataCount() const { return static_cast<int>(m_data.size()); }
    // Null when i is outside the list.
    DigitalObject* GetAtData(int i);
    const DigitalObject* GetAtData(int i) const;
    // i when it is below the count, else -1.
    void SetCurrData(int i);
    int GetCurrData() const { return m_current; }
    // A default profile at the end; the current index moves on by one.
    DigitalObject* AddData();
    // The current index moves back by one.
    void RemoveAtData(int i);
    void Empty();

    int SaveFile(KFile* file) const;
    // Empties the list first. 0 on a wrong magic, a count the file cannot hold
    // or a profile cut short: the list stays empty.
    int LoadFile(KFile* file);
    // The same on "SysData/Digits.DST" under the program folder. Loading a
    // file that cannot be read answers 0 and keeps the list; saving replaces
    // the file only when complete.
    int SaveFile() const;
    int LoadFile();
    static std::filesystem::path FilePath();

private:
    std::vector<DigitalObject> m_data;
    int32_t m_current = -1;
};
