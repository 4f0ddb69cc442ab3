/*
 * Reads a piece's trailing record: a counted list of integers, then a counted list of
 * three-integer items. Each count is bounded by the bytes left divided by its record size.
 */
#include "apps/layport/mak/kmakpieceextra.h"

#include "apps/layport/mak/kmakreader.h"

bool KMakPieceExtra::Read(KMakReader& in) {
    int32_t count = 0;
    if (!in.ReadCount(count, sizeof(int32_t))) {
        return false;
    }
    // ReadCount turns a count of zero or less into 0, so the resize never sees a negative value.
    m_values.resize(static_cast<size_t>(count));
    for (int32_t& value : m_values) {
        in.ReadInt(value);
    }
    if (!in.ReadCount(count, sizeof(Item))) {
        return false;
    }
    m_items.resize(static_cast<size_t>(count));
    for (Item& item : m_items) {
        for (int32_t& value : item) {
            in.ReadInt(value);
        }
    }
    return in.ok();
}
