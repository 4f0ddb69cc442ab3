#include "model/base/kreadcopydata.h"

#include <algorithm>

#include "model/base/kobject.h"
#include "model/rules/ksource.h"
#include "model/values/kdataobject.h"

namespace {

// Null, or a clone already listed, keeps its place as a null.
template <typename T>
void AppendAligned(std::vector<T*>& table, T* clone) {
    if (clone && std::find(table.begin(), table.end(), clone) != table.end()) {
        clone = nullptr;
    }
    table.push_back(clone);
}

}  // namespace

KReadCopyData::KReadCopyData(KNameSpace* nameSpace) : m_nameSpace(nameSpace) {
    m_readData.SetNameSpace(nameSpace);
    m_cloneData.SetNameSpace(nameSpace);
}

KReadCopyData::~KReadCopyData() = default;

KObject* KReadCopyData::FindCloneObject(const KObject* object) const {
    return m_cloneData.GetAtObject(m_readData.FindObject(object));
}

KDataObject* KReadCopyData::FindCloneData(const KDataObject* data) const {
    return m_cloneData.GetAtData(m_readData.FindData(data));
}

KSource* KReadCopyData::FindCloneSource(const KSource* source) const {
    return m_cloneData.GetAtSource(m_readData.FindSource(source));
}

void KReadCopyData::CreateClone() {
    for (KObject* object : m_readData.m_objects) {
        AppendAligned(m_cloneData.m_objects, object->Clone(this));
    }
    for (KDataObject* data : m_readData.m_values) {
        AppendAligned(m_cloneData.m_values, data->Clone(this));
    }
    for (KSource* rule : m_readData.m_rules) {
        AppendAligned(m_cloneData.m_rules, rule->Clone(this));
    }
    for (KSource* rule : m_cloneData.m_rules) {
        if (!rule) {
            continue;
        }
        for (int i = 0; i < rule->GetDestCount(); ++i) {
            if (KObject* dest = rule->GetAtDest(i)) {
                dest->SetSource(rule);
            }
        }
    }
}
