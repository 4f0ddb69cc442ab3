/*
 * Places D as P shifted by T − F, with the sources held in the order P, F, T. The constructor adds
 * them and computes D at once. Create returns 0 and leaves D as it was when the three-point shape
 * check fails. Draw selects its own solid pen only around the point and then selects the previous
 * pen again, so the pen DrawSelect restored stays in place afterwards.
 */
#include "rules/copy/ksourcemovetranspoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceMoveTransPoint::classRecord = {"KSourceMoveTransPoint", &kRootObjectClass};

namespace {
constexpr char kMoveTransPointRuleName[] = "平移点";
}

KSourceMoveTransPoint::KSourceMoveTransPoint() {
    SetSourceName(kMoveTransPointRuleName);
}

KSourceMoveTransPoint::KSourceMoveTransPoint(KPoint* dest, KPoint* p, KPoint* f, KPoint* t)
    : KSource(dest) {
    SetSourceName(kMoveTransPointRuleName);
    AddSrc(p);
    AddSrc(f);
    AddSrc(t);
    Create();
}

const KPoint& KSourceMoveTransPoint::Src(int index) const {
    return *KRuleAids::SrcPoint(*this, index);
}

int KSourceMoveTransPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPP", 0) ? 1 : 0;
}

int KSourceMoveTransPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // Example: P = (1, 1), F = (2, 0) and T = (5, 4) give D = (1 + 5 − 2, 1 + 4 − 0) = (4, 5).
    dest->x = Src(0).x + Src(2).x - Src(1).x;
    dest->y = Src(0).y + Src(2).y - Src(1).y;
    return 1;
}

void KSourceMoveTransPoint::Draw(KDC* dc) const {
    const KPen previous = dc->SelectObject(KPen{KPen::kSolid, 1, KRgb(0, 180, 150)});
    DrawDestPoint(dc);
    dc->SelectObject(previous);
}

void KSourceMoveTransPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, Src(1).x, Src(1).y, Src(2).x, Src(2).y);
        KRuleAids::Arrow(dc, Src(0).x, Src(0).y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
