/*
 * Stores a set of addresses: each 8-byte-aligned address becomes one bit in the bitmap of its 2 KB
 * region. Region bitmaps live in an open-addressed array found by the key's hash, and any other
 * address goes to a plain hash set. Size counts both kinds.
 */
#include "core/model/base/kpointerset.h"

#include <algorithm>
#include <utility>

// The caller must ensure the array is not empty. The loop ends because Insert keeps at least half
// of the slots empty.
size_t KPointerSet::SlotOf(uintptr_t key) const {
    const size_t mask = m_regions.size() - 1;
    size_t at = static_cast<size_t>(Hash(key)) & mask;
    while (m_regions[at].key != 0 && m_regions[at].key != key) {
        at = (at + 1) & mask;
    }
    return at;
}

void KPointerSet::Grow() {
    std::vector<Region> old = std::move(m_regions);
    // The first region makes 16 slots, and each later growth doubles them.
    m_regions.assign(std::max<size_t>(16, 2 * old.size()), Region{});
    for (const Region& region : old) {
        if (region.key != 0) {
            m_regions[SlotOf(region.key)] = region;
        }
    }
}

bool KPointerSet::Insert(const void* item) {
    if (!item) {
        return false;
    }
    const auto address = reinterpret_cast<uintptr_t>(item);
    if (address & ((uintptr_t{1} << kWordShift) - 1)) {
        const bool added = m_offGrid.insert(item).second;
        m_size += added ? 1 : 0;
        return added;
    }
    const uintptr_t key = KeyOf(address);
    size_t at = m_regions.empty() ? 0 : SlotOf(key);
    if (m_regions.empty() || m_regions[at].key == 0) {
        // With 16 slots, the ninth region gives 2*(8+1)=18 > 16 and grows the array to 32.
        if (2 * (m_regionsUsed + 1) > m_regions.size()) {
            Grow();
            at = SlotOf(key);
        }
        m_regions[at].key = key;
        ++m_regionsUsed;
    }
    // For address 0x1008, the key is (0x1008>>11)+1 = 3 and the bit is 513 & 255 = 1, which is bit
    // 1 of words[0].
    const size_t bit = BitOf(address);
    uint64_t& word = m_regions[at].words[bit / 64];
    const uint64_t mask = uint64_t{1} << (bit % 64);
    if (word & mask) {
        return false;
    }
    word |= mask;
    ++m_size;
    return true;
}

bool KPointerSet::Contains(const void* item) const {
    if (!item) {
        return false;
    }
    const auto address = reinterpret_cast<uintptr_t>(item);
    if (address & ((uintptr_t{1} << kWordShift) - 1)) {
        return m_offGrid.count(item) != 0;
    }
    if (m_regions.empty()) {
        return false;
    }
    const Region& region = m_regions[SlotOf(KeyOf(address))];
    const size_t bit = BitOf(address);
    return region.key != 0 && (region.words[bit / 64] >> (bit % 64)) & 1;
}

void KPointerSet::Clear() {
    // Clear keeps the slot count, so refilling to the same size does not grow again.
    std::fill(m_regions.begin(), m_regions.end(), Region{});
    m_regionsUsed = 0;
    m_size = 0;
    m_offGrid.clear();
}
