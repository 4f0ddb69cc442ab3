#include "draw/shape/kshape_line.h"

#include "file/kfile.h"

bool KShape_line::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_corners.Save(file);
    return file->ok();
}

bool KShape_line::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    return m_corners.Load(file);
}

std::string KShape_line::SaveText() const {
    return m_corners.Text("LINE") + PenText();
}

bool KShape_line::LoadText(const std::string& line) {
    return ReadText(line, "LINE", KShapeCorners::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_corners.Set(fields); });
}

void KShape_line::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    xs.insert(xs.end(), {double(m_corners.x1), double(m_corners.x2)});
    ys.insert(ys.end(), {double(m_corners.y1), double(m_corners.y2)});
}
