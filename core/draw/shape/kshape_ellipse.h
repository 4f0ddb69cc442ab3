#pragma once

#include "core/draw/shape/kshapecornerentity.h"

// An ellipse inside the rectangle of two opposite corners, drawn as 33 segments.
class KShape_ellipse : public KShapeCornerEntity {
public:
    KShape_ellipse() : KShapeCornerEntity("ELLIPSE") {}

    int GetShapeID() const override { return kEllipseId; }
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;
};
