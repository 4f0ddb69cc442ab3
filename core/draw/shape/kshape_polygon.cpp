#include "draw/shape/kshape_polygon.h"

#include "file/kfile.h"

bool KShape_Polygon::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_vertices.Save(file);
    return file->ok();
}

bool KShape_Polygon::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    return m_vertices.Load(file);
}

std::string KShape_Polygon::SaveText() const {
    return m_vertices.Text("POLYGON") + PenText();
}

bool KShape_Polygon::LoadText(const std::string& line) {
    return ReadText(line, "POLYGON", KShapeVertices::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_vertices.Append(fields); });
}

namespace {

constexpr int kMinimumDrawnVertices = 3;

}  // namespace

void KShape_Polygon::Draw(KSurface* dc, int x, int y, double scale) const {
    if (m_vertices.GetCount() >= kMinimumDrawnVertices) {
        KShape_entity::Draw(dc, x, y, scale);
    }
}

void KShape_Polygon::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    const std::vector<int32_t>& vx = m_vertices.xs;
    const std::vector<int32_t>& vy = m_vertices.ys;
    const size_t n = vx.size();
    for (size_t i = 0; i < n; ++i) {
        xs.insert(xs.end(), {double(vx[i]), double(vx[(i + 1) % n])});
        ys.insert(ys.end(), {double(vy[i]), double(vy[(i + 1) % n])});
    }
}
