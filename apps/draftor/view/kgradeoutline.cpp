/*
 * Shifts a graded polyline by a fixed amount in millimetres and draws it on a surface as one
 * connected run of segments, mapping each point into device pixels.
 */
#include "apps/draftor/view/kgradeoutline.h"

#include "platform/surface/ksurface.h"

void KGradeOutline::Move(double dx, double dy) {
    for (double& v : x) {
        v += dx;
    }
    for (double& v : y) {
        v += dy;
    }
}

void KGradeOutline::Draw(KSurface& dc, int ox, int oy, double bx, double by, double scale) const {
    if (x.size() < 2 || y.size() != x.size()) {
        return;
    }
    const auto at = [&](size_t i) {
        // Example: ox 10, bx 1, scale 2 and x 5.7 give 10 + 2 × 4.7 = 19.4, so the point lands on
        // pixel column 19.
        return KDevicePoint{static_cast<int>(ox + scale * (x[i] - bx)),
                            static_cast<int>(oy + scale * (y[i] - by))};
    };
    const KDevicePoint first = at(0);
    dc.MoveTo(first.x, first.y);
    for (size_t i = 1; i < x.size(); ++i) {
        const KDevicePoint p = at(i);
        dc.LineTo(p.x, p.y);
    }
}
