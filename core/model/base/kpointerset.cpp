#include "core/model/base/kpointerset.h"

#include <algorithm>
#include <utility>

size_t KPointerSet::SlotOf(const void* item) const {
    const size_t mask = m_slots.size() - 1;
    size_t at = static_cast<size_t>(Hash(item)) & mask;
    while (m_slots[at] && m_slots[at] != item) {
        at = (at + 1) & mask;
    }
    return at;
}

bool KPointerSet::Insert(const void* item) {
    if (!item) {
        return false;
    }
    if (2 * (m_size + 1) > m_slots.size()) {
        std::vector<const void*> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(16, 2 * old.size()), nullptr);
        for (const void* member : old) {
            if (member) {
                m_slots[SlotOf(member)] = member;
            }
        }
    }
    const void*& slot = m_slots[SlotOf(item)];
    if (slot) {
        return false;
    }
    slot = item;
    ++m_size;
    return true;
}

bool KPointerSet::Contains(const void* item) const {
    return item && !m_slots.empty() && m_slots[SlotOf(item)] == item;
}

void KPointerSet::Clear() {
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_size = 0;
}
