/*
 * Makes a copy by cloning every item listed in the read tables into the clone tables, keeping the
 * same positions. Each finder maps an original to its position and then to the clone at that
 * position. The clones stay owned in m_clones until TakeClones hands them out.
 */
#include "core/model/base/kreadcopydata.h"

#include <utility>

namespace {

// Lists the clone at its item's position (null included) and keeps it.
template <typename Table, typename T>
void AppendAligned(Table& table, std::unique_ptr<T> clone,
                   std::vector<std::unique_ptr<T>>& owned) {
    // A null is listed too, so the positions after it still line up with the originals.
    table.Append(clone.get());
    if (clone) {
        owned.push_back(std::move(clone));
    }
}

}  // namespace

KReadCopyData::KReadCopyData(KNameSpace* nameSpace) : m_nameSpace(nameSpace) {
    m_readData.SetNameSpace(nameSpace);
    m_cloneData.SetNameSpace(nameSpace);
}

KReadCopyData::~KReadCopyData() = default;

KObject* KReadCopyData::FindCloneObject(const KObject* object) const {
    // An unlisted original gives -1, and GetAtObject answers null for it.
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
        AppendAligned(m_cloneData.m_objects, object->Clone(this), m_clones.objects);
    }
    for (KDataObject* data : m_readData.m_values.Items()) {
        AppendAligned(m_cloneData.m_values, data->Clone(this), m_clones.values);
    }
    for (KSource* rule : m_readData.m_rules.Items()) {
        AppendAligned(m_cloneData.m_rules, rule->Clone(this), m_clones.rules);
    }
    // This runs only after every clone exists, because Copy left each clone without a rule.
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

KOwnedTables KReadCopyData::TakeClones() {
    // The exchange leaves m_clones empty, so a second call hands out empty tables.
    return std::exchange(m_clones, {});
}
