#include "core/draw/shape/kshape_ellipse.h"

#include <cmath>

namespace {

// The outline is 32 points a sixteenth of a half turn apart, closed back to
// the start. These literals, not multiples of pi, fix the count and the exact
// points the shapes have always had.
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
