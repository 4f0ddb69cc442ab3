/*
 * Finds the point D where the line through P, parallel to a reference, crosses a target. In the
 * current form the sources are A, B, P, C and E, and the reference and target are the lines A-B
 * and C-E. In the older loaded form the sources are L0, L1 and P: L0 is the reference line and L1
 * is a line or a curve. Through reads index 2, which holds P in both forms. Create and DrawSelect
 * both choose the form by the number of sources.
 */
#include "rules/intersect/ksourceparallelpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceParallelPoint::classRecord = {"KSourceParallelPoint",
                                                         &kRootObjectClass};

namespace {
constexpr char kParallelPointRuleName[] = "平行交点";
}  // namespace

KSourceParallelPoint::KSourceParallelPoint() {
    SetSourceName(kParallelPointRuleName);
}

KSourceParallelPoint::KSourceParallelPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p,
                                           KPoint* c, KPoint* e)
    : KSource(dest) {
    SetSourceName(kParallelPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddSrc(c);
    AddSrc(e);
    Create();
}

const KPoint* KSourceParallelPoint::Through() const {
    // P is at index 2 in both A, B, P, C, E and L0, L1, P.
    return KRuleAids::SrcPoint(*this, 2);
}

int KSourceParallelPoint::IsValidate() const {
    if (KRuleAids::HasShape(*this, "PPPPP", 0)) {
        return 1;
    }
    // For three sources, only the counts, the destination point and P are checked here. The kinds
    // of L0 and L1 are checked later in Create, which answers 0 when they are wrong.
    return GetSrcCount() == 3 && GetDestCount() == 1 && KRuleAids::DestPoint(*this) &&
                   GetDataCount() == 0 && Through()
               ? 1
               : 0;
}

int KSourceParallelPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& p = *Through();
    if (GetSrcCount() == 5) {
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
        const KPoint& c = *KRuleAids::SrcPoint(*this, 3);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 4);
        // The routine takes the reference A-B, the target C-E and the point P. A nonzero answer
        // means it found a crossing.
        return KMath::GetParallelPoint(&dest->x, &dest->y, a.x, a.y, b.x, b.y, c.x, c.y, e.x,
                                       e.y, p.x, p.y) != 0
                   ? 1
                   : 0;
    }
    // In the older form, L0 must be a line. Any other kind computes nothing and leaves D where it
    // is.
    const auto* reference = dynamic_cast<const KLine*>(GetAtSrc(0));
    if (!reference) {
        return 0;
    }
    // A line target goes through the same routine as the five-point form, using the line's two
    // ends.
    if (const auto* target = dynamic_cast<const KLine*>(GetAtSrc(1))) {
        return KMath::GetParallelPoint(&dest->x, &dest->y, reference->x1, reference->y1,
                                       reference->x2, reference->y2, target->x1, target->y1,
                                       target->x2, target->y2, p.x, p.y) != 0
                   ? 1
                   : 0;
    }
    if (const KPolyline* curve = KRuleAids::SrcCurve(*this, 1)) {
        // The routine puts its answer on P when it finds no crossing: D stays instead.
        double x = 0;
        double y = 0;
        if (!KMath::GetParallelPoint(&x, &y, reference->x1, reference->y1, reference->x2,
                                     reference->y2, curve->m_x, curve->m_y, p.x, p.y,
                                     KMath::kWholeLine)) {
            return 0;
        }
        dest->x = x;
        dest->y = y;
        return 1;
    }
    // An L1 that is neither a line nor a curve gives 0 and leaves D untouched.
    return 0;
}

void KSourceParallelPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceParallelPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *Through();
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        if (GetSrcCount() == 5) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 3), *KRuleAids::SrcPoint(*this, 4));
        } else {
            // In the older form, L0 and L1 are each drawn as a line or, failing that, as a curve.
            // Anything else is skipped.
            for (int i = 0; i < 2; ++i) {
                if (const auto* line = dynamic_cast<const KLine*>(GetAtSrc(i))) {
                    KRuleAids::Line(dc, line->x1, line->y1, line->x2, line->y2);
                } else if (const KPolyline* curve = KRuleAids::SrcCurve(*this, i)) {
                    KRuleAids::Curve(dc, *curve);
                }
            }
        }
        // In both forms, the parallel is drawn as the segment from P to D.
        KRuleAids::Line(dc, p, dest);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
