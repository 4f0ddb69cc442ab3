/*
 * Selects a one-pixel solid red pen and the not-xor raster mode on the device context for this
 * object's lifetime, then restores both when destroyed.
 */
#include "marker/tools/kmghostscope.h"

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

namespace {
constexpr KColorRef kGhostColor = KRgb(255, 0, 0);
}  // namespace

KMGhostScope::KMGhostScope(KDC* dc)
    : m_dc(dc),
      m_pen(dc->SelectObject(KPen{KPen::kSolid, 1, kGhostColor})),
      m_rop(dc->SetROP2(KSurface::kRopNotXorPen)) {}

KMGhostScope::~KMGhostScope() {
    m_dc->SetROP2(m_rop);
    m_dc->SelectObject(m_pen);
}
