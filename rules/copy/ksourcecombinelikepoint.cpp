/*
 * Places D where P lands when segment C-E is carried onto segment A-B, using KMath::RelativePoint.
 * The constructor stores the mode as the single constant and computes at once. Create and
 * DrawSelect both depend on Computes, which wants five source points and exactly one constant and
 * accepts whatever number of values the rule holds. IsValidate answers 1 regardless.
 */
#include "rules/copy/ksourcecombinelikepoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceCOMBINELikePoint::classRecord = {"KSourceCOMBINELikePoint",
                                                            &kRootObjectClass};

namespace {
constexpr char kCOMBINELikePointRuleName[] = "拼合点";
}

KSourceCOMBINELikePoint::KSourceCOMBINELikePoint() {
    SetSourceName(kCOMBINELikePointRuleName);
}

KSourceCOMBINELikePoint::KSourceCOMBINELikePoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c,
                                                 KPoint* e, KPoint* p, int mode)
    : KSource(dest) {
    SetSourceName(kCOMBINELikePointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(e);
    AddSrc(p);
    KData kind(kDataGeneric);
    // The mode is only stored; Create never reads it, so it does not affect D.
    kind.SetValue(mode);
    AddConstData(kind);
    Create();
}

bool KSourceCOMBINELikePoint::Computes() const {
    return KRuleAids::HasShape(*this, "PPPPP", GetDataCount()) && GetConstDataCount() == 1;
}

int KSourceCOMBINELikePoint::Create() {
    if (!Computes()) {
        return 0;
    }
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
    const KPoint& e = *KRuleAids::SrcPoint(*this, 3);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 4);
    KPoint* dest = KRuleAids::DestPoint(*this);
    // The reference segment C, E is passed before the target segment A, B, although the source
    // list holds them in the order A, B, C, E, P.
    KMath::RelativePoint(dest->x, dest->y, c.x, c.y, e.x, e.y, a.x, a.y, b.x, b.y, p.x, p.y);
    return 1;
}

void KSourceCOMBINELikePoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceCOMBINELikePoint::DrawSelect(KDC* dc) const {
    if (Computes()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 4);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        // Sources 0-1 form segment A-B and sources 2-3 form segment C-E.
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 2), *KRuleAids::SrcPoint(*this, 3));
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
