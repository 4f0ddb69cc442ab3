#include "model/base/kreaddata.h"

#include <algorithm>

namespace {

template <typename T>
void AddUnique(std::vector<T*>& table, T* item) {
    if (item && std::find(table.begin(), table.end(), item) == table.end()) {
        table.push_back(item);
    }
}

template <typename T>
int IndexOf(const std::vector<T*>& table, const T* item) {
    if (!item) {
        return -1;
    }
    auto found = std::find(table.begin(), table.end(), item);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

template <typename T>
T* At(const std::vector<T*>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        return nullptr;
    }
    return table[static_cast<size_t>(index)];
}

template <typename T>
void RemoveAt(std::vector<T*>& table, int index) {
    if (index >= 0 && index < static_cast<int>(table.size())) {
        table.erase(table.begin() + index);
    }
}

}  // namespace

KReadData::~KReadData() {
    m_nameSpace = nullptr;
}

void KReadData::AddObject(KObject* object) { AddUnique(m_objects, object); }
void KReadData::AddData(KDataObject* data) { AddUnique(m_values, data); }
void KReadData::AddSource(KSource* source) { AddUnique(m_rules, source); }

int KReadData::FindObject(const KObject* object) const { return IndexOf(m_objects, object); }
int KReadData::FindData(const KDataObject* data) const { return IndexOf(m_values, data); }
int KReadData::FindSource(const KSource* source) const { return IndexOf(m_rules, source); }

KObject* KReadData::GetAtObject(int index) const { return At(m_objects, index); }
KDataObject* KReadData::GetAtData(int index) const { return At(m_values, index); }
KSource* KReadData::GetAtSource(int index) const { return At(m_rules, index); }

void KReadData::RemoveAtObject(int index) { RemoveAt(m_objects, index); }
void KReadData::RemoveAtData(int index) { RemoveAt(m_values, index); }
void KReadData::RemoveAtSource(int index) { RemoveAt(m_rules, index); }
