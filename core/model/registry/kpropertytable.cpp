/*
 * Owns the sheet's groups in insertion order, with checked index access.
 */
#include "core/model/registry/kpropertytable.h"

KPropertyTable::~KPropertyTable() = default;

void KPropertyTable::AddPropertyGroup(std::unique_ptr<KPropertyGroup> group) {
    m_groups.push_back(std::move(group));
}

KPropertyGroup* KPropertyTable::GetAtPropertyGroup(int index) const {
    if (index < 0 || index >= GetPropertyGroupCount()) {
        return nullptr;
    }
    return m_groups[static_cast<size_t>(index)].get();
}

void KPropertyTable::RemoveAtGroup(int index) {
    if (index >= 0 && index < GetPropertyGroupCount()) {
        // Later groups move down one place: removing index 1 of four turns the old index 3 into 2,
        // and a pointer kept to the removed group dangles.
        m_groups.erase(m_groups.begin() + index);
    }
}
