/*
 * Stretches a piece's clean and coarse outlines by each of its shrinkage marks in list order, each
 * mark acting on the result of the one before. ShrinkOutline turns the outline about the mark's
 * first point by minus the mark's angle, stretches the vertices on the mark's side, and turns it
 * back. In that turned frame, x offsets from the mark's point are stretched along the mark and y
 * offsets across it.
 */
#include "pattern/grading/klocalshrink.h"

#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kshrinkdata.h"

// Example: a rate of 0.2 gives 0.2 / 0.8 = 0.25; a rate of 1 returns 0 rather than divide by zero.
double KLocalShrink::Factor(double rate) {
    return rate == 1 ? 0 : rate / (1 - rate);
}

void KLocalShrink::ShrinkOutline(KPolygon& outline, const KShrinkData& mark) {
    const KPoint* a = mark.GetFirstPoint();
    const KPoint* b = mark.GetSecondPoint();
    // Without both mark points, or with an empty outline, the outline stays as it is.
    if (!a || !b || outline.m_x.empty()) {
        return;
    }
    const double theta = KMath::Angle(a->x, a->y, b->x, b->y);
    double bx = 0;
    double by = 0;
    KMath::Rotate(bx, by, b->x, b->y, a->x, a->y, -theta);
    const double f1 = Factor(mark.GetAlong());
    const double f2 = Factor(mark.GetAcross());
    outline.Rotate(a->x, a->y, -theta);
    double l = 0, t = 0, r = 0, btm = 0;
    outline.Rect(l, t, r, btm);
    // e is how far the mark's first point lies from the turned outline's top edge; a vertex that
    // far from the mark line gets the full along factor.
    const double e = std::fabs(a->y - t);
    // Only indices that both coordinate lists hold are visited.
    const size_t n = std::min(outline.m_x.size(), outline.m_y.size());
    for (size_t k = 0; k < n; ++k) {
        double& vx = outline.m_x[k];
        double& vy = outline.m_y[k];
        // Only vertices on the mark's side move.
        if (KMath::Direct(a->x, a->y, bx, by, vx, vy) != mark.GetSide()) {
            continue;
        }
        // With the mark's point on the outline's extreme (e = 0) the
        // along-stretch has no scale and is left out.
        const double d =
            e > 0 ? std::fabs(KMath::Distance(vx, vy, a->x, a->y, bx, by)) / e * f1 : 0;
        // Example: e 10, a vertex 5 from the mark line and f1 0.25 give d 0.125, so an x offset of
        // 8 from the mark's point becomes 9.
        if (d != 0) {
            vx = a->x + (vx - a->x) * (1 + d);
        }
        if (f2 != 0) {
            vy = a->y + (vy - a->y) * (1 + f2);
        }
    }
    outline.Rotate(a->x, a->y, theta);
}

// The outlines are edited as copies and written back only once all marks are applied; a missing
// outline is skipped throughout.
void KLocalShrink::ShrinkOutlines() {
    if (!m_pattern) {
        return;
    }
    KPolygon* cleanOutline = m_pattern->GetCleanOutline();
    KPolygon* coarseOutline = m_pattern->GetCoarseOutline();
    KPolygon clean;
    KPolygon coarse;
    if (cleanOutline) {
        clean = *cleanOutline;
    }
    if (coarseOutline) {
        coarse = *coarseOutline;
    }
    KPatternData& marks = m_pattern->GetPatternData();
    for (int i = 0; i < marks.GetShrinkDataCount(); ++i) {
        const KShrinkData& mark = *marks.GetAtShrinkData(i);
        if (cleanOutline) {
            ShrinkOutline(clean, mark);
        }
        if (coarseOutline) {
            ShrinkOutline(coarse, mark);
        }
    }
    if (cleanOutline) {
        *cleanOutline = clean;
    }
    if (coarseOutline) {
        *coarseOutline = coarse;
    }
}
