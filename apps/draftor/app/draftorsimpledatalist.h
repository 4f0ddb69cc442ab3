#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/values/ksimpledata.h"
#include "core/model/values/ksimpledataindex.h"

// The named values formulas resolve their names against, with their name
// index. The registry hands out the plain list; this object owns what it
// lists and keeps its entries from one filling to the next.
class DraftorSimpleDataList {
public:
    DraftorSimpleDataList();
    ~DraftorSimpleDataList();
    DraftorSimpleDataList(const DraftorSimpleDataList&) = delete;
    DraftorSimpleDataList& operator=(const DraftorSimpleDataList&) = delete;

    // Empties the list for a filling by Add, ended by FinishFilling; the
    // entries are kept for it.
    void Clear();
    void Add(const std::string& name, double value);
    // Brings the name index up to the list just filled: kept when the list
    // holds the names it held when indexed (a recompute refills it with the
    // same names and new values), else rebuilt.
    void FinishFilling();
    // Sets the entry at a valid index, re-indexing names when it is renamed.
    void Set(size_t index, const std::string& name, double value);
    KSimpleDataList& GetList() { return m_list; }
    const KSimpleDataList& GetList() const { return m_list; }
    const KSimpleDataIndex& GetIndex() const { return m_index; }

private:
    void NamesChanged();

    std::vector<std::unique_ptr<KSimpleData>> m_owned;
    KSimpleDataList m_list;
    KSimpleDataIndex m_index;
    // Whether this filling has kept every name in its place so far; the
    // index is emptied at the first change.
    bool m_sameNames = true;
};
