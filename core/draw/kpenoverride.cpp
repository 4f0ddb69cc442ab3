/*
 * A changed pen is selected, and the previous one kept, only with a surface and some value other
 * than -1, so the destructor restores only then.
 */
#include "core/draw/kpenoverride.h"

#include "core/draw/kdc.h"

KPenOverride::KPenOverride(KDC* dc, int32_t lineType, int32_t lineColor) : m_dc(dc) {
    if (!dc || !dc->GetDC() || (lineType == -1 && lineColor == -1)) {
        return;
    }
    KPen pen = dc->GetCurrentPen();
    if (lineColor != -1) {
        // Bits above the low 24 are dropped.
        pen.color = static_cast<KColorRef>(lineColor) & 0xFFFFFF;
    }
    if (lineType != -1) {
        pen.style = lineType;
    }
    m_previous = dc->SelectObject(pen);
}

KPenOverride::~KPenOverride() {
    if (m_previous) {
        m_dc->SelectObject(*m_previous);
    }
}
