#pragma once

#include <string>
#include <unordered_map>

#include "core/model/values/ksimpledata.h"

// A name → entry index over one list of named values: the first entry of
// each name, as a walk down the list finds it. The list's owner keeps it
// current (it rebuilds the index with the list and renames through it); the
// evaluator uses it only for the list it was built over and while that list
// still has the length it had.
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
    const KSimpleDataList* m_list = nullptr;
    size_t m_size = 0;
    std::unordered_map<std::string, const KSimpleData*> m_first;
};
