#include "core/model/base/kreadcopydata.h"

#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdataobject.h"

namespace {

// Null, or a clone already listed, keeps its place as a null.
template <typename Table, typename T>
void AppendAligned(Table& table, T* clone) {
    table.Append(clone && table.Contains(clone) ? nullptr : clone);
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
    for (KObject* object : m_readData.m_objects.Items()) {
        AppendAligned(m_cloneData.m_objects, object->Clone(this));
    }
    for (KDataObject* data : m_readData.m_values.Items()) {
        AppendAligned(m_cloneData.m_values, data->Clone(this));
    }
    for (KSource* rule : m_readData.m_rules.Items()) {
        AppendAligned(m_cloneData.m_rules, rule->Clone(this));
    }
    for (KSource* rule : m_cloneData.m_rules.Items()) {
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
