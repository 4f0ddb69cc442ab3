/*
 * Keeps polygon fills and clip regions bounded by the surface size. Reach is the surface widened
 * by kMargin on every side. ForFill cuts the polygon to that box with CutToBox. ForRegion passes
 * Qt the integer polygon when WithinReach holds and otherwise builds the region with ScanRows,
 * sampling only the surface's rows.
 */
#include "platform/surface/kpolygoncut.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
        // The sign flips the test for the far sides: the left side keeps x >= left, and the right
        // side, with sign -1, keeps x <= right.
        double sign;
    } sides[] = {{true, static_cast<double>(box.left), 1},
                 {true, static_cast<double>(box.right), -1},
                 {false, static_cast<double>(box.top), 1},
                 {false, static_cast<double>(box.bottom), -1}};
    for (const auto& side : sides) {
        QPolygonF cut;
        // An empty polygon stays empty, because the loop never runs and the modulo is never
        // reached.
        const qsizetype n = polygon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF& from = polygon[i];
            const QPointF& to = polygon[(i + 1) % n];
            const double a = (side.onX ? from.x() : from.y()) - side.limit;
            const double b = (side.onX ? to.x() : to.y()) - side.limit;
            // A point exactly on the side counts as inside, so it is kept and no duplicate
            // crossing is added.
            const bool aIn = a * side.sign >= 0;
            const bool bIn = b * side.sign >= 0;
            if (aIn) {
                cut.append(from);
            }
            if (aIn != bIn) {
                // The two ends lie on opposite sides, so a - b is never 0. Example: a = -2 and b =
                // 3 put the crossing 0.4 of the way from "from" to "to".
                cut.append(from + (to - from) * (a / (a - b)));
            }
        }
        polygon = std::move(cut);
    }
    // Every point lies in the box but for the rounding of the divisions.
    for (QPointF& p : polygon) {
        // The clamp bounds are inclusive of right and bottom, matching the inside test above.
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
        // The bounds are inclusive, so a point exactly at the widened edge still counts as within
        // reach.
        if (p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom) {
            return false;
        }
    }
    return true;
}

QPolygon KPolygonCut::ToQPolygon(const std::vector<KDevicePoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const KDevicePoint& point : points) {
        polygon.append(QPoint(point.x, point.y));
    }
    return polygon;
}

QPolygonF KPolygonCut::ForFill(const std::vector<KDevicePoint>& points, int width, int height) {
    return CutToBox(points, Reach(width, height));  // a polygon within reach comes back whole
}

QRegion KPolygonCut::ForRegion(const std::vector<KDevicePoint>& points, int width, int height,
                               Qt::FillRule rule) {
    if (WithinReach(points, Reach(width, height))) {
        // Within reach, Qt's own scan over the polygon's height costs at most the surface plus its
        // margins.
        return QRegion(ToQPolygon(points), rule);
    }
    return ScanRows(points, width, height, rule);
}

QRegion KPolygonCut::ScanRows(const std::vector<KDevicePoint>& points, int width, int height,
                              Qt::FillRule rule) {
    struct Edge {
        // x0 and y0 are the upper end, slope is the change in x per row, and direction is +1 for
        // an edge drawn downward and -1 for one drawn upward.
        double top;     // first row sampled, inclusive
        double bottom;  // exclusive
        double x0, y0, slope;
        int direction;
    };
    std::vector<Edge> edges;
    const size_t n = points.size();
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const KDevicePoint& a = points[i];
        const KDevicePoint& b = points[(i + 1) % n];
        if (a.y == b.y) {
            continue;  // a level edge crosses no row
        }
        const bool down = a.y < b.y;
        const KDevicePoint& upper = down ? a : b;
        const KDevicePoint& lower = down ? b : a;
        // Example: an edge from (0,0) to (4,8) has top 0, bottom 8 and slope 0.5, so row 2 crosses
        // it at x 1.
        edges.push_back({static_cast<double>(upper.y), static_cast<double>(lower.y),
                         static_cast<double>(upper.x), static_cast<double>(upper.y),
                         (static_cast<double>(lower.x) - upper.x) / (static_cast<double>(lower.y) - upper.y),
                         down ? 1 : -1});
    }
    // Edges by their first row; each row takes the newly reached ones and
    // drops those it has passed.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    std::vector<QRect> rects;
    size_t next = 0;
    size_t band = 0;  // where the previous row's spans start in rects
    // Only rows 0 to height-1 are sampled, so the work follows the surface height whatever the
    // coordinates are.
    for (int row = 0; row < height; ++row) {
        const size_t rowStart = rects.size();
        const double y = row;
        // An edge is active for rows in [top, bottom): it joins when its top is reached and is
        // dropped once its bottom is reached.
        while (next < edges.size() && edges[next].top <= y) {
            active.push_back(&edges[next++]);
        }
        std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
        crossings.clear();
        for (const Edge* e : active) {
            crossings.emplace_back(e->x0 + (y - e->y0) * e->slope, e->direction);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        int lastRight = -1;
        // The last crossing closes the row and opens no span, so the loop stops one short.
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Even-odd counts every crossing, while winding adds each edge's direction; a span is
            // inside by the rule chosen.
            winding += rule == Qt::WindingFill ? crossings[i].second : 1;
            const bool inside = rule == Qt::WindingFill ? winding != 0 : winding % 2 != 0;
            if (!inside) {
                continue;
            }
            // Example: crossings at 2.3 and 7.0 give from 3 and to 7, which are pixels 3 to 6;
            // both are clamped to the surface width.
            const double from = std::clamp(std::ceil(crossings[i].first), 0.0, double(width));
            const double to = std::clamp(std::ceil(crossings[i + 1].first), 0.0, double(width));
            // Starting no earlier than lastRight keeps spans in one row from overlapping.
            const int left = std::max(static_cast<int>(from), lastRight);
            const int right = static_cast<int>(to);
            if (right <= left) {
                continue;
            }
            if (left == lastRight && rects.size() > rowStart) {
                rects.back().setRight(right - 1);  // spans meeting join, as a region keeps them
            } else {
                rects.emplace_back(left, row, right - left, 1);
            }
            lastRight = right;
        }
        // A row spanning what the row above spans makes that band taller, so
        // the region keeps Qt's form (a rectangle stays one rectangle).
        const size_t count = rects.size() - rowStart;
        // The row matches when it has as many spans as the band above and each has the same left
        // and right.
        const bool same = count > 0 && rowStart - band == count &&
                          std::equal(rects.begin() + static_cast<std::ptrdiff_t>(band),
                                     rects.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                     rects.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                     [](const QRect& a, const QRect& b) {
                                         return a.left() == b.left() && a.right() == b.right();
                                     });
        if (same) {
            for (size_t i = band; i < rowStart; ++i) {
                // The band above grows down to this row, and this row's own copies are dropped.
                rects[i].setBottom(row);
            }
            rects.resize(rowStart);
        } else {
            band = rowStart;
        }
    }
    QRegion region;
    // The rectangles are already in banded top-to-bottom, left-to-right order, the form that
    // setRects takes.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
