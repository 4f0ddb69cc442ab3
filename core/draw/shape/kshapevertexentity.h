#pragma once

#include "core/draw/shape/kshape_entity.h"
#include "core/draw/shape/kshapevertices.h"

// The elements given by a vertex list (polyline, polygon): one record and one
// text form, "<KEYWORD,x0,y0,x1,y1,...>", for both.
class KShapeVertexEntity : public KShape_entity {
public:
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;
    std::string SaveText() const override;
    bool LoadText(const std::string& line) override;

    KShapeVertices& GetVertices() { return m_vertices; }
    const KShapeVertices& GetVertices() const { return m_vertices; }

protected:
    // keyword: the text-file keyword of the element, a literal.
    explicit KShapeVertexEntity(const char* keyword) : m_keyword(keyword) {}

    KShapeVertices m_vertices;

private:
    const char* m_keyword;
};
