#include "draw/kdc2.h"

#include <algorithm>
#include <cmath>

#include "model/geometry/kpoint.h"

namespace {

// Pixel values are held within this before they become ints.
constexpr double kFarAway = 1 << 30;

int Trunc(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kFarAway, kFarAway));
}

}  // namespace

KDC2::KDC2(KSurface* dc) {
    Attach(dc);
}

KDC2::~KDC2() = default;

void KDC2::SetKDC2Paramer(double ox, double oy, double scale) {
    m_viewportOrg = {Trunc(ox), Trunc(oy)};
    m_scale = scale;
}

double KDC2::ToDevice(double world, int origin) const {
    return Trunc(m_scale * world + origin);
}

double KDC2::LToDLen(double length) const {
    return length * m_scale;
}

double KDC2::DToLLen(double length) const {
    return length / m_scale;
}

void KDC2::LPtoDP(KPoint* out, const KPoint* in, int n) const {
    for (int i = 0; i < n; ++i) {
        LPtoDP(&out[i].x, &out[i].y, &in[i].x, &in[i].y, 1);
    }
}

void KDC2::LPtoDP(KDevicePoint* out, const KPoint* in, int n) const {
    for (int i = 0; i < n; ++i) {
        LPtoDP(&out[i], &in[i].x, &in[i].y, 1);
    }
}

void KDC2::LPtoDP(double* ox, double* oy, const KPoint* in, int n) const {
    for (int i = 0; i < n; ++i) {
        LPtoDP(&ox[i], &oy[i], &in[i].x, &in[i].y, 1);
    }
}

void KDC2::LPtoDP(KDevicePoint* out, const double* x, const double* y, int n) const {
    for (int i = 0; i < n; ++i) {
        out[i] = {Trunc(ToDevice(x[i], m_viewportOrg.x)), Trunc(ToDevice(y[i], m_viewportOrg.y))};
    }
}

void KDC2::LPtoDP(double* ox, double* oy, const double* x, const double* y, int n) const {
    for (int i = 0; i < n; ++i) {
        const double dx = ToDevice(x[i], m_viewportOrg.x);
        const double dy = ToDevice(y[i], m_viewportOrg.y);
        ox[i] = dx;
        oy[i] = dy;
    }
}

void KDC2::DPtoLP(const double* dx, const double* dy, double* ox, double* oy, int n) const {
    for (int i = 0; i < n; ++i) {
        const double x = (dx[i] - m_viewportOrg.x) / m_scale;
        const double y = (dy[i] - m_viewportOrg.y) / m_scale;
        ox[i] = x;
        oy[i] = y;
    }
}

void KDC2::DPtoLP(const KDevicePoint* in, KPoint* out, int n) const {
    for (int i = 0; i < n; ++i) {
        DPtoLP(&in[i], &out[i].x, &out[i].y, 1);
    }
}

void KDC2::DPtoLP(const KDevicePoint* in, double* ox, double* oy, int n) const {
    for (int i = 0; i < n; ++i) {
        ox[i] = (static_cast<double>(in[i].x) - m_viewportOrg.x) / m_scale;
        oy[i] = (static_cast<double>(in[i].y) - m_viewportOrg.y) / m_scale;
    }
}
