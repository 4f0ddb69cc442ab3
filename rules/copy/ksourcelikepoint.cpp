/*
 * Places D so that it stands to the segment A2-B2 as P stands to A1-B1. The full constructor
 * stores the sources in the order P, A1, B1, A2, B2 and runs Create at once. Create checks the
 * five-point shape and then hands every coordinate to KMath::RelativePoint, which writes D.
 * DrawSelect draws its aids in the aid pen, puts the previous pen back, and then draws D.
 */
#include "rules/copy/ksourcelikepoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceLikePoint::classRecord = {"KSourceLikePoint", &kRootObjectClass};

namespace {
constexpr char kLikePointRuleName[] = "相似点";
}

KSourceLikePoint::KSourceLikePoint() {
    SetSourceName(kLikePointRuleName);
}

KSourceLikePoint::KSourceLikePoint(KPoint* dest, KPoint* p, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2)
    : KSource(dest) {
    SetSourceName(kLikePointRuleName);
    AddSrc(p);
    AddSrc(a1);
    AddSrc(b1);
    AddSrc(a2);
    AddSrc(b2);
    Create();
}

const KPoint& KSourceLikePoint::Src(int index) const {
    return *KRuleAids::SrcPoint(*this, index);
}

int KSourceLikePoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPPP", 0) ? 1 : 0;
}

int KSourceLikePoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& p = Src(0);
    // The call passes D first, then A1, B1, A2 and B2, and P last. The source indexes follow the
    // constructor's AddSrc order.
    KMath::RelativePoint(dest->x, dest->y, Src(1).x, Src(1).y, Src(2).x, Src(2).y, Src(3).x,
                         Src(3).y, Src(4).x, Src(4).y, p.x, p.y);
    return 1;
}

void KSourceLikePoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceLikePoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, Src(1), Src(2));
        KRuleAids::Line(dc, Src(3), Src(4));
        KRuleAids::Arrow(dc, Src(0).x, Src(0).y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
