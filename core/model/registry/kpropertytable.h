#pragma once

#include <memory>
#include <vector>

#include "core/model/registry/kpropertygroup.h"

// The groups the property sheet shows for the selection; owns them.
class KPropertyTable {
public:
    KPropertyTable() = default;
    KPropertyTable(const KPropertyTable&) = delete;
    KPropertyTable& operator=(const KPropertyTable&) = delete;
    virtual ~KPropertyTable();

    void Empty() { m_groups.clear(); }
    void AddPropertyGroup(std::unique_ptr<KPropertyGroup> group);
    // Null outside the list.
    KPropertyGroup* GetAtPropertyGroup(int index) const;
    int GetPropertyGroupCount() const { return static_cast<int>(m_groups.size()); }
    // Deletes the group at a valid index; nothing otherwise.
    void RemoveAtGroup(int index);

private:
    std::vector<std::unique_ptr<KPropertyGroup>> m_groups;
};
