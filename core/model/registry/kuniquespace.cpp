#include "core/model/registry/kuniquespace.h"

namespace {

constexpr int32_t kFirstCounter = 1;

int32_t g_counter = kFirstCounter;

}  // namespace

void KUniqueSpace::Empty() { g_counter = kFirstCounter; }

int32_t KUniqueSpace::CreateUnique() {
    // Wraps as a 32-bit counter rather than overflowing.
    g_counter = static_cast<int32_t>(static_cast<uint32_t>(g_counter) + 1U);
    return g_counter;
}

void KUniqueSpace::SetLastUnique(int32_t last) { g_counter = last; }
