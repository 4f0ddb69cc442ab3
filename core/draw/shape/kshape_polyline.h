/*
 * Declares the open polyline element: shape id 3 and text keyword POLYLINE on top of the shared
 * vertex-list element.
 */
#pragma once

#include "core/draw/shape/kshapevertexentity.h"

// An open chain of grid vertices.
class KShape_Polyline : public KShapeVertexEntity {
public:
    KShape_Polyline() : KShapeVertexEntity("POLYLINE") {}

    int GetShapeID() const override { return kPolylineId; }
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;
};
