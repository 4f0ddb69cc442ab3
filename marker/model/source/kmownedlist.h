#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file/kfile.h"

// The owning list of a level of a bed's source tree (file > group > pattern
// > piece): Add takes, RemoveAt hands back, Find compares pointers; and the
// list part of the level's record (i32 count, then the records).
template <class T>
class KMOwnedList {
public:
    using List = std::vector<std::unique_ptr<T>>;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // No check of the index, as for the other lists of the marker.
    T* GetAt(int i) const { return m_items[i].get(); }
    void Add(std::unique_ptr<T> item) {
        if (item) m_items.push_back(std::move(item));
    }
    // Unlinks entry i and hands it back; null outside the list.
    std::unique_ptr<T> RemoveAt(int i) {
        if (i < 0 || i >= GetCount()) return nullptr;
        std::unique_ptr<T> taken = std::move(m_items[i]);
        m_items.erase(m_items.begin() + i);
        return taken;
    }
    // The first index holding the object, -1 when absent.
    int Find(const T* item) const {
        for (int i = 0; i < GetCount(); ++i) {
            if (m_items[i].get() == item) return i;
        }
        return -1;
    }

protected:
    KMOwnedList() = default;
    KMOwnedList(const KMOwnedList& other) { CopyItemsFrom(other); }
    KMOwnedList& operator=(const KMOwnedList& other) {
        if (this != &other) {
            m_items.clear();
            CopyItemsFrom(other);
        }
        return *this;
    }
    ~KMOwnedList() = default;

    void CopyItemsFrom(const KMOwnedList& other) {
        for (const auto& item : other.m_items) m_items.push_back(std::make_unique<T>(*item));
    }
    void SaveItems(KFile* file, double version) const {
        file->WriteInt(static_cast<int32_t>(m_items.size()));
        for (const auto& item : m_items) item->Save(file, version);
    }
    // Reads the count (checked against the bytes left, each record taking at
    // least recordBytes) and the records into read; false on a short one.
    static bool LoadItems(KFile* file, double version, size_t recordBytes, List& read) {
        int32_t n = 0;
        if (!file->ReadCount(n, recordBytes)) return false;
        for (int32_t i = 0; i < n; ++i) {
            auto item = std::make_unique<T>();
            if (!item->Load(file, version)) return false;
            read.push_back(std::move(item));
        }
        return true;
    }
    void AppendItems(List& read) {
        for (auto& item : read) m_items.push_back(std::move(item));
        read.clear();
    }

    List m_items;
};
