/*
 * Gives the line as a single segment: both corners as doubles, in stored order.
 */
#include "core/draw/shape/kshape_line.h"

void KShape_line::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    xs.insert(xs.end(), {double(m_corners.x1), double(m_corners.x2)});
    ys.insert(ys.end(), {double(m_corners.y1), double(m_corners.y2)});
}
