#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

// A set of addresses kept as bitmaps of small regions of the address space,
// in one flat array probed linearly and kept at most half full. Made for the
// sets of a document's objects (a frame's members), which grow to hundreds of
// thousands one add at a time: objects made one after another lie in one
// region, so an add mostly touches the bitmap the last add touched, and the
// array stays a small fraction of the objects' own memory. Null is never a
// member.
class KPointerSet {
public:
    // Whether the item was not a member yet; null is ignored.
    bool Insert(const void* item);
    template <typename Iterator>
    void Insert(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            Insert(*first);
        }
    }
    bool Contains(const void* item) const;
    // Empties the set; its room stays for the next members.
    void Clear();
    size_t Size() const { return m_size; }

private:
    static constexpr unsigned kWordShift = 3;    // members are 8-byte words...
    static constexpr unsigned kRegionShift = 11;  // ...of 2 KB regions
    static constexpr size_t kBitsPerRegion = size_t{1} << (kRegionShift - kWordShift);

    struct Region {
        uintptr_t key = 0;  // the region's number plus one; 0 while the slot is empty
        uint64_t words[kBitsPerRegion / 64] = {};
    };

    static uintptr_t KeyOf(uintptr_t address) { return (address >> kRegionShift) + 1; }
    static size_t BitOf(uintptr_t address) {
        return (address >> kWordShift) & (kBitsPerRegion - 1);
    }
    // The hash of a region's key, every bit mixed: a document's regions are
    // neighbours, which linear probing on their own numbers would crowd.
    static uint64_t Hash(uintptr_t key) {
        auto mixed = static_cast<uint64_t>(key);
        mixed ^= mixed >> 33;
        mixed *= 0xFF51AFD7ED558CCDull;
        mixed ^= mixed >> 33;
        mixed *= 0xC4CEB9FE1A85EC53ull;
        mixed ^= mixed >> 33;
        return mixed;
    }
    // The slot holding the region, or the empty slot where it would go.
    size_t SlotOf(uintptr_t key) const;
    void Grow();

    std::vector<Region> m_regions;  // size a power of two, or empty
    size_t m_regionsUsed = 0;
    size_t m_size = 0;
    // Addresses off the 8-byte grid (never an object's) are kept apart.
    std::unordered_set<const void*> m_offGrid;
};
