/*
 * Open vertex chain: segments come from the vertex list with the flag false.
 */
#include "core/draw/shape/kshape_polyline.h"

void KShape_Polyline::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    m_vertices.AppendSegments(xs, ys, false);
}
