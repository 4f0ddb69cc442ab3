#pragma once

#include "platform/surface/kdevicetypes.h"

class KDC;

// A size in world units (or in pixels after LPToDP), in doubles.
class KSize {
public:
    KSize() = default;
    KSize(int cx, int cy) : cx(cx), cy(cy) {}
    KSize(double cx, double cy) : cx(cx), cy(cy) {}

    KSize& operator=(const KDeviceSize& size);
    friend bool operator==(const KSize&, const KSize&) = default;
    KSize& operator+=(const KSize& other);
    KSize& operator-=(const KSize& other);
    // Each part truncated toward zero, held within reach of a surface (NaN
    // gives 0) as pixel positions are.
    operator KDeviceSize() const;

    // Converts (cx, cy) in place as one point, world to device or back.
    void LPToDP(const KDC* dc);
    void DPToLP(const KDC* dc);

    double cx = 0;
    double cy = 0;
};
