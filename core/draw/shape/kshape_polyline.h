#pragma once

#include "draw/shape/kshape_entity.h"
#include "draw/shape/kshapevertices.h"

// An open chain of grid vertices.
class KShape_Polyline : public KShape_entity {
public:
    int GetShapeID() const override { return kPolylineId; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;
    std::string SaveText() const override;
    bool LoadText(const std::string& line) override;
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const override;

    KShapeVertices& GetVertices() { return m_vertices; }
    const KShapeVertices& GetVertices() const { return m_vertices; }

private:
    KShapeVertices m_vertices;
};
