#pragma once

#include "core/draw/shape/kshape_entity.h"
#include "core/draw/shape/kshapecorners.h"

// The elements given by two grid points (line, box, ellipse): one record and
// one text form, "<KEYWORD,x1,y1,x2,y2>", for all three.
class KShapeCornerEntity : public KShape_entity {
public:
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;
    std::string SaveText() const override;
    bool LoadText(const std::string& line) override;

    KShapeCorners& GetCorners() { return m_corners; }
    const KShapeCorners& GetCorners() const { return m_corners; }

protected:
    // keyword: the text-file keyword of the element, a literal.
    explicit KShapeCornerEntity(const char* keyword) : m_keyword(keyword) {}

    KShapeCorners m_corners;

private:
    const char* m_keyword;
};
