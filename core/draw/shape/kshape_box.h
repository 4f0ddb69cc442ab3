#pragma once

#include "draw/shape/kshape_entity.h"
#include "draw/shape/kshapecorners.h"

// An axis-parallel rectangle given by two opposite corners.
class KShape_box : public KShape_entity {
public:
    int GetShapeID() const override { return kBoxId; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;
    std::string SaveText() const override;
    bool LoadText(const std::string& line) override;
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;

    KShapeCorners& GetCorners() { return m_corners; }
    const KShapeCorners& GetCorners() const { return m_corners; }

private:
    KShapeCorners m_corners;
};
