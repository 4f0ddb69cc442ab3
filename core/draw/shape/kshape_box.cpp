#include "draw/shape/kshape_box.h"

#include "file/kfile.h"

bool KShape_box::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_corners.Save(file);
    return file->ok();
}

bool KShape_box::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    return m_corners.Load(file);
}

std::string KShape_box::SaveText() const {
    return m_corners.Text("BOX") + PenText();
}

bool KShape_box::LoadText(const std::string& line) {
    return ReadText(line, "BOX", KShapeCorners::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_corners.Set(fields); });
}

void KShape_box::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    const double left = m_corners.x1, top = m_corners.y1;
    const double right = m_corners.x2, bottom = m_corners.y2;
    xs.insert(xs.end(), {left, right, right, right, right, left, left, left});
    ys.insert(ys.end(), {top, top, top, bottom, bottom, bottom, bottom, top});
}
