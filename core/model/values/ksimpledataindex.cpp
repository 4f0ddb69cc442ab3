/*
 * An open-addressing hash table of list entries keyed by name. Append inserts an entry unless its
 * name is already present, Grow enlarges the table before it passes half full, and Find probes
 * from the slot the hash selects. Rebuild replays the whole list through Reset and Append.
 */
#include "core/model/values/ksimpledataindex.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

uint64_t KSimpleDataIndex::Hash(const std::string& name) {
    return static_cast<uint64_t>(std::hash<std::string_view>{}(name));
}

size_t KSimpleDataIndex::SlotOf(const std::string& name, uint64_t hash) const {
    // The table size is a power of two, so masking the hash picks a slot. Probing stops at an
    // empty slot or at the matching name, and the half-full limit ensures an empty slot exists.
    const size_t mask = m_slots.size() - 1;
    size_t at = static_cast<size_t>(hash) & mask;
    while (m_slots[at].entry &&
           (m_slots[at].hash != hash || m_slots[at].entry->GetDataName() != name)) {
        at = (at + 1) & mask;
    }
    return at;
}

void KSimpleDataIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(std::max<size_t>(16, 2 * old.size()), Slot{});
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry) {
            // Names are unique in the table: the first empty slot will do.
            size_t at = static_cast<size_t>(slot.hash) & mask;
            while (m_slots[at].entry) {
                at = (at + 1) & mask;
            }
            m_slots[at] = slot;
        }
    }
}

void KSimpleDataIndex::Reset(const KSimpleDataList* list) {
    m_list = list;
    m_size = 0;
    m_indexed = 0;
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
}

void KSimpleDataIndex::Append(const KSimpleData* entry) {
    // Null entries are counted too, so m_size tracks the list's length for Covers.
    ++m_size;
    if (!entry) {
        return;
    }
    // With 16 slots, the ninth named entry gives 2*9 = 18 > 16 and grows the table to 32; the
    // first growth makes 16 slots.
    if (2 * (m_indexed + 1) > m_slots.size()) {
        Grow();
    }
    const std::string& name = entry->GetDataName();
    const uint64_t hash = Hash(name);
    Slot& slot = m_slots[SlotOf(name, hash)];
    if (!slot.entry) {
        slot = Slot{hash, entry};
        ++m_indexed;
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
    // Before any entry is indexed there are no slots to probe.
    if (m_slots.empty()) {
        return nullptr;
    }
    return m_slots[SlotOf(name, Hash(name))].entry;
}
