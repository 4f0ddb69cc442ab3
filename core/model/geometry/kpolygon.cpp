/*
 * A closed outline with an optional list of one flag per vertex, built on a chain created closed.
 * The point test, area, hatching and line crossings walk the edges from each vertex to the next,
 * wrapping from the last vertex back to the first. Trim and Swap change the points and keep the
 * flags lined up with them. Load accepts a flag list only when it is empty or matches the vertex
 * count.
 */
#include "core/model/geometry/kpolygon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpointlist.h"

namespace {
// The bytes a flag takes in the file, used by the count check in Load.
constexpr size_t kBytesPerFlag = 4;
}

const KRuntimeClass KPolygon::classRecord = {"KPolygon", &KObject::classRecord};

KPolygon::KPolygon() : KVertexChain(true) {}

KPolygon::KPolygon(const KPolygon& other) : KVertexChain(other), m_flags(other.m_flags) {}

KPolygon& KPolygon::operator=(const KPolygon& other) {
    KVertexChain::operator=(other);
    m_flags = other.m_flags;
    return *this;
}

KPolygon::~KPolygon() = default;

const KRuntimeClass* KPolygon::GetRuntimeClass() const {
    return &classRecord;
}

// The base copy runs first; assignment from another polygon then replaces the chain and flags.
KObject& KPolygon::Copy(const KObject& other) {
    KObject::Copy(other);
    if (const auto* polygon = dynamic_cast<const KPolygon*>(&other)) {
        *this = *polygon;
    }
    return *this;
}

int KPolygon::GetObjectID() const {
    return kObjectID;
}

// Casts a ray from the probe towards larger x and counts edge crossings. An odd count means inside
// (1) and an even count outside (0). A probe on a vertex, or exactly on a crossed edge, answers 2.
int KPolygon::PtIsIn(double px, double py) const {
    const int n = KPointList::Count(m_x, m_y);
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
        const int q = i == n - 1 ? 0 : i + 1;
        if (m_x[i] == px && m_y[i] == py) {
            return 2;
        }
        if (m_y[i] == py) {
            // The ray passes through this vertex: the outline crosses it when
            // it arrives from one side and leaves to the other. A run of
            // vertices along the ray (a horizontal edge) is judged once, at
            // its last vertex, by the vertices before and after the run;
            // judging each vertex by its own neighbours counted such a run as
            // a touch even where the outline crosses.
            if (m_x[i] > px && m_y[q] != py) {
                const int before = LastVertexOffLevel(i, py);
                if (before >= 0 && ((m_y[before] < py && py < m_y[q]) ||
                                    (m_y[q] < py && py < m_y[before]))) {
                    ++crossings;
                }
            }
        } else if ((m_y[i] < py && m_y[q] > py) || (m_y[i] > py && m_y[q] < py)) {
            double x = 0;
            KMath::GetCoordinateX(&x, m_x[i], m_y[i], m_x[q], m_y[q], py);
            if (x == px) {
                return 2;
            }
            if (x > px) {
                crossings += 1;
            }
        }
    }
    return crossings % 2 == 1 ? 1 : 0;
}

// Walks backwards from k with wraparound. Example with n = 5 and k = 1: vertices 0, 4, 3, 2 in
// turn. The answer -1 means every other vertex lies on the level.
int KPolygon::LastVertexOffLevel(int k, double level) const {
    const int n = KPointList::Count(m_x, m_y);
    for (int step = 1; step < n; ++step) {
        const int i = (k - step + n) % n;
        if (m_y[i] != level) {
            return i;
        }
    }
    return -1;
}

bool KPolygon::IsAreaUsable() const {
    return true;
}

// A signed trapezoid sum over the edges, so the sign follows the winding: the square (0,0), (1,0),
// (1,1), (0,1) gives -1, and the same square listed the other way gives +1.
double KPolygon::GetArea() const {
    const int n = KPointList::Count(m_x, m_y);
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const int next = i + 1 < n ? i + 1 : 0;
        area += (m_y[next] + m_y[i]) * (m_x[next] - m_x[i]) / 2;
    }
    return area;
}

void KPolygon::Trim() {
    const int n = KPointList::Count(m_x, m_y);
    const bool flagged = !m_flags.empty();
    // Walking from the end means an erase leaves the indexes still to visit in place. Only
    // neighbours are compared, so a last vertex equal to the first stays.
    for (int i = n - 1; i >= 1; --i) {
        if (m_x[i] != m_x[i - 1] || m_y[i] != m_y[i - 1]) {
            continue;
        }
        m_x.erase(m_x.begin() + i);
        m_y.erase(m_y.begin() + i);
        if (flagged && static_cast<size_t>(i) < m_flags.size()) {
            // A corner that coincides with the end of a curve stays a corner.
            if (m_flags[i] == kCornerVertex) {
                m_flags[i - 1] = kCornerVertex;
            }
            m_flags.erase(m_flags.begin() + i);
        }
    }
}

// Points and flags reverse together, so each flag stays with its vertex.
void KPolygon::Swap() {
    KPointList::Reverse(m_x, m_y);
    std::reverse(m_flags.begin(), m_flags.end());
}

// The outputs start at zero and stay zero when nothing is found, since NearestCrossing then leaves
// them untouched. Crossings flagged kBeforeFirst are skipped.
bool KPolygon::IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                              int) const {
    *x = 0;
    *y = 0;
    if (KPointList::Count(m_x, m_y) == 0) {
        return false;
    }
    return KPointList::NearestCrossing(m_x, m_y, true, x1, y1, x2, y2, KMath::kBeforeFirst, x, y);
}

// Load reads back in this order: object record, points, flag count, flags.
bool KPolygon::Save(KFile* file, KReadData* data) const {
    KVertexList::Save(file, data);
    file->WriteInt(static_cast<int32_t>(m_flags.size()));
    for (const int32_t flag : m_flags) {
        file->WriteInt(flag);
    }
    return file->ok();
}

bool KPolygon::Load(KFile* file, KReadData* data) {
    std::vector<double> xs, ys;
    if (!KObject::Load(file, data) || !KPointList::LoadPoints(file, xs, ys)) {
        return false;
    }
    int32_t m = 0;
    if (!file->ReadInt(m)) {
        return false;
    }
    // The flag list is empty or holds one flag per vertex; anything else is
    // a corrupt record.
    if ((m != 0 && static_cast<size_t>(m) != xs.size()) ||
        static_cast<size_t>(m) > file->Remaining() / kBytesPerFlag) {
        // A negative count also ends here, because the size_t cast makes it huge.
        file->SetFailed();
        return false;
    }
    std::vector<int32_t> flags(static_cast<size_t>(m));
    for (int32_t& flag : flags) {
        file->ReadInt(flag);
    }
    if (!file->ok()) {
        return false;
    }
    // Points and flags are replaced only here, after every read succeeded, so a short record
    // leaves them as they were.
    m_x = std::move(xs);
    m_y = std::move(ys);
    m_flags = std::move(flags);
    return true;
}

void KPolygon::DrawDelete(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) == 0) {
        return;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    Rect(left, top, right, bottom);
    // The mark sits at the centre of the bounding box, which need not lie inside the outline.
    dc->DrawDelete((left + right) / 2, (top + bottom) / 2, 0);
}

void KPolygon::GetTangent(double* x1, double* y1, double* x2, double* y2, double x,
                          double y) const {
    const int n = KPointList::Count(m_x, m_y);
    if (n == 0) {
        return;
    }
    // The default edge is 0-1 (0-0 with one vertex), used when the snap gives piece 0 or fails.
    // Example with n = 4: piece 2 gives edge 2-3, and piece 3 gives the closing edge 3-0.
    int a = 0;
    int b = std::min(1, n - 1);
    const int k = MapPoint(&x, &y);
    if (k > 0 && k < n - 1) {
        a = k;
        b = k + 1;
    } else if (k >= n - 1 && n >= 2) {
        a = n - 1;  // the closing edge
        b = 0;
    }
    *x1 = m_x[a];
    *y1 = m_y[a];
    *x2 = m_x[b];
    *y2 = m_y[b];
}

// The outline turns by -angle about its box centre. Rows start one spacing below the turned box's
// top and stop past its bottom, and each row's crossings with the edges pair up into strokes.
// Example: top 0, bottom 10 and spacing 3 give rows at 3, 6 and 9.
void KPolygon::GetHatch(KComline& out, double angle, double spacing, double) const {
    const int n = KPointList::Count(m_x, m_y);
    // A spacing that is not positive (NaN included) or an angle that is not finite makes nothing,
    // which also keeps the row loop finite.
    if (n == 0 || !(spacing > 0) || !std::isfinite(angle)) {
        return;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    Rect(left, top, right, bottom);
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    // Hatch horizontally in a copy turned back by the angle.
    std::vector<double> xs(m_x.begin(), m_x.begin() + n);
    std::vector<double> ys(m_y.begin(), m_y.begin() + n);
    KPointList::Rotate(xs, ys, cx, cy, -angle);
    KPointList::Rect(xs, ys, left, top, right, bottom);
    KComline strokes;
    for (int row = 1;; ++row) {
        const double y = top + row * spacing;
        if (!(y <= bottom)) {
            break;
        }
        std::vector<double> hitX, hitY;
        for (int i = 0; i < n; ++i) {
            const int next = i + 1 < n ? i + 1 : 0;
            double ox = 0, oy = 0;
            const int flags =
                KMath::IntersectPoint(ox, oy, left, y, right, y, xs[i], ys[i], xs[next], ys[next]);
            if (flags != 0 && (flags & (KMath::kBeforeSecond | KMath::kBeyondSecond)) == 0) {
                hitX.push_back(ox);
                hitY.push_back(oy);
            }
        }
        KMath::Trim(hitX, hitY);
        // A row left with an odd number of crossings gives no strokes at all.
        if (hitX.size() >= 2 && hitX.size() % 2 == 0) {
            for (size_t k = 0; k < hitX.size(); k += 2) {
                strokes.AddSegment(hitX[k], hitY[k], hitX[k + 1], hitY[k + 1]);
            }
        }
    }
    // Only the new strokes turn back; strokes already in out stay where
    // they are.
    strokes.Rotate(cx, cy, angle);
    out.m_x.insert(out.m_x.end(), strokes.m_x.begin(), strokes.m_x.end());
    out.m_y.insert(out.m_y.end(), strokes.m_y.begin(), strokes.m_y.end());
}

// Every edge the line through a and b crosses is collected with its index. The two extreme
// crossings along x, or along y for a vertical line, are returned. Fewer than two crossings give
// zeros and edge -1.
bool KPolygon::IntersectPoint(double* xa, double* ya, int* ea, double* xb, double* yb, int* eb,
                              double ax, double ay, double bx, double by) const {
    struct Crossing {
        double x, y;
        int edge;
    };
    const int n = KPointList::Count(m_x, m_y);
    std::vector<Crossing> crossings;
    for (int i = 0; i < n; ++i) {
        const int next = i + 1 < n ? i + 1 : 0;
        double ox = 0, oy = 0;
        const int flags =
            KMath::IntersectPoint(ox, oy, ax, ay, bx, by, m_x[i], m_y[i], m_x[next], m_y[next]);
        if (flags != 0 && (flags & (KMath::kBeforeSecond | KMath::kBeyondSecond)) == 0) {
            crossings.push_back({ox, oy, i});
        }
    }
    if (crossings.size() < 2) {
        *xa = *ya = *xb = *yb = 0;
        *ea = *eb = -1;
        return false;
    }
    // An exchange sort that swaps only on strictly smaller keys: which of
    // several equal crossings ends up first or last depends on it.
    const bool byY = ax == bx;
    auto key = [byY](const Crossing& c) { return byY ? c.y : c.x; };
    for (size_t i = 0; i < crossings.size(); ++i) {
        for (size_t j = i + 1; j < crossings.size(); ++j) {
            if (key(crossings[j]) < key(crossings[i])) {
                std::swap(crossings[i], crossings[j]);
            }
        }
    }
    const Crossing& first = crossings.front();
    const Crossing& last = crossings.back();
    *xa = first.x;
    *ya = first.y;
    *ea = first.edge;
    *xb = last.x;
    *yb = last.y;
    *eb = last.edge;
    return true;
}
