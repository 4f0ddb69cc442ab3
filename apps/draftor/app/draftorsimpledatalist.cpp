#include "apps/draftor/app/draftorsimpledatalist.h"

DraftorSimpleDataList::DraftorSimpleDataList() {
    m_index.Reset(&m_list);
}

DraftorSimpleDataList::~DraftorSimpleDataList() = default;

void DraftorSimpleDataList::Clear() {
    m_list.clear();
    m_sameNames = true;
}

void DraftorSimpleDataList::Add(const std::string& name, double value) {
    // Until the filling ends the index stands for the old list: it covers
    // this one only once it is as long with the same names. A changed name
    // empties it.
    if (m_list.size() < m_owned.size()) {
        KSimpleData* entry = m_owned[m_list.size()].get();
        if (entry->GetDataName() != name) {
            entry->SetDataName(name);
            NamesChanged();
        }
        entry->SetValue(value);
        m_list.push_back(entry);
    } else {
        NamesChanged();
        m_owned.push_back(std::make_unique<KSimpleData>(name, value));
        m_list.push_back(m_owned.back().get());
    }
}

void DraftorSimpleDataList::FinishFilling() {
    if (!m_sameNames || !m_index.Covers(&m_list)) {
        m_index.Rebuild();
    }
    m_sameNames = true;
}

void DraftorSimpleDataList::NamesChanged() {
    if (m_sameNames) {
        m_sameNames = false;
        m_index.Reset(&m_list);
    }
}

void DraftorSimpleDataList::Set(size_t index, const std::string& name, double value) {
    KSimpleData* entry = m_list[index];
    entry->SetValue(value);
    if (entry->GetDataName() != name) {
        entry->SetDataName(name);
        m_index.Rebuild();
    }
}
