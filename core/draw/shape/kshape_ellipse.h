#pragma once

#include "draw/shape/kshape_entity.h"
#include "draw/shape/kshapecorners.h"

// An ellipse inside the rectangle of two opposite corners, drawn as 33 segments.
class KShape_ellipse : public KShape_entity {
public:
    int GetShapeID() const override { return kEllipseId; }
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
