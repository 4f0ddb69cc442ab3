#include "apps/draftor/app/draftorsimpledatalist.h"

DraftorSimpleDataList::DraftorSimpleDataList() = default;

DraftorSimpleDataList::~DraftorSimpleDataList() = default;

void DraftorSimpleDataList::Clear() {
    m_list.clear();
    m_owned.clear();
}

void DraftorSimpleDataList::Add(const std::string& name, double value) {
    m_owned.push_back(std::make_unique<KSimpleData>(name, value));
    m_list.push_back(m_owned.back().get());
}
