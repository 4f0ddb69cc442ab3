#pragma once

#include "core/draw/shape/kshapecornerentity.h"

// A straight line between two grid points.
class KShape_line : public KShapeCornerEntity {
public:
    KShape_line() : KShapeCornerEntity("LINE") {}

    int GetShapeID() const override { return kLineId; }
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;
};
