#include "core/draw/integer/kipolygon.h"

#include <algorithm>

#include "core/draw/integer/kichain.h"
#include "core/draw/integer/kiline.h"
#include "core/model/geometry/kmath.h"

namespace {
constexpr KIChain::Shape kPolygonShape = KIChain::Shape::Closed;
// Only crossings on the edge and not before A count.

// Walking back from vertex k, the first vertex whose y is not the level; -1
// when the whole outline lies on it.
int LastOffLine(const std::vector<int32_t>& y, int n, int k, int32_t level) {
    for (int step = 1; step < n; ++step) {
        const int i = (k - step + n) % n;
        if (y[i] != level) return i;
    }
    return -1;
}
}  // namespace

KIPolygon::~KIPolygon() = default;

bool KIPolygon::IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx,
                               int32_t by, int /*mode*/) const {
    *ox = 0;
    *oy = 0;
    return KIChain::IntersectPoint(x, y, kPolygonShape, ox, oy, ax, ay, bx, by, KIChain::kNotBeforeA);
}

bool KIPolygon::IntersectPoint(int32_t* x1, int32_t* y1, int* edge1, int32_t* x2, int32_t* y2,
                               int* edge2, int32_t ax, int32_t ay, int32_t bx,
                               int32_t by) const {
    *x1 = *y1 = *x2 = *y2 = 0;
    *edge1 = *edge2 = -1;
    struct Crossing {
        int32_t x;
        int32_t y;
        int edge;
    };
    std::vector<Crossing> crossings;
    const int n = KIChain::Count(x, y);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        Crossing c{0, 0, i};
        const int flags = KILine::IntersectPoint(&c.x, &c.y, ax, ay, bx, by, x[i], y[i], x[j], y[j]);
        if (flags == 0 || (flags & (KMath::kBeforeSecond | KMath::kBeyondSecond)) != 0) continue;
        crossings.push_back(c);
    }
    if (crossings.size() < 2) return false;
    const bool vertical = ax == bx;
    std::stable_sort(crossings.begin(), crossings.end(),
                     [vertical](const Crossing& a, const Crossing& b) {
                         return vertical ? a.y < b.y : a.x < b.x;
                     });
    *x1 = crossings.front().x;
    *y1 = crossings.front().y;
    *edge1 = crossings.front().edge;
    *x2 = crossings.back().x;
    *y2 = crossings.back().y;
    *edge2 = crossings.back().edge;
    return true;
}

double KIPolygon::GetArea() const {
    const int n = KIChain::Count(x, y);
    if (n == 0) return 0;
    return static_cast<double>(KIChain::RingSum(x.data(), y.data(), n)) * 0.5;
}

int KIPolygon::PtIsIn(int32_t px, int32_t py) const {
    constexpr int kOnOutline = 2;
    const int n = KIChain::Count(x, y);
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        if (px == x[k] && py == y[k]) return kOnOutline;
        if (py == y[k]) {
            // The ray passes through this vertex: it crosses once when the
            // outline arrives from one side and leaves to the other, touches
            // otherwise. A run of vertices along the ray (a horizontal edge)
            // is judged once, at its last vertex, by the vertices before and
            // after the run; judging each vertex by its own neighbours would
            // count such a run as touching even where the outline crosses.
            if (px < x[k] && y[next] != py) {
                const int before = LastOffLine(y, n, k, py);
                if (before >= 0 &&
                    ((y[before] < py && py < y[next]) || (y[next] < py && py < y[before]))) {
                    ++count;
                }
            }
        } else if ((y[k] < py && py < y[next]) || (y[next] < py && py < y[k])) {
            int32_t cx = 0;
            KILine::GetCoordinateX(&cx, x[k], y[k], x[next], y[next], py);
            if (cx == px) return kOnOutline;
            if (px < cx) ++count;
        }
    }
    return count % 2 == 1 ? 1 : 0;
}
