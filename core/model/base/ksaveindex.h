#pragma once

#include <cstdint>

// Where the numbering save context that lists an item has it (-1 while none
// does), kept in the item so that the context finds an item's index without
// hashing it. Only KReadData reads or sets it; a copy of an item starts
// unlisted.
class KSaveIndex {
public:
    KSaveIndex() = default;
    KSaveIndex(const KSaveIndex&) {}
    KSaveIndex& operator=(const KSaveIndex&) { return *this; }

private:
    friend class KReadData;
    int32_t m_index = -1;
};
