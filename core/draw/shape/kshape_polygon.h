#pragma once

#include "draw/shape/kshape_entity.h"
#include "draw/shape/kshapevertices.h"

// A closed ring of grid vertices.
class KShape_Polygon : public KShape_entity {
public:
    int GetShapeID() const override { return kPolygonId; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;
    std::string SaveText() const override;
    bool LoadText(const std::string& line) override;
    // Drawn only with 3 or more vertices; the segments have no minimum.
    void Draw(KSurface* dc, int x, int y, double scale) const override;
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;

    KShapeVertices& GetVertices() { return m_vertices; }
    const KShapeVertices& GetVertices() const { return m_vertices; }

private:
    KShapeVertices m_vertices;
};
