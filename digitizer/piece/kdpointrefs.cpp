/*
 * Shared helpers for digitized objects that hold borrowed point pointers. Moves and rotations
 * change the referenced points themselves, so every object sharing a point sees the change.
 * DrawChain uses whichever pen the device context already holds.
 */
#include "digitizer/piece/kdpointrefs.h"

#include "core/draw/kdc.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/piece/kdpoint.h"

void KDPointRefs::Move(const std::vector<KDPoint*>& points, double dx, double dy) {
    for (KDPoint* point : points) point->Move(dx, dy);
}

void KDPointRefs::Rotate(const std::vector<KDPoint*>& points, double cx, double cy,
                         double angle) {
    for (KDPoint* point : points) point->Rotate(cx, cy, angle);
}

void KDPointRefs::DrawChain(KDC* dc, const std::vector<KDPoint*>& points) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        dc->DrawLine(points[i]->x, points[i]->y, points[i + 1]->x, points[i + 1]->y, 0, 0);
    }
    for (const KDPoint* point : points) dc->DrawPoint(point->x, point->y, 0);
}

void KDPointRefs::DrawChainSelected(KDC* dc, const std::vector<KDPoint*>& points) {
    DrawChain(dc, points);
    if (points.size() < 2) return;
    // The previous pen is kept and selected back afterwards, so the caller's pen is unchanged; the
    // red marks are drawn over the ones DrawChain just made.
    const KPen old = dc->SelectObject(KDPens::Solid(KDPens::kSelectedRed));
    for (const KDPoint* point : points) dc->DrawPoint(point->x, point->y, 0);
    dc->SelectObject(old);
}
