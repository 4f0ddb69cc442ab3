#pragma once

#include <memory>
#include <vector>

// A list that owns its records, with the index checks the managers' lists
// share: a lookup outside the list answers null instead of reading past it.
template <class T>
class KOwnedList {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    T* GetAt(int index) const {
        return IsIndex(index) ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }
    // Deletes the records from index to the end; nothing outside the list.
    void RemoveFrom(int index) {
        if (IsIndex(index)) {
            m_items.resize(static_cast<size_t>(index));
        }
    }
    void RemoveAll() { m_items.clear(); }

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetSize(); }

    std::vector<std::unique_ptr<T>> m_items;
};
