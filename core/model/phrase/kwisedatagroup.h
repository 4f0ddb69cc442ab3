#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/phrase/kwisedata.h"

// A named group of value pairs in order; duplicates are allowed.
class KWiseDataGroup {
public:
    KWiseDataGroup() = default;
    explicit KWiseDataGroup(const std::string& name) : m_name(name) {}
    KWiseDataGroup(const KWiseDataGroup&) = delete;
    KWiseDataGroup& operator=(const KWiseDataGroup&) = delete;
    virtual ~KWiseDataGroup();

    void SetGroupName(const std::string& name) { m_name = name; }
    const std::string& GetGroupName() const { return m_name; }
    int GetDataCount() const { return static_cast<int>(m_entries.size()); }

    // The index must be valid.
    KData2 GetAtData(int index) const { return m_entries.at(static_cast<size_t>(index))->GetData(); }
    // Nothing for an index outside the range.
    void SetAtData(int index, const KData2& data);
    void AddData(const KData2& data);
    // The first entry with both values equal (texts not compared); -1 when none.
    int FindData(const KData2& data) const;
    void RemoveData(const KData2& data);
    void RemoveAll() { m_entries.clear(); }

private:
    std::string m_name;
    std::vector<std::unique_ptr<KWiseData>> m_entries;
};
