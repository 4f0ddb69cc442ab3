#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/values/ksimpledata.h"

// A name → entry index over one list of named values: the first entry of
// each name, as a walk down the list finds it. The list's owner keeps it
// current (it rebuilds the index with the list and renames through it); the
// evaluator uses it only for the list it was built over and while that list
// still has the length it had. One flat table of the entries' name hashes,
// probed linearly and kept at most half full: refilling it for a list of a
// hundred thousand measurements allocates nothing and copies no name.
class KSimpleDataIndex {
public:
    // Starts over for `list`, which is empty or about to be refilled.
    void Reset(const KSimpleDataList* list);
    // Indexes an entry appended to the list; an earlier entry of the same
    // name keeps the name.
    void Append(const KSimpleData* entry);
    // Re-indexes the whole list (after an entry was renamed).
    void Rebuild();
    // Whether lookups can stand for a walk down `list`.
    bool Covers(const KSimpleDataList* list) const {
        return list && list == m_list && list->size() == m_size;
    }
    // The first entry of that name, null for none.
    const KSimpleData* Find(const std::string& name) const;

private:
    struct Slot {
        uint64_t hash = 0;
        const KSimpleData* entry = nullptr;  // null while the slot is empty
    };
    static uint64_t Hash(const std::string& name);
    // The slot of the entry named so, or the empty slot where it would go.
    size_t SlotOf(const std::string& name, uint64_t hash) const;
    void Grow();

    const KSimpleDataList* m_list = nullptr;
    size_t m_size = 0;     // entries appended, named or not
    size_t m_indexed = 0;  // slots in use
    std::vector<Slot> m_slots;  // size a power of two, or empty
};
