/*
 * A closed ring of vertices that is drawn only with three or more of them.
 */
#include "core/draw/shape/kshape_polygon.h"

namespace {

constexpr int kMinimumDrawnVertices = 3;

}  // namespace

void KShape_Polygon::Draw(KSurface* dc, int x, int y, double scale) const {
    if (m_vertices.GetCount() >= kMinimumDrawnVertices) {
        KShape_entity::Draw(dc, x, y, scale);
    }
}

void KShape_Polygon::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    // The flag is the only difference from the polyline's segments: true here, false there.
    m_vertices.AppendSegments(xs, ys, true);
}
