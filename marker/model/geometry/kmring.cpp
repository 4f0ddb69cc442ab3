/*
 * Implements the exact ring predicates with integer arithmetic only. Every cross and dot product
 * is formed in 128 bits from the offset coordinates, and only signs decide each case, so no
 * rounding can flip an answer. Locate casts a ray toward +x after first checking whether the point
 * lies on an edge; it takes doubled coordinates so that a caller can ask exactly about the
 * midpoint of two integer points. EdgesCrossProperly finds strict crossings of two edges.
 * BoundaryEntersInterior cuts each of a's edges at b's vertices lying on it and classifies each
 * piece by its midpoint, using the orientations of the two rings to tell whether a shared stretch
 * of boundary has both interiors on one side.
 */
#include "marker/model/geometry/kmring.h"

#include <algorithm>

namespace kmring {

namespace {

using Wide = __int128;

int Sign(Wide v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Sign of the cross product (b - a) x (c - a).
int Orient(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
    // Example: a = (0,0), b = (2,0), c = (1,1) gives 2*1 - 0*1 = 2, so +1: c lies to the left of
    // a→b with y up.
    return Sign(static_cast<Wide>(bx - ax) * (cy - ay) - static_cast<Wide>(by - ay) * (cx - ax));
}

// Whether c, known collinear with a-b, lies within the segment's box.
bool Within(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
    // For a point already on the line through a and b, lying in their box means lying on the
    // segment, end points included.
    return std::min(ax, bx) <= cx && cx <= std::max(ax, bx) && std::min(ay, by) <= cy &&
           cy <= std::max(ay, by);
}

// Twice the signed area, by its sign: +1 counterclockwise with y up.
int Orientation(const Ring& r) {
    // An empty ring, or one with no area, gives 0; the shared-boundary test in
    // BoundaryEntersInterior then never counts. Example: (0,0),(1,0),(1,1),(0,1) sums to 2, so +1.
    const int n = r.Count();
    Wide sum = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        sum += static_cast<Wide>(r.X(i)) * r.Y(j) - static_cast<Wide>(r.X(j)) * r.Y(i);
    }
    return Sign(sum);
}

// The ring's bounding box: an edge of another ring that misses it can
// neither cross the ring nor run inside or along it.
struct Box {
    int64_t left, top, right, bottom;

    // Intervals are closed, so an edge that only touches the box still meets it; touching contacts
    // still have to reach the exact tests.
    bool Meets(int64_t ax, int64_t ay, int64_t bx, int64_t by) const {
        return std::max(ax, bx) >= left && std::min(ax, bx) <= right &&
               std::max(ay, by) >= top && std::min(ay, by) <= bottom;
    }
};

Box BoxOf(const Ring& r) {
    Box box{0, 0, -1, -1};
    const int n = r.Count();
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            box = {r.X(0), r.Y(0), r.X(0), r.Y(0)};
            continue;
        }
        box.left = std::min(box.left, r.X(i));
        box.right = std::max(box.right, r.X(i));
        box.top = std::min(box.top, r.Y(i));
        box.bottom = std::max(box.bottom, r.Y(i));
    }
    return box;
}

}  // namespace

// Coordinate vectors of different lengths are read only up to the shorter one.
int Ring::Count() const { return static_cast<int>(std::min(x.size(), y.size())); }

int Locate(const Ring& ring, int64_t px2, int64_t py2, int* edge) {
    const int n = ring.Count();
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Ring vertices are doubled to match the doubled query point; the wrap with % n closes the
        // ring without needing a repeated vertex.
        const int64_t ax = 2 * ring.X(i);
        const int64_t ay = 2 * ring.Y(i);
        const int64_t bx = 2 * ring.X(j);
        const int64_t by = 2 * ring.Y(j);
        // The on-ring test comes before any crossing is counted, so a point on any edge answers 2;
        // edge is the lowest index that holds it.
        if (Orient(ax, ay, bx, by, px2, py2) == 0 && Within(ax, ay, bx, by, px2, py2)) {
            if (edge != nullptr) *edge = i;
            return 2;
        }
        // Half-open rule: an edge counts only when exactly one end lies above the horizontal
        // through P. A vertex hit by the ray is therefore counted once, and horizontal edges are
        // never counted.
        if ((ay > py2) != (by > py2)) {
            // The crossing of the edge with the horizontal through P lies to
            // the right of P.
            const Wide lhs = static_cast<Wide>(py2 - ay) * (bx - ax);
            const Wide rhs = static_cast<Wide>(px2 - ax) * (by - ay);
            // The crossing's x is ax + (py2 - ay)(bx - ax)/(by - ay). Comparing this with px2
            // after multiplying through by by - ay flips the inequality when that difference is
            // negative, which keeps the test free of division.
            if (by > ay ? lhs > rhs : lhs < rhs) inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

bool EdgesCrossProperly(const Ring& a, const Ring& b) {
    const int na = a.Count();
    const int nb = b.Count();
    const Box boxB = BoxOf(b);
    for (int i = 0; i < na; ++i) {
        const int i2 = (i + 1) % na;
        const int64_t ax = a.X(i), ay = a.Y(i), bx = a.X(i2), by = a.Y(i2);
        // An edge of a that misses b's box cannot cross any edge of b.
        if (!boxB.Meets(ax, ay, bx, by)) continue;
        for (int k = 0; k < nb; ++k) {
            const int k2 = (k + 1) % nb;
            const int64_t cx = b.X(k), cy = b.Y(k), dx = b.X(k2), dy = b.Y(k2);
            const int o1 = Orient(ax, ay, bx, by, cx, cy);
            const int o2 = Orient(ax, ay, bx, by, dx, dy);
            // c and d must lie strictly on opposite sides of a's edge. Touching, a shared end
            // point or a collinear overlap gives a zero and is not a proper crossing.
            if (o1 * o2 >= 0) continue;
            const int o3 = Orient(cx, cy, dx, dy, ax, ay);
            const int o4 = Orient(cx, cy, dx, dy, bx, by);
            // Example: (0,0)-(2,2) against (0,2)-(2,0) gives o1 = +1, o2 = -1, o3 = -1, o4 = +1,
            // so the edges cross.
            if (o3 * o4 < 0) return true;
        }
    }
    return false;
}

bool BoundaryEntersInterior(const Ring& a, const Ring& b) {
    const int na = a.Count();
    const int nb = b.Count();
    if (na == 0 || nb == 0) return false;
    const int sideA = Orientation(a);
    const int sideB = Orientation(b);
    const Box boxB = BoxOf(b);
    // Points where b's vertices cut the edge, with their place along it
    // (scaled by the squared length).
    struct Cut {
        Wide t;
        int64_t x;
        int64_t y;
    };
    std::vector<Cut> cuts;
    for (int i = 0; i < na; ++i) {
        const int i2 = (i + 1) % na;
        const int64_t ax = a.X(i), ay = a.Y(i), bx = a.X(i2), by = a.Y(i2);
        // A zero-length edge, such as a repeated closing vertex, has no pieces and is skipped.
        if ((ax == bx && ay == by) || !boxB.Meets(ax, ay, bx, by)) continue;
        const int64_t ex = bx - ax;
        const int64_t ey = by - ay;
        const Wide length2 = static_cast<Wide>(ex) * ex + static_cast<Wide>(ey) * ey;
        cuts.clear();
        cuts.push_back({0, ax, ay});
        cuts.push_back({length2, bx, by});
        for (int k = 0; k < nb; ++k) {
            const int64_t vx = b.X(k), vy = b.Y(k);
            if (Orient(ax, ay, bx, by, vx, vy) != 0) continue;
            // t is the projection of v onto the edge times the edge's length, so 0 and length2
            // mark the two ends; only vertices strictly between them cut the edge. Example: edge
            // (0,0)-(4,0) with v = (1,0) gives t = 4 and length2 = 16.
            const Wide t = static_cast<Wide>(vx - ax) * ex + static_cast<Wide>(vy - ay) * ey;
            if (t > 0 && t < length2) cuts.push_back({t, vx, vy});
        }
        std::sort(cuts.begin(), cuts.end(), [](const Cut& l, const Cut& r) { return l.t < r.t; });
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            // Two of b's vertices at the same place give an empty piece, which is skipped.
            if (cuts[c].t == cuts[c + 1].t) continue;
            // The midpoint of the piece, in doubled coordinates.
            const int64_t x1 = cuts[c].x, y1 = cuts[c].y, x2 = cuts[c + 1].x, y2 = cuts[c + 1].y;
            int edge = -1;
            // No vertex of b lies inside the piece. Short of a proper crossing, the piece
            // therefore lies wholly inside b, wholly outside b, or along one edge of b, and its
            // midpoint tells which.
            const int where = Locate(b, x1 + x2, y1 + y2, &edge);
            if (where == 1) return true;
            if (where == 2 && edge >= 0) {
                const int e2 = (edge + 1) % nb;
                const Wide dot = static_cast<Wide>(b.X(e2) - b.X(edge)) * ex +
                                 static_cast<Wide>(b.Y(e2) - b.Y(edge)) * ey;
                // Along b's boundary, the interiors lie on the same side when the rings turn the
                // same way and the edges run the same way, or when both differ. Example: an
                // identical copy gives +1·+1·+1 and counts, while two squares sharing a side run
                // along it in opposite directions and give -1.
                if (sideA * sideB * Sign(dot) > 0) return true;
            }
        }
    }
    return false;
}

}  // namespace kmring
