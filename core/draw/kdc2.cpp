/*
 * Maps world to device as trunc(scale * world + viewport origin) and back as (device - origin) /
 * scale, with lengths scaled by the scale alone. SetKDC2Paramer sets both values, and the window
 * origin, ratio and frame offset of the base context take no part.
 */
#include "core/draw/kdc2.h"

#include "core/draw/kpixellines.h"

KDC2::KDC2(KSurface* dc) {
    Attach(dc);
}

KDC2::~KDC2() = default;

void KDC2::SetKDC2Paramer(double ox, double oy, double scale) {
    m_viewportOrg = {PixelTrunc(ox), PixelTrunc(oy)};
    m_scale = scale;
}

// PixelTrunc turns NaN into 0 and holds the value within ±2^30 before truncating toward zero.
double KDC2::ToDevice(double world, int origin) const {
    return PixelTrunc(m_scale * world + origin);
}

double KDC2::LToDLen(double length) const {
    return length * m_scale;
}

double KDC2::DToLLen(double length) const {
    return length / m_scale;
}

void KDC2::LPtoDP(double* ox, double* oy, const double* x, const double* y, int n) const {
    for (int i = 0; i < n; ++i) {
        const double dx = ToDevice(x[i], m_viewportOrg.x);
        const double dy = ToDevice(y[i], m_viewportOrg.y);
        ox[i] = dx;
        oy[i] = dy;
    }
}

// The round trip is not exact: with scale 2 and origin 10, world 3.7 goes to trunc(17.4) = 17 and
// comes back as 3.5.
void KDC2::DPtoLP(const double* dx, const double* dy, double* ox, double* oy, int n) const {
    for (int i = 0; i < n; ++i) {
        const double x = (dx[i] - m_viewportOrg.x) / m_scale;
        const double y = (dy[i] - m_viewportOrg.y) / m_scale;
        ox[i] = x;
        oy[i] = y;
    }
}

void KDC2::DPtoLP(const KDevicePoint* in, double* ox, double* oy, int n) const {
    for (int i = 0; i < n; ++i) {
        ox[i] = (static_cast<double>(in[i].x) - m_viewportOrg.x) / m_scale;
        oy[i] = (static_cast<double>(in[i].y) - m_viewportOrg.y) / m_scale;
    }
}
