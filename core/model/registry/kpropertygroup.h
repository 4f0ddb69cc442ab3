#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/registry/kproperty.h"

// A titled group of properties shown as one folder of the property sheet. The
// group records whether it shows the object itself or the rule behind it, so an
// edit reaches the right one whatever the group's position in the table.
class KPropertyGroup {
public:
    enum class OwnerEnum { Object, Rule };

    KPropertyGroup() = default;
    KPropertyGroup(const KPropertyGroup&) = delete;
    KPropertyGroup& operator=(const KPropertyGroup&) = delete;
    virtual ~KPropertyGroup();

    // Name emptied, source cleared, every property deleted.
    void Empty();

    void SetPropertyGroupName(const std::string& name) { m_name = name; }
    const std::string& GetPropertyGroupName() const { return m_name; }
    // The object the pane reports edits to; not owned.
    void SetSource(void* source) { m_source = source; }
    void* GetSource() const { return m_source; }
    void SetOwner(OwnerEnum owner) { m_owner = owner; }
    OwnerEnum GetOwner() const { return m_owner; }

    void AddPoperty(std::unique_ptr<KProperty> property);
    // Null outside the list.
    KProperty* GetAtPoperty(int index) const;
    int GetPopertyCount() const { return static_cast<int>(m_properties.size()); }

private:
    std::string m_name;
    void* m_source = nullptr;
    OwnerEnum m_owner = OwnerEnum::Object;
    std::vector<std::unique_ptr<KProperty>> m_properties;
};
