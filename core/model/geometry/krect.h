#pragma once

#include "platform/surface/kdevicetypes.h"

class KDC;
class KPoint;
class KSize;

// A rectangle in world units (or pixels after LPToDP), in doubles. y grows
// downward, so a normalised rectangle has top <= bottom.
class KRect {
public:
    KRect() = default;
    // Normalised: left <= right, top <= bottom.
    KRect(int left, int top, int right, int bottom);
    KRect(double left, double top, double right, double bottom);
    // From a corner and a size, not normalised.
    KRect(KDevicePoint corner, KDeviceSize size);
    KRect(const KPoint& corner, const KSize& size);

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    // Only a rectangle of no width and no height; a negative extent is not
    // empty.
    int IsRectEmpty() const { return Width() == 0 && Height() == 0 ? 1 : 0; }
    int IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0 ? 1 : 0; }
    // Edges inside.
    int PtInRect(KDevicePoint point) const;
    int PtInRect(const KPoint& point) const;
    // Stores the four values as given, not normalised.
    void SetRect(double left, double top, double right, double bottom);

    KRect& operator=(const KDeviceRect& rect);
    friend bool operator==(const KRect&, const KRect&) = default;
    // Each value truncated toward zero, held within reach of a surface (NaN
    // gives 0) as pixel positions are.
    operator KDeviceRect() const;

    // Converts (left, top), then (right, bottom), in place as points.
    void LPToDP(const KDC* dc);
    void DPToLP(const KDC* dc);

    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

private:
    int Contains(double x, double y) const;
};
