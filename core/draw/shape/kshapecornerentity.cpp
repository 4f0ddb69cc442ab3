/*
 * Stores, loads and formats line, box and ellipse elements the same way: the common fields, then
 * the four corner numbers.
 */
#include "core/draw/shape/kshapecornerentity.h"

#include "platform/file/kfile.h"

bool KShapeCornerEntity::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_corners.Save(file);
    return file->ok();
}

bool KShapeCornerEntity::Load(KFile* file, double version) {
    // Returns the corners' result, whose final ok() also shows a failed base read.
    KShape_entity::Load(file, version);
    return m_corners.Load(file);
}

std::string KShapeCornerEntity::SaveText() const {
    return m_corners.Text(m_keyword) + PenText();
}

bool KShapeCornerEntity::LoadText(const std::string& line) {
    return ReadText(line, m_keyword, KShapeCorners::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_corners.Set(fields); });
}
