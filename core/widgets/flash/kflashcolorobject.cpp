/*
 * Draws the entry's object once with a one-pixel pen in the entry's colour and the XOR raster
 * operation. The previous pen and operation are restored afterwards.
 */
#include "core/widgets/flash/kflashcolorobject.h"

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

void KFlashColorObject::Flash(KDC* dc) {
    if (!GetObject() || !dc) {
        return;
    }
    const KPen before = dc->SelectObject(KPen{KPen::kSolid, 1, m_color});
    const int rop = dc->SetROP2(KSurface::kRopXorPen);
    GetObject()->Draw(dc);
    dc->SetROP2(rop);
    dc->SelectObject(before);
}
