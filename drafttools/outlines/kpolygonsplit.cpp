#include "drafttools/outlines/kpolygonsplit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"

namespace {

// Square millimetres below which a part counts as a line, not an area: a cut
// along one of the outline's own edges.
constexpr double kNoArea = 1e-6;

struct Snap {
    double x = 0;
    double y = 0;
    int edge = -1;
};

// The crossing nearest to `to` of the ray from `from` through `to`, and its
// edge; false when the ray misses.
bool SnapOnto(const KPolygon& outline, double fromX, double fromY, double toX, double toY,
              Snap& snap) {
    if (!outline.IntersectPoint(&snap.x, &snap.y, fromX, fromY, toX, toY, 0)) {
        return false;
    }
    snap.edge = outline.MapPoint(&snap.x, &snap.y);
    return snap.edge >= 0;
}

void Add(KPolygon& polygon, double x, double y) {
    polygon.m_x.push_back(x);
    polygon.m_y.push_back(y);
}

void AddVertices(KPolygon& polygon, const KPolygon& outline, int from, int to) {
    for (int i = from; i <= to; ++i) {
        Add(polygon, outline.m_x[static_cast<size_t>(i)], outline.m_y[static_cast<size_t>(i)]);
    }
}

void Clear(KPolygon& polygon) {
    polygon.m_x.clear();
    polygon.m_y.clear();
    polygon.m_flags.clear();
}

// The two polygons between the snapped points s (edge k1) and e (edge k2 >
// k1), each closed over the cut: `back` walks the cut from e to s, `forth`
// from s to e.
using CutWalk = std::function<void(KPolygon&)>;
void Build(KPolygon& polygon1, KPolygon& polygon2, const KPolygon& outline, const Snap& s,
           const Snap& e, const CutWalk& back, const CutWalk& forth) {
    const int n = static_cast<int>(std::min(outline.m_x.size(), outline.m_y.size()));
    Add(polygon1, s.x, s.y);
    AddVertices(polygon1, outline, s.edge + 1, e.edge);
    Add(polygon1, e.x, e.y);
    back(polygon1);
    Add(polygon1, s.x, s.y);

    Add(polygon2, e.x, e.y);
    AddVertices(polygon2, outline, e.edge + 1, n - 1);
    AddVertices(polygon2, outline, 0, s.edge);
    Add(polygon2, s.x, s.y);
    forth(polygon2);
    Add(polygon2, e.x, e.y);
}

}  // namespace

int SplitPolygonByLine(KPolygon& polygon1, KPolygon& polygon2, const KPolygon& outline,
                       double& x1, double& y1, double& x2, double& y2) {
    Clear(polygon1);
    Clear(polygon2);
    Snap first;
    Snap second;
    if (!SnapOnto(outline, x2, y2, x1, y1, first) || !SnapOnto(outline, x1, y1, x2, y2, second)) {
        return 0;
    }
    if (second.edge < first.edge) {
        std::swap(first, second);
    }
    if (first.edge == second.edge) {
        return 0;
    }
    auto nothing = [](KPolygon&) {};
    Build(polygon1, polygon2, outline, first, second, nothing, nothing);
    if (std::abs(polygon1.GetArea()) < kNoArea || std::abs(polygon2.GetArea()) < kNoArea) {
        Clear(polygon1);
        Clear(polygon2);
        return 0;
    }
    x1 = first.x;
    y1 = first.y;
    x2 = second.x;
    y2 = second.y;
    return 1;
}

int SplitPolygonByCurve(KPolygon& polygon1, KPolygon& polygon2, const KPolygon& outline,
                        KPolyline& cut) {
    Clear(polygon1);
    Clear(polygon2);
    const size_t m = std::min(cut.m_x.size(), cut.m_y.size());
    if (m < 2) {
        return 0;
    }
    Snap start;
    Snap end;
    if (!SnapOnto(outline, cut.m_x[m - 1], cut.m_y[m - 1], cut.m_x[0], cut.m_y[0], start) ||
        !SnapOnto(outline, cut.m_x[0], cut.m_y[0], cut.m_x[m - 1], cut.m_y[m - 1], end)) {
        return 0;
    }
    if (end.edge < start.edge) {
        std::swap(start, end);
        cut.Swap();
    }
    if (start.edge == end.edge) {
        return 0;
    }
    auto backwards = [&cut, m](KPolygon& polygon) {
        for (size_t k = m; k-- > 0;) {
            Add(polygon, cut.m_x[k], cut.m_y[k]);
        }
    };
    auto forwards = [&cut, m](KPolygon& polygon) {
        for (size_t k = 0; k < m; ++k) {
            Add(polygon, cut.m_x[k], cut.m_y[k]);
        }
    };
    Build(polygon1, polygon2, outline, start, end, backwards, forwards);
    return 1;
}
