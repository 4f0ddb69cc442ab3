#pragma once

#include "core/draw/shape/kshapevertexentity.h"

// A closed ring of grid vertices.
class KShape_Polygon : public KShapeVertexEntity {
public:
    KShape_Polygon() : KShapeVertexEntity("POLYGON") {}

    int GetShapeID() const override { return kPolygonId; }
    // Drawn only with 3 or more vertices; the segments have no minimum.
    void Draw(KSurface* dc, int x, int y, double scale) const override;
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;
};
