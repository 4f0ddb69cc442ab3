/*
 * Keeps a piece's outline as an ordered list of points and curves, each curve standing between the
 * points that bound its used part, and finds or inserts points in it. FindSegment walks the list
 * from point to point, and InsertPoint uses it to place a new point, splitting a curve by
 * repeating it on both sides of that point. Indices shift with each insert, so callers look
 * positions up again with Find afterwards.
 */
#include "drafttools/outlines/koutlinelist.h"

#include <algorithm>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"

KOutlineList::~KOutlineList() = default;

KObject* KOutlineList::GetAt(int i) const {
    return i >= 0 && i < GetSize() ? m_elements[static_cast<size_t>(i)] : nullptr;
}

// Returns the index after which a point at (x, y) belongs, and sets flag to 1 when the point lies
// on a curve. Endpoint matches compare coordinates exactly. Returns -1 when nothing fits.
int KOutlineList::FindSegment(double x, double y, int& flag) const {
    const int n = GetSize();
    if (n < 2) {
        return -1;
    }
    for (int i = 0; i < n - 1; ++i) {
        const KPoint* e = KPoint::Cast(GetAt(i));
        if (!e) {
            continue;
        }
        KObject* next = GetAt(i + 1);
        if (const KPoint* f = KPoint::Cast(next)) {
            flag = 0;
            if (e->x == x && e->y == y) {
                return i;
            }
            if (f->x == x && f->y == y) {
                return i + 1;
            }
            if (KLine(e->x, e->y, f->x, f->y).PtInLine(x, y)) {
                return i;
            }
            continue;
        }
        const auto* curve = dynamic_cast<const KPolyline*>(next);
        // Only objects of exactly the polyline object ID count as curves; any other element is
        // passed over.
        if (!curve || next->GetObjectID() != KPolyline::kObjectID) {
            continue;
        }
        // A curve last in the list has no point after it to bound its part.
        const KPoint* g = KPoint::Cast(GetAt(i + 2));
        if (g) {
            KPolyline part;
            if (curve->InterceptPolyline(e->x, e->y, g->x, g->y, part.m_x, part.m_y) != 0 &&
                part.PtInLine(x, y)) {
                flag = 1;
                return i + 1;
            }
        }
        // Skips the curve so that the next pass starts at its closing point g.
        ++i;  // over the curve
    }
    return -1;
}

int KOutlineList::InsertPoint(KPoint* point) {
    // A point already in the list changes nothing and returns 0.
    if (Find(point) >= 0) {
        return 0;
    }
    int flag = 0;
    const int k = point ? FindSegment(point->x, point->y, flag) : -1;
    if (k < 0 || k >= GetSize()) {
        return -1;
    }
    const auto after = m_elements.begin() + k + 1;
    if (flag == 0) {
        m_elements.insert(after, point);
        return 0;
    }
    KObject* curve = m_elements[static_cast<size_t>(k)];
    // On a curve, k is the curve's index and the curve is repeated after the point: [P0, C, P1]
    // with X on C becomes [P0, C, X, C, P1], and 1 is returned.
    m_elements.insert(after, {point, curve});
    return 1;
}

int KOutlineList::Find(const KObject* element) const {
    const auto found = std::find(m_elements.begin(), m_elements.end(), element);
    return found == m_elements.end() ? -1 : static_cast<int>(found - m_elements.begin());
}
