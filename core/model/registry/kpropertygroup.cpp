/*
 * Clears a property group and keeps its owned properties in insertion order.
 */
#include "core/model/registry/kpropertygroup.h"

KPropertyGroup::~KPropertyGroup() = default;

void KPropertyGroup::Empty() {
    m_name.clear();
    m_source = nullptr;
    // Empty also sets the owner back to Object, so a reused group shows the object unless told
    // otherwise.
    m_owner = OwnerEnum::Object;
    m_properties.clear();
}

void KPropertyGroup::AddPoperty(std::unique_ptr<KProperty> property) {
    m_properties.push_back(std::move(property));
}

KProperty* KPropertyGroup::GetAtPoperty(int index) const {
    if (index < 0 || index >= GetPopertyCount()) {
        return nullptr;
    }
    return m_properties[static_cast<size_t>(index)].get();
}
