#pragma once

#include <string>
#include <vector>

#include "marker/model/source/kmownedlist.h"
#include "marker/model/source/kmpatterngroup.h"

// One imported pattern file of a bed: its name, the id the bed gave it
// (every piece records it) and its pattern groups. All patterns of a file
// hold one piece per size, size k at position k.
class KMFile : public KMOwnedList<KMPatternGroup> {
public:
    KMFile() = default;
    KMFile(const KMFile& other) = default;
    KMFile& operator=(const KMFile& other) = default;
    ~KMFile() = default;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetFileID() const { return m_fileId; }
    void SetFileID(int id) { m_fileId = id; }
    const List& GetMPatternGroup() const { return m_items; }

    // From the first pattern of the first group that has one; 0 and "".
    int GetSizeCount() const;
    std::string GetAtSizeName(int k) const;
    // Appends piece k of every pattern of every group; every piece with k = -1.
    void GetMarkEndingA(std::vector<KMMarkEnding*>& pieces, int k) const;
    void Clone(KMFile* target) const;
    bool Save(KFile* file, double version) const;
    bool Load(KFile* file, double version);

private:
    const KMPattern* FirstPattern() const;

    std::string m_name;
    int m_fileId = -1;
};
