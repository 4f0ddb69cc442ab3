/*
 * Builds and queries a polygon outline from an ordered source list of points and curves. Create
 * rewrites the polygon's coordinate and flag arrays from the members in order. Draw draws only the
 * stored polygon, so it shows the result of the last Create. The search methods read the member
 * list instead of the polygon: Find and the index form of FindLine pair members by position, while
 * FindCurve and the two segment tests walk from each point to the point or curve that follows it,
 * using the pick tolerances below.
 */
#include "core/model/rules/koutlinesource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"

const KRuntimeClass KOutlineSource::classRecord = {"KOutlineSource", &kRootObjectClass};

namespace {
constexpr char kOutlineRuleName[] = "轮廓";
// Pick tolerance of sides and curves, in pixels.
constexpr double kLinePick = 4.0;
constexpr int kCurvePick = 4;
}  // namespace

KOutlineSource::KOutlineSource() {
    SetSourceName(kOutlineRuleName);
}

KOutlineSource::KOutlineSource(KPolygon* outline) : KSource(outline) {
    SetSourceName(kOutlineRuleName);
}

KPolygon* KOutlineSource::GetOutline() const {
    return dynamic_cast<KPolygon*>(GetAtDest(0));
}

KPoint* KOutlineSource::PointAt(int index) const {
    return KPoint::Cast(GetAtSrc(index));
}

// Only a member whose object ID equals KPolyline's counts as a curve; the ID is checked before the
// cast.
KPolyline* KOutlineSource::CurveAt(int index) const {
    KObject* member = GetAtSrc(index);
    return member && member->GetObjectID() == KPolyline::kObjectID
               ? dynamic_cast<KPolyline*>(member)
               : nullptr;
}

int KOutlineSource::IsValidate() const {
    return GetDestCount() == 1 ? 1 : 0;
}

int KOutlineSource::Create() {
    KPolygon* outline = GetOutline();
    if (!outline) {
        return 0;
    }
    // The three arrays are cleared together and grow together below, so index i means the same
    // vertex in each.
    outline->m_x.clear();
    outline->m_y.clear();
    outline->m_flags.clear();
    for (int i = 0; i < GetSize(); ++i) {
        if (KPoint* point = PointAt(i)) {
            outline->m_x.push_back(point->x);
            outline->m_y.push_back(point->y);
            outline->m_flags.push_back(KPolygon::kCornerVertex);
            continue;
        }
        KPolyline* curve = CurveAt(i);
        // A curve before any point has no end to orient against and is dropped, as is a curve with
        // fewer than two vertices.
        if (!curve || curve->m_x.size() < 2 || outline->m_x.empty()) {
            continue;
        }
        const double lastX = outline->m_x.back();
        const double lastY = outline->m_y.back();
        // The curve is taken front first unless its back is nearer the outline's last vertex.
        // Example: last vertex (0,0), front (1,0), back (5,0): 5 >= 1, so forward.
        const bool forward =
            KMath::Distance(lastX, lastY, curve->m_x.back(), curve->m_y.back()) >=
            KMath::Distance(lastX, lastY, curve->m_x.front(), curve->m_y.front());
        const size_t count = curve->m_x.size();
        for (size_t k = 0; k < count; ++k) {
            // Reversed walk: with count 3, k = 0, 1, 2 reads vertices 2, 1, 0.
            const size_t at = forward ? k : count - 1 - k;
            outline->m_x.push_back(curve->m_x[at]);
            outline->m_y.push_back(curve->m_y[at]);
            outline->m_flags.push_back(KPolygon::kCurveVertex);
        }
    }
    outline->Trim();
    return 1;
}

void KOutlineSource::Draw(KDC* dc) const {
    KPolygon* outline = GetOutline();
    if (!outline) {
        return;
    }
    const size_t n = outline->m_x.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the outline: the last vertex joins vertex 0. With a single vertex, a
        // zero-length line from the point to itself is drawn.
        const size_t next = (i + 1) % n;
        dc->DrawLine(outline->m_x[i], outline->m_y[i], outline->m_x[next], outline->m_y[next],
                     KDC::kCapNone, KDC::kCapNone);
    }
}

void KOutlineSource::DrawSelect(KDC* dc) const {
    Draw(dc);
    // The point members are drawn after the outline, so they appear on top of it.
    for (int i = 0; i < GetSize(); ++i) {
        if (KPoint* point = PointAt(i)) {
            point->Draw(dc);
        }
    }
}

int KOutlineSource::Find(KObject** before, KObject** after, KObject* member) const {
    *before = nullptr;
    *after = nullptr;
    const int n = GetSize();
    const int at = FindSrc(member);
    if (at < 0) {
        return 0;
    }
    // The search steps backwards with wraparound. Example: n = 5 and the member at 0 looks at 4,
    // then 3, and stops at the first point. k never reaches n, so the member itself is not taken.
    for (int k = 1; k < n && !*before; ++k) {
        *before = PointAt((at - k + n) % n);
    }
    for (int k = 1; k < n && !*after; ++k) {
        *after = PointAt((at + k) % n);
    }
    return *before && *after ? 1 : 0;
}

int KOutlineSource::FindLine(KDC* dc, double x, double y, KObject** first,
                             KObject** second) const {
    const int n = GetSize();
    // At i = n - 1 the pair is the last member and member 0: the closing side. A pair is skipped
    // when either member is not a point.
    for (int i = 0; i < n; ++i) {
        KPoint* a = PointAt(i);
        KPoint* b = PointAt((i + 1) % n);
        if (a && b && KLine(a->x, a->y, b->x, b->y).PtIsOn(dc, x, y, kLinePick)) {
            *first = a;
            *second = b;
            return i;
        }
    }
    return -1;
}

int KOutlineSource::FindLine(const KObject* a, const KObject* b) const {
    for (int i = 0; i + 1 < GetSize(); ++i) {
        const KObject* m = GetAtSrc(i);
        const KObject* next = GetAtSrc(i + 1);
        if ((m == a && next == b) || (m == b && next == a)) {
            return i;
        }
    }
    return -1;
}

int KOutlineSource::FindCurve(KDC* dc, double x, double y, KObject** before, KObject** after,
                              KPolyline** curve) const {
    // The loop starts at 1 and stops before the last index, so every tested curve has a member on
    // both sides; the first and last members are never tested as curves.
    for (int i = 1; i + 1 < GetSize(); ++i) {
        KPolyline* member = CurveAt(i);
        KPoint* a = PointAt(i - 1);
        KPoint* b = PointAt(i + 1);
        if (!member || !a || !b) {
            continue;
        }
        // The pick is tested on a temporary polyline that holds only the curve's part between its
        // neighbouring points, not the whole curve.
        KPolyline part;
        member->InterceptPolyline(a->x, a->y, b->x, b->y, part.m_x, part.m_y);
        if (part.PtIsOn(dc, x, y, kCurvePick)) {
            *before = a;
            *after = b;
            *curve = member;
            return i;
        }
    }
    return -1;
}

template <typename LineHit, typename CurveHit>
int KOutlineSource::WalkSegments(bool exactEnds, double x, double y, int* kind, LineHit lineHit,
                                 CurveHit curveHit) const {
    const int n = GetSize();
    // Fewer than two members form no segment, and a rule that fails IsValidate answers -1 as well.
    if (!IsValidate() || n < 2) {
        return -1;
    }
    int i = 0;
    while (i < n - 1) {
        KPoint* a = PointAt(i);
        if (!a) {
            ++i;
            continue;
        }
        if (KPoint* b = PointAt(i + 1)) {
            // With exactEnds, both ends are compared with exact double equality and win before the
            // line test. A hit on b returns b's index.
            if (exactEnds && (x == a->x && y == a->y)) {
                *kind = 0;
                return i;
            }
            if (exactEnds && (x == b->x && y == b->y)) {
                *kind = 0;
                return i + 1;
            }
            if (lineHit(KLine(a->x, a->y, b->x, b->y))) {
                *kind = 0;
                return i;
            }
            ++i;
            continue;
        }
        // A point followed by a curve: i += 2 moves past the curve to the member after it,
        // normally the point that ends the curve.
        if (KPolyline* curve = CurveAt(i + 1)) {
            if (curveHit(*curve)) {
                *kind = 1;
                return i + 1;
            }
            i += 2;
            continue;
        }
        // The member after a is neither a point nor a curve, so only one step is taken.
        ++i;
    }
    return -1;
}

int KOutlineSource::PtOnSegment(double x, double y, int* kind) const {
    // Both lambdas capture x and y by reference, so they test the same position that WalkSegments
    // compares against the ends.
    return WalkSegments(
        true, x, y, kind, [&](const KLine& line) { return line.PtInLine(x, y); },
        [&](const KPolyline& curve) { return curve.PtInLine(x, y); });
}

int KOutlineSource::PtIsOnSegment(KDC* dc, double x, double y, int* kind) const {
    return WalkSegments(
        false, x, y, kind, [&](const KLine& line) { return line.PtIsOn(dc, x, y, kLinePick); },
        [&](const KPolyline& curve) { return curve.PtIsOn(dc, x, y, kCurvePick); });
}
