/*
 * Expands the two corners into four edge segments (top, right, bottom, then left), eight points in
 * all.
 */
#include "core/draw/shape/kshape_box.h"

void KShape_box::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    const double left = m_corners.x1, top = m_corners.y1;
    const double right = m_corners.x2, bottom = m_corners.y2;
    xs.insert(xs.end(), {left, right, right, right, right, left, left, left});
    ys.insert(ys.end(), {top, top, top, bottom, bottom, bottom, bottom, top});
}
