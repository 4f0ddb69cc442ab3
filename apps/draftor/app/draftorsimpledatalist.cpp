#include "apps/draftor/app/draftorsimpledatalist.h"

DraftorSimpleDataList::DraftorSimpleDataList() {
    m_index.Reset(&m_list);
}

DraftorSimpleDataList::~DraftorSimpleDataList() = default;

void DraftorSimpleDataList::Clear() {
    m_list.clear();
    m_index.Reset(&m_list);
}

void DraftorSimpleDataList::Add(const std::string& name, double value) {
    if (m_list.size() < m_owned.size()) {
        KSimpleData* entry = m_owned[m_list.size()].get();
        entry->SetDataName(name);
        entry->SetValue(value);
        m_list.push_back(entry);
    } else {
        m_owned.push_back(std::make_unique<KSimpleData>(name, value));
        m_list.push_back(m_owned.back().get());
    }
    m_index.Append(m_list.back());
}

void DraftorSimpleDataList::Set(size_t index, const std::string& name, double value) {
    KSimpleData* entry = m_list[index];
    entry->SetValue(value);
    if (entry->GetDataName() != name) {
        entry->SetDataName(name);
        m_index.Rebuild();
    }
}
