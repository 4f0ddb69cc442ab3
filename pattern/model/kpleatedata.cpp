/*
 * Checks that a dart's elements match its kind and splits its outline into hatch regions, whose
 * angles follow the side it is pressed to. These regions feed drawing and the cut shape. FitsKind
 * guards every path, because Regions and GetPleatePoint dereference element points without further
 * checks. GetShape calls Create to recompute the outline first, while Draw uses the outline as
 * stored. Leg pairs for kinds 0 and 1 are chosen here, and their final order is left to
 * OrderPleatePairs.
 */
#include "pattern/model/kpleatedata.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolyline.h"

KPleateData::KPleateData() = default;

KPleateData::~KPleateData() = default;

// The point-only kinds need points at 3, 5 or 4 positions. The curved kinds 3 and 4 need points at
// the listed positions and curves at positions 1 and 4, or 1 and 3.
bool KPleateData::FitsKind() const {
    auto points = [this](std::initializer_list<int> at) {
        for (int i : at) {
            if (!PointAt(i)) {
                return false;
            }
        }
        return true;
    };
    switch (m_kind) {
        case 0:
            return points({0, 1, 2});
        case 1:
            return points({0, 1, 2, 3, 4});
        case 2:
            return points({0, 1, 2, 3});
        case 3:
            return points({0, 2, 3}) && CurveAt(1) && CurveAt(4);
        case 4:
            return points({0, 2}) && CurveAt(1) && CurveAt(3);
        default:
            return false;
    }
}

// Each kind is split by a line from s to t into halves h1 and h2. For example, kind 0 with points
// (0,0), (5,10) and (10,0) gives s=(5,0) and t=(5,10). The halves are then the triangles
// (0,0),(5,10),(5,0) and (10,0),(5,10),(5,0).
std::vector<KFoldData::Region> KPleateData::Regions() const {
    const KPoint* e0 = PointAt(0);
    auto mid = [](const KPoint* a, const KPoint* b) {
        return KPoint((a->x + b->x) / 2, (a->y + b->y) / 2);
    };
    auto region = [](std::initializer_list<KPoint> at) {
        Region r;
        for (const KPoint& p : at) {
            r.x.push_back(p.x);
            r.y.push_back(p.y);
        }
        return r;
    };
    // The curved kinds cannot be listed as plain points, so their halves are traced by JoinOutline
    // from a chain of points and curves.
    auto joined = [](std::vector<const KObject*> elements) {
        KPolygon out;
        JoinOutline(elements, out);
        Region r;
        r.x = std::move(out.m_x);
        r.y = std::move(out.m_y);
        return r;
    };
    KPoint s, t;
    Region h1, h2;
    switch (m_kind) {
        case 0:
            s = mid(e0, PointAt(2));
            t = *PointAt(1);
            h1 = region({*e0, *PointAt(1), s});
            h2 = region({*PointAt(2), *PointAt(1), s});
            break;
        case 1:
            s = mid(e0, PointAt(4));
            t = mid(PointAt(1), PointAt(3));
            h1 = region({*e0, *PointAt(1), *PointAt(2), t, s});
            h2 = region({*PointAt(4), *PointAt(3), *PointAt(2), t, s});
            break;
        case 2:
            s = *e0;
            t = mid(PointAt(1), PointAt(3));
            h1 = region({*e0, *PointAt(1), *PointAt(2), t, *e0});
            h2 = region({*e0, *PointAt(3), *PointAt(2), t, *e0});
            break;
        case 3:
            s = mid(PointAt(2), PointAt(3));
            t = *e0;
            // The local split point s is passed by address and is used only during this
            // JoinOutline call.
            h1 = joined({PointAt(2), CurveAt(1), e0, &s, PointAt(2)});
            h2 = joined({e0, CurveAt(4), PointAt(3), &s, e0});
            break;
        default:
            s = *e0;
            t = *PointAt(2);
            h1 = joined({e0, CurveAt(1), PointAt(2), e0});
            h2 = joined({e0, PointAt(2), CurveAt(3), e0});
            break;
    }
    // These are the two hatch angles on either side of the line s to t, taken with turn arguments
    // 1 and -1.
    const double plus = TurnedLineAngle(s.x, s.y, t.x, t.y, 1);
    const double minus = TurnedLineAngle(s.x, s.y, t.x, t.y, -1);
    // A dart pressed fully to one side hatches its whole outline in one direction, and the halves
    // computed above are dropped; otherwise each half gets the opposite angle.
    if (m_fold == kFoldOut || m_fold == kFoldIn) {
        Region whole;
        whole.x = m_dest.m_x;
        whole.y = m_dest.m_y;
        whole.angle = m_fold == kFoldOut ? plus : minus;
        return {whole};
    }
    h1.angle = plus;
    h2.angle = minus;
    return {h1, h2};
}

std::unique_ptr<KComline> KPleateData::GetShape() {
    // Create runs before the checks, so the shape follows the current element positions; an
    // outline still empty after it gives none.
    Create();
    if (m_dest.m_x.empty() || !FitsKind()) {
        return nullptr;
    }
    return ShapeOf(Regions());
}

void KPleateData::Draw(KDC* dc) const {
    const int n = KPointList::Count(m_dest.m_x, m_dest.m_y);
    if (n == 0 || !FitsKind()) {
        return;
    }
    // The pen override is held for the rest of Draw, so both the fill and the edges use the
    // outline's line type and colour.
    KPenOverride pen(dc, m_dest.GetLineType(), m_dest.GetLineColor());
    FillRegions(dc, Regions());
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first, which closes the outline.
        const int next = (i + 1) % n;
        dc->DrawLine(m_dest.m_x[i], m_dest.m_y[i], m_dest.m_x[next], m_dest.m_y[next],
                     KDC::kCapNone, KDC::kCapNone);
    }
}

bool KPleateData::GetPleatePoint(KPoint** p0, KPoint** p1, KPoint** p2, KPoint** p3) const {
    *p0 = *p1 = *p2 = *p3 = nullptr;
    // Only kinds 0 and 1 have leg pairs.
    if ((m_kind != 0 && m_kind != 1) || !FitsKind()) {
        return false;
    }
    auto at = [this](int i) { return PointAt(i); };
    // Kind 0 has a single tip, so point 1 serves as both p1 and p3. Kind 1 pairs the ends 0 and 4
    // with the bend points 1 and 3.
    if (m_kind == 0) {
        *p0 = at(0), *p1 = at(1), *p2 = at(2), *p3 = at(1);
    } else {
        *p0 = at(0), *p1 = at(1), *p2 = at(4), *p3 = at(3);
    }
    // OrderPleatePairs, using the fold direction, settles the final order and the result.
    return OrderPleatePairs(*p0, *p1, *p2, *p3, m_fold);
}

std::unique_ptr<KPleateData> KPleateData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KPleateData>();
    CloneCommon(copy, *clone);
    return clone;
}
