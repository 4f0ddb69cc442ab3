#pragma once

#include <string>
#include <vector>

#include "marker/model/piece/kmmarkending.h"
#include "marker/model/source/kmownedlist.h"

// One pattern piece of a source file: one marker piece per selected size,
// in the order of the file's sizes.
class KMPattern : public KMOwnedList<KMMarkEnding> {
public:
    KMPattern() = default;
    KMPattern(const KMPattern& other) = default;
    KMPattern& operator=(const KMPattern& other) = default;
    virtual ~KMPattern();

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const List& GetMarkEnding() const { return m_items; }

    // Deep copy into target (its pieces are replaced).
    void Clone(KMPattern* target) const;
    // Name, i32 count, piece records.
    bool Save(KFile* file, double version) const;
    // Appends what it reads; false and unchanged on a short record.
    bool Load(KFile* file, double version);

private:
    std::string m_name;
};
