#pragma once

#include <string>
#include <vector>

#include "marker/model/source/kmownedlist.h"
#include "marker/model/source/kmpattern.h"

// One pattern group of a source file and its patterns.
class KMPatternGroup : public KMOwnedList<KMPattern> {
public:
    KMPatternGroup() = default;
    KMPatternGroup(const KMPatternGroup& other) = default;
    KMPatternGroup& operator=(const KMPatternGroup& other) = default;
    ~KMPatternGroup() = default;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const List& GetMPattern() const { return m_items; }

    // Appends piece k of every pattern; every piece with k = -1.
    void GetMarkEndingA(std::vector<KMMarkEnding*>& pieces, int k) const;
    void Clone(KMPatternGroup* target) const;
    bool Save(KFile* file, double version) const;
    bool Load(KFile* file, double version);

private:
    std::string m_name;
};
