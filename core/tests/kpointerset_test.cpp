#include <gtest/gtest.h>

#include <cstdint>

#include "core/model/base/kpointerset.h"

namespace {

// An address never read, only compared: objects a stride apart, as a document
// allocates them.
const void* At(uintptr_t address) {
    return reinterpret_cast<const void*>(address);
}

// Members at the strides objects lie apart (which must not crowd the set),
// off the 8-byte grid, in regions far apart with the same low bits, repeats
// and null, through growth and after emptying.
TEST(KPointerSet, HoldsEachMemberOnceAtAnyStride) {
    for (const uintptr_t stride : {uintptr_t{1}, uintptr_t{4}, uintptr_t{8}, uintptr_t{16},
                                   uintptr_t{160}, uintptr_t{224}, uintptr_t{4096},
                                   uintptr_t{1} << 32}) {
        SCOPED_TRACE(stride);
        KPointerSet set;
        constexpr uintptr_t kMembers = 50000;
        const uintptr_t base = 0x7F0000000000;
        for (int round = 0; round < 2; ++round) {
            for (uintptr_t i = 0; i < kMembers; ++i) {
                ASSERT_TRUE(set.Insert(At(base + i * stride)));
            }
            EXPECT_FALSE(set.Insert(At(base)));
            EXPECT_FALSE(set.Insert(nullptr));
            EXPECT_FALSE(set.Contains(nullptr));
            EXPECT_EQ(set.Size(), kMembers);
            for (uintptr_t i = 0; i < kMembers; ++i) {
                ASSERT_TRUE(set.Contains(At(base + i * stride)));
            }
            EXPECT_FALSE(set.Contains(At(base + kMembers * stride)));
            EXPECT_FALSE(set.Contains(At(base - stride)));
            set.Clear();
            EXPECT_EQ(set.Size(), 0u);
            EXPECT_FALSE(set.Contains(At(base)));
        }
    }
}

}  // namespace
