/*
 * Builds and converts double rectangles. The four-value constructors normalise, while the
 * corner-and-size constructors and SetRect store values as given. Conversion between world and
 * device units goes through the drawing context, two corners at a time.
 */
#include "core/model/geometry/krect.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/draw/kpixellines.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/ksize.h"

KRect::KRect(int left, int top, int right, int bottom)
    : KRect(static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
            static_cast<double>(bottom)) {}

KRect::KRect(double l, double t, double r, double b)
    : left(std::min(l, r)), top(std::min(t, b)), right(std::max(l, r)), bottom(std::max(t, b)) {}

KRect::KRect(KDevicePoint corner, KDeviceSize size)
    : left(corner.x), top(corner.y), right(corner.x + size.cx), bottom(corner.y + size.cy) {}

KRect::KRect(const KPoint& corner, const KSize& size)
    : left(corner.x), top(corner.y), right(corner.x + size.cx), bottom(corner.y + size.cy) {}

int KRect::Contains(double x, double y) const {
    return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

int KRect::PtInRect(KDevicePoint point) const {
    return Contains(point.x, point.y);
}

int KRect::PtInRect(const KPoint& point) const {
    return Contains(point.x, point.y);
}

void KRect::SetRect(double l, double t, double r, double b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
}

KRect& KRect::operator=(const KDeviceRect& rect) {
    SetRect(rect.left, rect.top, rect.right, rect.bottom);
    return *this;
}

KRect::operator KDeviceRect() const {
    return KDeviceRect{PixelTrunc(left), PixelTrunc(top), PixelTrunc(right), PixelTrunc(bottom)};
}

void KRect::LPToDP(const KDC* dc) {
    const double x[2] = {left, right};
    const double y[2] = {top, bottom};
    double ox[2], oy[2];
    // The destination arrays come first for LPtoDP and last for DPtoLP below.
    dc->LPtoDP(ox, oy, x, y, 2);
    // SetRect does not normalise again, so a mapping that flips an axis leaves top greater than
    // bottom.
    SetRect(ox[0], oy[0], ox[1], oy[1]);
}

void KRect::DPToLP(const KDC* dc) {
    const double x[2] = {left, right};
    const double y[2] = {top, bottom};
    double ox[2], oy[2];
    dc->DPtoLP(x, y, ox, oy, 2);
    SetRect(ox[0], oy[0], ox[1], oy[1]);
}
