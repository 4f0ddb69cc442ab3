#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdataobject.h"

class KNameSpace;

// The save and load context: tables of objects, values and rules through which
// records refer to one another by index (-1 for none). The tables list items
// without owning them.
class KReadData {
public:
    // How the tables find an item's position.
    enum class Lookup {
        // An index of the tables' own: for any use.
        kHashed,
        // Each listed item keeps its position (KSaveIndex), handed back when
        // the context ends: for a saver, whose items outlive its context.
        // An item another numbering context lists at the same time turns
        // the table to an index of its own, so the answers stay the same.
        kNumbered,
    };

    KReadData() = default;
    explicit KReadData(Lookup lookup)
        : m_objects(lookup), m_values(lookup), m_rules(lookup) {}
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
    // Keeps the place of a rule a reader could not make, so that the indexes
    // of the rules after it still name what they named when saved.
    void AddNullSource() { m_rules.Append(nullptr); }
    // A reader's items, appended without a lookup: each is new, so none is
    // listed yet.
    void AppendObject(KObject* object) { m_objects.Append(object); }
    void AppendData(KDataObject* data) { m_values.Append(data); }
    void AppendSource(KSource* source) { m_rules.Append(source); }
    // Many at once, in order, nulls (rules a reader could not make) included.
    void AppendSources(std::span<KSource* const> sources) { m_rules.AppendAll(sources); }

    // Position in the table; -1 for null and for an item not listed.
    int FindObject(const KObject* object) const { return m_objects.Find(object); }
    int FindData(const KDataObject* data) const { return m_values.Find(data); }
    int FindSource(const KSource* source) const { return m_rules.Find(source); }

    // Null for a position outside the table.
    KObject* GetAtObject(int index) const { return m_objects.At(index); }
    KDataObject* GetAtData(int index) const { return m_values.At(index); }
    KSource* GetAtSource(int index) const { return m_rules.At(index); }

    // The item at the position as a T; null outside the table or when it is
    // no T. A load asks this for every listed item, and nearly all are of
    // exactly the class asked for: comparing the class the table noted when
    // the item came spares them the walk of a dynamic_cast and the item a
    // visit (a long load has left it far out of the cache).
    template <typename T>
    T* GetAtObjectAs(int index) const {
        return As<T>(m_objects, index);
    }
    template <typename T>
    T* GetAtDataAs(int index) const {
        return As<T>(m_values, index);
    }

    int GetObjectSize() const { return m_objects.Size(); }
    int GetDataSize() const { return m_values.Size(); }
    int GetSourceSize() const { return m_rules.Size(); }

    // Makes room for the tables at once, for a reader that knows their sizes
    // from the file (or a writer from its document).
    void Reserve(int objects, int values, int rules) {
        m_objects.Reserve(objects);
        m_values.Reserve(values);
        m_rules.Reserve(rules);
    }

    // Valid positions only; later entries move down.
    void RemoveAtObject(int index) { m_objects.RemoveAt(index); }
    void RemoveAtData(int index) { m_values.RemoveAt(index); }
    void RemoveAtSource(int index) { m_rules.RemoveAt(index); }

private:
    friend class KReadCopyData;  // keeps clone tables aligned, nulls included

    // A list with an index by item, so that collecting and resolving the
    // references of a whole document stays linear in its size. The index is
    // one flat array probed linearly (pointer, position), kept at most half
    // full: no allocation per item. It is brought up to date by the first
    // Find after an append, so a reader, which only looks items up by
    // position, never builds it. A numbering table has no index: each item
    // holds its own position, checked against the list.
    template <typename T>
    class Table {
    public:
        Table() = default;
        explicit Table(Lookup lookup) : m_numbered(lookup == Lookup::kNumbered) {}
        ~Table() { HandBackNumbers(); }
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;

        void Reserve(int count);
        void Add(T* item) {
            if (item && Find(item) < 0) {
                Append(item);
            }
        }
        // Appends even null or a listed item, which then keeps its first index.
        void Append(T* item);
        void AppendAll(std::span<T* const> items);
        int Find(const T* item) const;
        bool Contains(const T* item) const { return Find(item) >= 0; }
        T* At(int index) const {
            return index >= 0 && index < Size() ? m_items[static_cast<size_t>(index)] : nullptr;
        }
        // The class of the item at a valid position that is not null.
        const std::type_info* ClassAt(int index) const {
            return m_classes[static_cast<size_t>(index)];
        }
        int Size() const { return static_cast<int>(m_items.size()); }
        void RemoveAt(int index);
        const std::vector<T*>& Items() const { return m_items; }

    private:
        struct Slot {
            const T* item = nullptr;
            int index = -1;
        };
        size_t SlotOf(const T* item) const;
        void Rehash(size_t slotCount) const;
        // Indexes the items appended since the last Find.
        void IndexPending() const;
        // Unsets the positions this table set and turns to an index.
        void StopNumbering();
        void HandBackNumbers();

        std::vector<T*> m_items;
        std::vector<const std::type_info*> m_classes;  // each item's, null for null; none for rules
        // The index is a cache of m_items, filled on demand by const Find.
        mutable std::vector<Slot> m_slots;  // size a power of two, or empty
        mutable size_t m_pending = 0;       // first item not yet indexed
        bool m_numbered = false;
    };

    template <typename T, typename Item>
    static T* As(const Table<Item>& table, int index) {
        Item* item = table.At(index);
        if (item && *table.ClassAt(index) == typeid(T)) {
            return static_cast<T*>(item);
        }
        return dynamic_cast<T*>(item);
    }

    static int32_t& NumberOf(KObject* item) { return item->m_saveIndex.m_index; }
    static int32_t& NumberOf(KDataObject* item) { return item->m_saveIndex.m_index; }
    static int32_t& NumberOf(KSource* item) { return item->m_saveIndex.m_index; }
    static int32_t NumberOf(const KObject* item) { return item->m_saveIndex.m_index; }
    static int32_t NumberOf(const KDataObject* item) { return item->m_saveIndex.m_index; }
    static int32_t NumberOf(const KSource* item) { return item->m_saveIndex.m_index; }

    // A document's reader sets the version from its header before any record.
    int m_version = 1;
    KNameSpace* m_nameSpace = nullptr;
    Table<KObject> m_objects;
    Table<KDataObject> m_values;
    Table<KSource> m_rules;
};

template <typename T>
size_t KReadData::Table<T>::SlotOf(const T* item) const {
    // Items made one after another lie close together in memory: their low
    // address bits pick neighbouring slots, so that collecting and resolving a
    // document in its own order walks the index instead of jumping through it.
    // The bits above 16 MB shift each region by a scrambled offset, so regions
    // do not pile onto the same slots.
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item));
    const uint64_t key = (address >> 4) + (address >> 24) * 0x9E3779B97F4A7C15ull;
    const size_t mask = m_slots.size() - 1;
    size_t at = static_cast<size_t>(key) & mask;
    while (m_slots[at].item && m_slots[at].item != item) {
        at = (at + 1) & mask;
    }
    return at;
}

template <typename T>
void KReadData::Table<T>::Rehash(size_t slotCount) const {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(slotCount, Slot{});
    for (const Slot& slot : old) {
        if (slot.item) {
            m_slots[SlotOf(slot.item)] = slot;
        }
    }
}

template <typename T>
void KReadData::Table<T>::IndexPending() const {
    if (m_pending == m_items.size()) {
        return;
    }
    // Sized for every item the table has room for, so that a table reserved
    // from its final size builds its index once.
    const size_t wanted = std::max(m_items.size(), m_items.capacity());
    if (2 * wanted > m_slots.size()) {
        size_t slotCount = m_slots.empty() ? 16 : m_slots.size();
        while (slotCount < 2 * wanted) {
            slotCount *= 2;
        }
        Rehash(slotCount);
    }
    for (; m_pending < m_items.size(); ++m_pending) {
        const T* item = m_items[m_pending];
        if (!item) {
            continue;
        }
        Slot& slot = m_slots[SlotOf(item)];
        if (!slot.item) {
            slot = Slot{item, static_cast<int>(m_pending)};  // a repeat keeps its first
        }
    }
}

template <typename T>
void KReadData::Table<T>::Reserve(int count) {
    if (count > 0) {
        m_items.reserve(static_cast<size_t>(count));
        if constexpr (!std::is_same_v<T, KSource>) {
            m_classes.reserve(static_cast<size_t>(count));
        }
    }
}

template <typename T>
void KReadData::Table<T>::Append(T* item) {
    if (item && m_numbered) {
        int32_t& number = NumberOf(item);
        if (number < 0) {
            number = Size();
        } else if (Find(item) < 0) {
            StopNumbering();  // another numbering context lists it
        }  // else listed here already: keeps its first position
    }
    m_items.push_back(item);
    // Rules are only looked up by position: their class is not noted, which
    // would visit each rule a reader made on another thread.
    if constexpr (!std::is_same_v<T, KSource>) {
        m_classes.push_back(item ? &typeid(*item) : nullptr);
    }
}

template <typename T>
void KReadData::Table<T>::AppendAll(std::span<T* const> items) {
    // A reader's rules go in at once; anything else one by one, to be
    // numbered or to note its class.
    if (m_numbered || !std::is_same_v<T, KSource>) {
        for (T* item : items) {
            Append(item);
        }
        return;
    }
    m_items.insert(m_items.end(), items.begin(), items.end());
}

template <typename T>
int KReadData::Table<T>::Find(const T* item) const {
    if (!item) {
        return -1;
    }
    if (m_numbered) {
        const int32_t number = NumberOf(item);
        return number >= 0 && number < Size() && m_items[static_cast<size_t>(number)] == item
                   ? number
                   : -1;
    }
    IndexPending();
    if (m_slots.empty()) {
        return -1;
    }
    return m_slots[SlotOf(item)].index;
}

template <typename T>
void KReadData::Table<T>::RemoveAt(int index) {
    if (index < 0 || index >= Size()) {
        return;
    }
    StopNumbering();
    m_items.erase(m_items.begin() + index);
    if constexpr (!std::is_same_v<T, KSource>) {
        m_classes.erase(m_classes.begin() + index);
    }
    // Positions after it moved: the next Find indexes the whole list again.
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_pending = 0;
}

template <typename T>
void KReadData::Table<T>::HandBackNumbers() {
    if (!m_numbered) {
        return;
    }
    for (int i = 0; i < Size(); ++i) {
        T* item = m_items[static_cast<size_t>(i)];
        if (item && NumberOf(item) == i) {
            NumberOf(item) = -1;
        }
    }
}

template <typename T>
void KReadData::Table<T>::StopNumbering() {
    if (!m_numbered) {
        return;
    }
    HandBackNumbers();
    m_numbered = false;
    m_slots.clear();
    m_pending = 0;
}
