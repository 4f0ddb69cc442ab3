#pragma once

#include <cstdint>

// The process-wide source of unique numbers (the unique index of values). The
// counter is 1 when the library is loaded; numbers are handed out from 2.
// Main thread only.
class KUniqueSpace {
public:
    KUniqueSpace() = delete;

    static void Empty();
    // Adds 1 to the counter and returns it.
    static int32_t CreateUnique();
    static void SetLastUnique(int32_t last);
};
