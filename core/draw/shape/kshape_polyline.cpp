#include "draw/shape/kshape_polyline.h"

#include "file/kfile.h"

bool KShape_Polyline::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_vertices.Save(file);
    return file->ok();
}

bool KShape_Polyline::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    return m_vertices.Load(file);
}

std::string KShape_Polyline::SaveText() const {
    return m_vertices.Text("POLYLINE") + PenText();
}

bool KShape_Polyline::LoadText(const std::string& line) {
    return ReadText(line, "POLYLINE", KShapeVertices::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_vertices.Append(fields); });
}

void KShape_Polyline::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    const std::vector<int32_t>& vx = m_vertices.xs;
    const std::vector<int32_t>& vy = m_vertices.ys;
    for (size_t i = 0; i + 1 < vx.size(); ++i) {
        xs.insert(xs.end(), {double(vx[i]), double(vx[i + 1])});
        ys.insert(ys.end(), {double(vy[i]), double(vy[i + 1])});
    }
}
