/*
 * Arithmetic, truncation to device units and world/device conversion for a double size, which is
 * converted as one point.
 */
#include "core/model/geometry/ksize.h"

#include "core/draw/kdc.h"
#include "core/draw/kpixellines.h"

KSize& KSize::operator=(const KDeviceSize& size) {
    cx = size.cx;
    cy = size.cy;
    return *this;
}

KSize& KSize::operator+=(const KSize& other) {
    cx += other.cx;
    cy += other.cy;
    return *this;
}

KSize& KSize::operator-=(const KSize& other) {
    cx -= other.cx;
    cy -= other.cy;
    return *this;
}

KSize::operator KDeviceSize() const {
    return KDeviceSize{PixelTrunc(cx), PixelTrunc(cy)};
}

void KSize::LPToDP(const KDC* dc) {
    // The values are copied first because the context writes its result straight into cx and cy.
    const double x = cx;
    const double y = cy;
    dc->LPtoDP(&cx, &cy, &x, &y, 1);
}

void KSize::DPToLP(const KDC* dc) {
    const double x = cx;
    const double y = cy;
    dc->DPtoLP(&x, &y, &cx, &cy, 1);
}
