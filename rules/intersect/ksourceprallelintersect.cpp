/*
 * Finds the point D where a line parallel to A-B, shifted across it by a distance value, meets a
 * target. The target is the line C-E, a line object, or a curve. Shifted builds the two ends of
 * the shifted line. Create uses it to compute D, and DrawSelect uses it to start its arrow on the
 * same shifted line. IsValidate only counts sources and values, so Create and DrawSelect check
 * each object's kind as they go.
 */
#include "rules/intersect/ksourceprallelintersect.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourcePrallelIntersect::classRecord = {"KSourcePrallelIntersect",
                                                            &kRootObjectClass};

namespace {
constexpr char kPrallelIntersectRuleName[] = "平行交点";
}  // namespace

KSourcePrallelIntersect::KSourcePrallelIntersect() {
    SetSourceName(kPrallelIntersectRuleName);
}

KSourcePrallelIntersect::KSourcePrallelIntersect(KPoint* dest, KPoint* a, KPoint* b, KPoint* c,
                                                 KPoint* e, KData* distance)
    : KSource(dest) {
    SetSourceName(kPrallelIntersectRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(e);
    // The distance is a value source, not a constant. Shifted reads it as value 0.
    AddData(distance);
    Create();
}

KSourcePrallelIntersect::KSourcePrallelIntersect(KPoint* dest, KPoint* a, KPoint* b,
                                                 KObject* target, KData* distance)
    : KSource(dest) {
    SetSourceName(kPrallelIntersectRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(target);
    AddData(distance);
    Create();
}

int KSourcePrallelIntersect::IsValidate() const {
    // Only the counts are checked here. A and B being points, the destination, and the target's
    // kind are all checked later.
    return (GetSrcCount() == 3 || GetSrcCount() == 4) && GetDataCount() == 1 ? 1 : 0;
}

bool KSourcePrallelIntersect::Shifted(KPoint& a, KPoint& b) const {
    const KPoint* from = KRuleAids::SrcPoint(*this, 0);
    const KPoint* to = KRuleAids::SrcPoint(*this, 1);
    // A, B and the distance value must all be there before anything is shifted.
    if (!from || !to || !GetAtData(0)) {
        return false;
    }
    const double d = KRuleAids::Value(*this, 0);
    // Both ends move the same way across A -> B, so a-b stays parallel to A-B. Example: A (0, 0),
    // B (10, 0) and distance 5 give a (0, -5) and b (10, -5), following the sign rule in the class
    // comment.
    KMath::Displacement(a.x, a.y, from->x, from->y, from->x, from->y, to->x, to->y, 0, d);
    KMath::Displacement(b.x, b.y, to->x, to->y, from->x, from->y, to->x, to->y, 0, d);
    return true;
}

int KSourcePrallelIntersect::Create() {
    KPoint* dest = KRuleAids::DestPoint(*this);
    KPoint a, b;
    // The destination is checked here because IsValidate does not check it.
    if (!IsValidate() || !dest || !Shifted(a, b)) {
        return 0;
    }
    // With four sources, C and E must both be points, otherwise the answer is 0 and D stays.
    if (GetSrcCount() == 4) {
        const KPoint* c = KRuleAids::SrcPoint(*this, 2);
        const KPoint* e = KRuleAids::SrcPoint(*this, 3);
        if (!c || !e) {
            return 0;
        }
        return KMath::IntersectPoint(dest->x, dest->y, c->x, c->y, e->x, e->y, a.x, a.y, b.x,
                                     b.y) != 0
                   ? 1
                   : 0;
    }
    // A three-source line target is crossed using its two end points.
    if (const auto* line = dynamic_cast<const KLine*>(GetAtSrc(2))) {
        return KMath::IntersectPoint(dest->x, dest->y, a.x, a.y, b.x, b.y, line->x1, line->y1,
                                     line->x2, line->y2) != 0
                   ? 1
                   : 0;
    }
    if (const KPolyline* curve = KRuleAids::SrcCurve(*this, 2)) {
        // The curve's own routine decides the answer and writes D.
        return curve->IntersectPoint(&dest->x, &dest->y, a.x, a.y, b.x, b.y, KPolyline::kWholeLine) ? 1 : 0;
    }
    // Any other kind of target gives 0 and leaves D untouched.
    return 0;
}

void KSourcePrallelIntersect::Draw(KDC* dc) const {
    // Unlike the other rules here, D is drawn only when the list is valid.
    if (IsValidate()) {
        DrawDestPoint(dc);
    }
}

void KSourcePrallelIntersect::DrawSelect(KDC* dc) const {
    const KPoint* dest = KRuleAids::DestPoint(*this);
    KPoint a, b;
    // The aids need the shifted line. If it cannot be built, only Draw runs, and Draw checks
    // validity again itself.
    if (IsValidate() && dest && Shifted(a, b)) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        if (GetSrcCount() == 4) {
            const KPoint* c = KRuleAids::SrcPoint(*this, 2);
            const KPoint* e = KRuleAids::SrcPoint(*this, 3);
            if (c && e) {
                KRuleAids::Line(dc, *c, *e);
            }
        } else if (const auto* line = dynamic_cast<const KLine*>(GetAtSrc(2))) {
            KRuleAids::Line(dc, line->x1, line->y1, line->x2, line->y2);
        } else if (const KPolyline* curve = KRuleAids::SrcCurve(*this, 2)) {
            KRuleAids::Curve(dc, *curve);
        }
        // From the shifted point nearer D, along the parallel.
        const KPoint& from = KMath::Distance(a.x, a.y, dest->x, dest->y) <
                                     KMath::Distance(b.x, b.y, dest->x, dest->y)
                                 ? a
                                 : b;
        // Example: with a (0, -5), b (10, -5) and D (8, -5), the distances are 8 and 2, so the
        // arrow starts at b.
        KRuleAids::Arrow(dc, from.x, from.y, dest->x, dest->y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
