#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class KObject;
class KDataObject;
class KSource;
class KNameSpace;

// The save and load context: tables of objects, values and rules through which
// records refer to one another by index (-1 for none). The tables list items
// without owning them.
class KReadData {
public:
    KReadData() = default;
    ~KReadData();
    KReadData(const KReadData&) = delete;
    KReadData& operator=(const KReadData&) = delete;

    void SetVersion(int version) { m_version = version; }
    int GetVersion() const { return m_version; }
    void SetNameSpace(KNameSpace* nameSpace) { m_nameSpace = nameSpace; }
    KNameSpace* GetNameSpace() const { return m_nameSpace; }

    // Null and an item already listed are ignored.
    void AddObject(KObject* object) { m_objects.Add(object); }
    void AddData(KDataObject* data) { m_values.Add(data); }
    void AddSource(KSource* source) { m_rules.Add(source); }

    // Position in the table; -1 for null and for an item not listed.
    int FindObject(const KObject* object) const { return m_objects.Find(object); }
    int FindData(const KDataObject* data) const { return m_values.Find(data); }
    int FindSource(const KSource* source) const { return m_rules.Find(source); }

    // Null for a position outside the table.
    KObject* GetAtObject(int index) const { return m_objects.At(index); }
    KDataObject* GetAtData(int index) const { return m_values.At(index); }
    KSource* GetAtSource(int index) const { return m_rules.At(index); }

    int GetObjectSize() const { return m_objects.Size(); }
    int GetDataSize() const { return m_values.Size(); }
    int GetSourceSize() const { return m_rules.Size(); }

    // Valid positions only; later entries move down.
    void RemoveAtObject(int index) { m_objects.RemoveAt(index); }
    void RemoveAtData(int index) { m_values.RemoveAt(index); }
    void RemoveAtSource(int index) { m_rules.RemoveAt(index); }

private:
    friend class KReadCopyData;  // keeps clone tables aligned, nulls included

    // A list with an index by item, so that collecting and resolving the
    // references of a whole document stays linear in its size.
    template <typename T>
    class Table {
    public:
        void Add(T* item) {
            if (item && !m_index.contains(item)) {
                Append(item);
            }
        }
        // Appends even null or a listed item, which then keeps its first index.
        void Append(T* item) {
            if (item) {
                m_index.emplace(item, Size());
            }
            m_items.push_back(item);
        }
        int Find(const T* item) const {
            auto found = item ? m_index.find(item) : m_index.end();
            return found == m_index.end() ? -1 : found->second;
        }
        bool Contains(const T* item) const { return Find(item) >= 0; }
        T* At(int index) const {
            return index >= 0 && index < Size() ? m_items[static_cast<size_t>(index)] : nullptr;
        }
        int Size() const { return static_cast<int>(m_items.size()); }
        void RemoveAt(int index);
        const std::vector<T*>& Items() const { return m_items; }

    private:
        std::vector<T*> m_items;
        std::unordered_map<const T*, int> m_index;
    };

    // A document's reader sets the version from its header before any record.
    int m_version = 1;
    KNameSpace* m_nameSpace = nullptr;
    Table<KObject> m_objects;
    Table<KDataObject> m_values;
    Table<KSource> m_rules;
};

template <typename T>
void KReadData::Table<T>::RemoveAt(int index) {
    if (index < 0 || index >= Size()) {
        return;
    }
    m_items.erase(m_items.begin() + index);
    m_index.clear();
    for (int i = Size() - 1; i >= 0; --i) {
        if (T* item = m_items[static_cast<size_t>(i)]) {
            m_index[item] = i;
        }
    }
}
