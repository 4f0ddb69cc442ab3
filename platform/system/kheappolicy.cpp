#include "platform/system/kheappolicy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace KHeapPolicy {

bool KeepFreedMemory() {
#if defined(__GLIBC__)
    // Fixed thresholds also stop glibc from moving them as blocks are freed.
    constexpr int kMappedFrom = 32 << 20;
    constexpr int kTrimmedPast = 512 << 20;
    const bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, kTrimmedPast) == 1;
    return mapped && trimmed;
#else
    return false;
#endif
}

}  // namespace KHeapPolicy
