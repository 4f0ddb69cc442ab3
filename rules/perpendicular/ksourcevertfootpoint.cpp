/*
 * Computes the destination point D from three or four source points. With three sources it passes
 * P and the line A-B to KMath::MapPoint. With four it passes A, B, C and P to
 * KMath::GetParallelPoint. P is always the last source, so Create and DrawSelect read it at
 * GetSrcCount() - 1. Each constructor picks the rule name for its form, then calls Create, so D
 * moves as soon as the rule is built. HasPoints checks the pattern before any source is
 * dereferenced.
 */
#include "rules/perpendicular/ksourcevertfootpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceVertFootPoint::classRecord = {"KSourceVertFootPoint",
                                                         &kRootObjectClass};

namespace {
constexpr char kVertFootPointRuleName[] = "垂足点";
constexpr char kParallelName[] = "垂点";
}  // namespace

KSourceVertFootPoint::KSourceVertFootPoint() {
    SetSourceName(kVertFootPointRuleName);
}

KSourceVertFootPoint::KSourceVertFootPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p)
    : KSource(dest) {
    SetSourceName(kVertFootPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    Create();
}

KSourceVertFootPoint::KSourceVertFootPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c,
                                           KPoint* p)
    : KSource(dest) {
    SetSourceName(kParallelName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(p);
    Create();
}

bool KSourceVertFootPoint::HasPoints() const {
    const int count = GetSrcCount();
    // The value count passed is the rule's own, so the source count alone chooses between the
    // three-point and four-point patterns.
    return (count == 3 && KRuleAids::HasShape(*this, "PPP", GetDataCount())) ||
           (count == 4 && KRuleAids::HasShape(*this, "PPPP", GetDataCount()));
}

int KSourceVertFootPoint::Create() {
    const int count = GetSrcCount();
    // Any other source count returns 1 without touching D, so such a rule stands still rather than
    // reporting a failure.
    if (count != 3 && count != 4) {
        return 1;
    }
    // The count fits but an entry is not a point: 0 is returned and D keeps its place.
    if (!HasPoints()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    // count - 1 is index 2 for three sources and 3 for four, so one line serves both forms.
    const KPoint& p = *KRuleAids::SrcPoint(*this, count - 1);
    if (count == 3) {
        KMath::MapPoint(dest->x, dest->y, p.x, p.y, a.x, a.y, b.x, b.y);
    } else {
        const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
        KMath::GetParallelPoint(&dest->x, &dest->y, a.x, a.y, b.x, b.y, c.x, c.y, p.x, p.y);
    }
    return 1;
}

void KSourceVertFootPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceVertFootPoint::DrawSelect(KDC* dc) const {
    if (HasPoints()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint& p = *KRuleAids::SrcPoint(*this, GetSrcCount() - 1);
        // The line A-B is drawn in both forms, also when the foot is taken on the line through C.
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        // The previous pen is restored before Draw, so the destination point is drawn with the
        // caller's pen.
        dc->SelectObject(previous);
    }
    Draw(dc);
}
