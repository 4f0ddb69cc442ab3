/*
 * Serializes a vertex-list element in both file forms. The base entity fields come first in the
 * binary record, followed by the vertex list. The text form is the keyword item followed by the
 * pen text.
 */
#include "core/draw/shape/kshapevertexentity.h"

#include "platform/file/kfile.h"

bool KShapeVertexEntity::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_vertices.Save(file);
    return file->ok();
}

bool KShapeVertexEntity::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    return m_vertices.Load(file);
}

std::string KShapeVertexEntity::SaveText() const {
    return m_vertices.Text(m_keyword) + PenText();
}

bool KShapeVertexEntity::LoadText(const std::string& line) {
    // ReadText checks the line against the keyword and minimum field count, then hands the fields
    // to the lambda that appends the vertices.
    return ReadText(line, m_keyword, KShapeVertices::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_vertices.Append(fields); });
}
