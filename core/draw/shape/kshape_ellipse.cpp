#include "draw/shape/kshape_ellipse.h"

#include <cmath>

#include "file/kfile.h"

bool KShape_ellipse::Save(KFile* file) const {
    KShape_entity::Save(file);
    m_corners.Save(file);
    return file->ok();
}

bool KShape_ellipse::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    return m_corners.Load(file);
}

std::string KShape_ellipse::SaveText() const {
    return m_corners.Text("ELLIPSE") + PenText();
}

bool KShape_ellipse::LoadText(const std::string& line) {
    return ReadText(line, "ELLIPSE", KShapeCorners::kTextFields,
                    [this](const KShapeText::Fields& fields) { m_corners.Set(fields); });
}

namespace {

// The outline is 32 points a sixteenth of a half turn apart, closed back to
// the start: these two literals fix the count and the file-compatible points.
constexpr double kStep = 0.1963495375;
constexpr double kLastAngle = 6.2831852;

}  // namespace

void KShape_ellipse::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    const double cx = (double(m_corners.x1) + m_corners.x2) / 2;
    const double cy = (double(m_corners.y1) + m_corners.y2) / 2;
    const double rx = std::fabs(double(m_corners.x2) - m_corners.x1) / 2;
    const double ry = std::fabs(double(m_corners.y2) - m_corners.y1) / 2;
    double lastX = cx + rx;
    double lastY = cy;
    auto lineTo = [&](double px, double py) {
        xs.insert(xs.end(), {lastX, px});
        ys.insert(ys.end(), {lastY, py});
        lastX = px;
        lastY = py;
    };
    for (double a = kStep; a <= kLastAngle; a += kStep) {
        lineTo(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    lineTo(cx + rx, cy);
}
