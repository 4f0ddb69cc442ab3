#pragma once

#include "core/draw/kdc.h"

// A drawing context with a plain transform: device = trunc(scale * world +
// origin), the viewport origin as the device origin and the scale as pixels
// per world unit. Window origin, ratio and frame offsets take no part.
class KDC2 : public KDC {
public:
    KDC2() = default;
    explicit KDC2(KSurface* dc);
    ~KDC2() override;

    // Device origin ((int)ox, (int)oy) truncated toward zero, and the scale.
    void SetKDC2Paramer(double ox, double oy, double scale);

    double LToDLen(double length) const override;
    double DToLLen(double length) const override;
    // The point and integer forms of the base reach these through the table.
    using KDC::DPtoLP;
    using KDC::LPtoDP;
    void LPtoDP(double* ox, double* oy, const double* x, const double* y, int n) const override;
    void DPtoLP(const double* dx, const double* dy, double* ox, double* oy, int n) const override;
    void DPtoLP(const KDevicePoint* in, double* ox, double* oy, int n) const override;

private:
    double ToDevice(double world, int origin) const;
};
