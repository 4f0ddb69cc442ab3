#include "core/model/registry/kpropertytable.h"

KPropertyTable::~KPropertyTable() = default;

void KPropertyTable::AddPropertyGroup(KPropertyGroup* group) {
    m_groups.emplace_back(group);
}

KPropertyGroup* KPropertyTable::GetAtPropertyGroup(int index) const {
    if (index < 0 || index >= GetPropertyGroupCount()) {
        return nullptr;
    }
    return m_groups[static_cast<size_t>(index)].get();
}

void KPropertyTable::RemoveAtGroup(int index) {
    if (index >= 0 && index < GetPropertyGroupCount()) {
        m_groups.erase(m_groups.begin() + index);
    }
}
