/*
 * Computes the union point: the destination takes x from the second source and y from the first.
 * Create recomputes it once the rule has its two sources. CreateData has nothing to record.
 * DrawSelect draws an arrow from each source to the point before drawing the point itself.
 */
#include "rules/axis/ksource2px.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSource2Px::classRecord = {"KSource2Px", &kRootObjectClass};

namespace {
constexpr char k2PxRuleName[] = "联合点";
}

KSource2Px::KSource2Px() {
    SetSourceName(k2PxRuleName);
}

KSource2Px::KSource2Px(KPoint* dest, KPoint* first, KPoint* second) : KSource(dest) {
    SetSourceName(k2PxRuleName);
    AddSrc(first);
    AddSrc(second);
    CreateData();
}

int KSource2Px::IsValidate() const {
    return KRuleAids::HasShape(*this, "PP", 0) ? 1 : 0;
}

int KSource2Px::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // Source 1 gives x and source 0 gives y. KSource2Py swaps these two reads and inherits
    // everything else.
    dest->x = KRuleAids::SrcPoint(*this, 1)->x;
    dest->y = KRuleAids::SrcPoint(*this, 0)->y;
    return 1;
}

void KSource2Px::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSource2Px::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        for (int i = 0; i < 2; ++i) {
            const KPoint& from = *KRuleAids::SrcPoint(*this, i);
            KRuleAids::Arrow(dc, from.x, from.y, dest.x, dest.y);
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
