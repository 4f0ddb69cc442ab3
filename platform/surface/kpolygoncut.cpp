#include "platform/surface/kpolygoncut.h"

#include <algorithm>
#include <cmath>

QPolygonF KPolygonCut::CutToBox(const std::vector<KDevicePoint>& points, const KDeviceRect& box) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const KDevicePoint& p : points) {
        polygon.append(QPointF(p.x, p.y));
    }
    // Side k keeps what has value * sign >= limit * sign on one axis.
    const struct {
        bool onX;
        double limit;
        double sign;
    } sides[] = {{true, static_cast<double>(box.left), 1},
                 {true, static_cast<double>(box.right), -1},
                 {false, static_cast<double>(box.top), 1},
                 {false, static_cast<double>(box.bottom), -1}};
    for (const auto& side : sides) {
        QPolygonF cut;
        const qsizetype n = polygon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF& from = polygon[i];
            const QPointF& to = polygon[(i + 1) % n];
            const double a = (side.onX ? from.x() : from.y()) - side.limit;
            const double b = (side.onX ? to.x() : to.y()) - side.limit;
            const bool aIn = a * side.sign >= 0;
            const bool bIn = b * side.sign >= 0;
            if (aIn) {
                cut.append(from);
            }
            if (aIn != bIn) {
                cut.append(from + (to - from) * (a / (a - b)));
            }
        }
        polygon = std::move(cut);
    }
    // Every point lies in the box but for the rounding of the divisions.
    for (QPointF& p : polygon) {
        p.setX(std::clamp<double>(p.x(), box.left, box.right));
        p.setY(std::clamp<double>(p.y(), box.top, box.bottom));
    }
    return polygon;
}

KDeviceRect KPolygonCut::Reach(int width, int height) {
    return {-kMargin, -kMargin, width + kMargin, height + kMargin};
}

bool KPolygonCut::WithinReach(const std::vector<KDevicePoint>& points, const KDeviceRect& box) {
    for (const KDevicePoint& p : points) {
        if (p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom) {
            return false;
        }
    }
    return true;
}

QPolygonF KPolygonCut::ForFill(const std::vector<KDevicePoint>& points, int width, int height) {
    return CutToBox(points, Reach(width, height));  // a polygon within reach comes back whole
}

QPolygon KPolygonCut::ForRegion(const std::vector<KDevicePoint>& points, int width, int height) {
    const KDeviceRect box = Reach(width, height);
    if (WithinReach(points, box)) {
        QPolygon polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        for (const KDevicePoint& p : points) {
            polygon.append(QPoint(p.x, p.y));
        }
        return polygon;
    }
    // Every cut point lies within the box, so it fits an int.
    QPolygon polygon;
    for (const QPointF& p : CutToBox(points, box)) {
        polygon.append(QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))));
    }
    return polygon;
}
