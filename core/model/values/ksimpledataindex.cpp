#include "core/model/values/ksimpledataindex.h"

void KSimpleDataIndex::Reset(const KSimpleDataList* list) {
    m_list = list;
    m_size = 0;
    m_first.clear();
}

void KSimpleDataIndex::Append(const KSimpleData* entry) {
    ++m_size;
    if (entry) {
        m_first.try_emplace(entry->GetDataName(), entry);
    }
}

void KSimpleDataIndex::Rebuild() {
    const KSimpleDataList* list = m_list;
    Reset(list);
    if (list) {
        for (const KSimpleData* entry : *list) {
            Append(entry);
        }
    }
}

const KSimpleData* KSimpleDataIndex::Find(const std::string& name) const {
    const auto found = m_first.find(name);
    return found == m_first.end() ? nullptr : found->second;
}
