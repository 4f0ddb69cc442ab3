#pragma once

#include <cstdint>
#include <optional>

#include "platform/surface/kpen.h"

class KDC;

// Selects, for the lifetime of the object, the current pen with its style
// and colour replaced by an object's line type and line colour where those
// are not -1; the previous pen comes back at the end. With both -1 the
// current pen is left as it is.
class KPenOverride {
public:
    KPenOverride(KDC* dc, int32_t lineType, int32_t lineColor);
    ~KPenOverride();
    KPenOverride(const KPenOverride&) = delete;
    KPenOverride& operator=(const KPenOverride&) = delete;

private:
    KDC* m_dc;
    std::optional<KPen> m_previous;
};
