#pragma once

#include "core/draw/shape/kshapecornerentity.h"

// An axis-parallel rectangle given by two opposite corners.
class KShape_box : public KShapeCornerEntity {
public:
    KShape_box() : KShapeCornerEntity("BOX") {}

    int GetShapeID() const override { return kBoxId; }
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;
};
