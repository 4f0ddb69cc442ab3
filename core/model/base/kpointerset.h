#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of addresses in one flat array probed linearly and kept at most half
// full: no allocation per member, and growing walks one array instead of a
// node per member. Made for the sets of a document's objects (a frame's
// members), which grow to hundreds of thousands one add at a time. Null is
// never a member.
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
    // The hash of an address, every bit mixed: the objects of a document
    // often lie at one stride apart, which an address's own low bits would
    // crowd into every second (or fourth) slot.
    static uint64_t Hash(const void* item) {
        auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item));
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        key *= 0xC4CEB9FE1A85EC53ull;
        key ^= key >> 33;
        return key;
    }
    // The slot holding the item, or the empty slot where it would go.
    size_t SlotOf(const void* item) const;

    std::vector<const void*> m_slots;  // size a power of two, or empty
    size_t m_size = 0;
};
