// The layout settings file as the layout reads it: whatever the bytes, both
// fields stay finite and positive, since the layout window divides by them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/draftor/output/koutputlayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    KOutputLayout layout;
    layout.LoadSetting(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const double width = layout.GetWidth();
    const double length = layout.GetLength();
    if (!std::isfinite(width) || width <= 0 || !std::isfinite(length) || length <= 0) {
        std::abort();
    }
    if (size < 8 && width != KOutputLayout::kDefaultWidth) {
        std::abort();
    }
    if (size < 16 && length != KOutputLayout::kDefaultLength) {
        std::abort();
    }
    return 0;
}
