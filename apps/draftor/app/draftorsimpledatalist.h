#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/values/ksimpledata.h"

// The named values formulas resolve their names against. The registry hands
// out the plain list; this object owns what it lists.
class DraftorSimpleDataList {
public:
    DraftorSimpleDataList();
    ~DraftorSimpleDataList();
    DraftorSimpleDataList(const DraftorSimpleDataList&) = delete;
    DraftorSimpleDataList& operator=(const DraftorSimpleDataList&) = delete;

    void Clear();
    void Add(const std::string& name, double value);
    KSimpleDataList& GetList() { return m_list; }
    const KSimpleDataList& GetList() const { return m_list; }

private:
    std::vector<std::unique_ptr<KSimpleData>> m_owned;
    KSimpleDataList m_list;
};
