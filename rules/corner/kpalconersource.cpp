/*
 * Finds the corner point where two edges meet after both are offset sideways by the first data
 * value. The constructor puts the first edge's objects into the sources and the second edge's
 * objects into the extra sources, skipping nulls. Create later rebuilds each edge with Edge and
 * offsets it with ParallelPolyline. It then tries four ways in turn to place D: the crossing of
 * the two offsets, the first edge's offset last segment against the second offset, the second
 * edge's offset first segment against the first offset, and finally those two offset segments
 * crossed as lines.
 */
#include "rules/corner/kpalconersource.h"

#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KPALConerSource::classRecord = {"KPALConerSource", &kRootObjectClass};

namespace {
constexpr char kPALConerRuleName[] = "平行点";
// Crossings at or beyond the first point of the line, or at or before its second.
constexpr int kAheadOfFirst = 1;
constexpr int kBehindSecond = 2;

// An edge from one to three listed objects; empty for a list of no form.
KPolyline Edge(const std::vector<KObject*>& objects) {
    KPolyline edge;
    auto point = [&](size_t i) { return dynamic_cast<const KPoint*>(objects[i]); };
    auto curve = [&](size_t i) { return dynamic_cast<const KPolyline*>(objects[i]); };
    if (objects.size() == 1 && curve(0)) {
        edge = *curve(0);
    } else if (objects.size() == 2 && point(0) && point(1)) {
        edge.m_x = {point(0)->x, point(1)->x};
        edge.m_y = {point(0)->y, point(1)->y};
    } else if (objects.size() == 3 && point(0) && curve(1) && point(2)) {
        curve(1)->InterceptPolyline(point(0)->x, point(0)->y, point(2)->x, point(2)->y, edge.m_x,
                                    edge.m_y);
    }
    KMath::Trim(edge.m_x, edge.m_y);
    return edge;
}

// The points of the segment moved across its direction by d.
void Offset(KPoint& p1, KPoint& p2, double d) {
    // The ends are copied first because p1 is overwritten before p2 is computed, and both calls
    // must use the original segment.
    const KPoint a = p1;
    const KPoint b = p2;
    KMath::GetVertPoint(p1.x, p1.y, a.x, a.y, b.x, b.y, a.x, a.y, d);
    KMath::GetVertPoint(p2.x, p2.y, a.x, a.y, b.x, b.y, b.x, b.y, d);
}
}  // namespace

KPALConerSource::KPALConerSource() {
    SetSourceName(kPALConerRuleName);
}

KPALConerSource::KPALConerSource(KPoint* dest, KPoint* a1, KPolyline* curve1, KPoint* b1,
                                 KPoint* a2, KPolyline* curve2, KPoint* b2, KData* distance,
                                 KData* second)
    : KSource(dest) {
    SetSourceName(kPALConerRuleName);
    for (KObject* object : {static_cast<KObject*>(a1), static_cast<KObject*>(curve1),
                            static_cast<KObject*>(b1)}) {
        if (object) {
            AddSrc(object);
        }
    }
    for (KObject* object : {static_cast<KObject*>(a2), static_cast<KObject*>(curve2),
                            static_cast<KObject*>(b2)}) {
        if (object) {
            AddExtraSrc(object);
        }
    }
    for (KData* value : {distance, second}) {
        if (value) {
            AddData(value);
        }
    }
}

int KPALConerSource::Create() {
    KPoint* dest = KRuleAids::DestPoint(*this);
    if (!dest || !GetAtData(0)) {
        return 0;
    }
    std::vector<KObject*> first, second;
    for (int i = 0; i < GetSrcCount(); ++i) {
        first.push_back(GetAtSrc(i));
    }
    for (int i = 0; i < GetExtraSrcCount(); ++i) {
        second.push_back(GetAtExtraSrc(i));
    }
    const KPolyline e1 = Edge(first);
    const KPolyline e2 = Edge(second);
    if (e1.m_x.size() < 2 || e2.m_x.size() < 2) {
        return 0;
    }
    const double d = KRuleAids::Value(*this, 0);
    KPolyline o1, o2;
    e1.ParallelPolyline(o1.m_x, o1.m_y, d, d);
    e2.ParallelPolyline(o2.m_x, o2.m_y, d, d);
    double x = 0;
    double y = 0;
    // The offsets cross.
    if (KMath::IntersectPoint(x, y, o1.m_x, o1.m_y, o2.m_x, o2.m_y, 0) >= 0) {
        dest->x = x;
        dest->y = y;
        return 1;
    }
    // The first edge's last segment, offset, carried on into the second offset.
    KPoint f1, f2;
    // The index size − 2 picks the last segment, the one arriving at the corner. For a two-point
    // edge this is segment 0.
    e1.GetTangent(static_cast<int>(e1.m_x.size()) - 2, &f1.x, &f1.y, &f2.x, &f2.y);
    Offset(f1, f2, d);
    if (KMath::IntersectPoint(x, y, f1.x, f1.y, f2.x, f2.y, o2.m_x, o2.m_y, kAheadOfFirst) >= 0) {
        dest->x = x;
        dest->y = y;
        return 1;
    }
    // The second edge's first segment, offset, carried back into the first offset.
    KPoint g1, g2;
    e2.GetTangent(0, &g1.x, &g1.y, &g2.x, &g2.y);
    Offset(g1, g2, d);
    if (KMath::IntersectPoint(x, y, g1.x, g1.y, g2.x, g2.y, o1.m_x, o1.m_y, kBehindSecond) >= 0) {
        dest->x = x;
        dest->y = y;
        return 1;
    }
    // This last resort crosses both offset end segments as lines. A return of 0 is treated as
    // parallel; any other return keeps whatever the call wrote into x and y.
    if (KMath::IntersectPoint(x, y, f1.x, f1.y, f2.x, f2.y, g1.x, g1.y, g2.x, g2.y) == 0) {
        // Parallel: the offset end of the first edge.
        x = f2.x;
        y = f2.y;
    }
    dest->x = x;
    dest->y = y;
    return 1;
}

void KPALConerSource::Draw(KDC* dc) const {
    if (const KPoint* dest = KRuleAids::DestPoint(*this)) {
        dc->DrawPoint(dest->x, dest->y, 2);
    }
}

void KPALConerSource::DrawSelect(KDC* dc) const {
    const KPen previous = KRuleAids::SelectAidPen(dc);
    KPen solid = dc->GetCurrentPen();
    solid.style = KPen::kSolid;
    dc->SelectObject(solid);
    dc->SelectObject(previous);
    Draw(dc);
}
