/*
 * Reflects P in a mirror line to place D. It accepts either three sources (P, A, B) or five (P,
 * A1, B1, A2, B2). MirrorLine is the shared step: Create uses it to get the line before calling
 * KMath::GetSymmetryPoint, and DrawSelect calls it again to draw that same line, so the drawn line
 * and the computed D come from one rule. Both constructors compute D at once.
 */
#include "rules/copy/ksourcesympoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceSymPoint::classRecord = {"KSourceSymPoint", &kRootObjectClass};

namespace {
constexpr char kSymPointRuleName[] = "对称点";
}

KSourceSymPoint::KSourceSymPoint() {
    SetSourceName(kSymPointRuleName);
}

KSourceSymPoint::KSourceSymPoint(KPoint* dest, KPoint* p, KPoint* a, KPoint* b) : KSource(dest) {
    SetSourceName(kSymPointRuleName);
    AddSrc(p);
    AddSrc(a);
    AddSrc(b);
    Create();
}

KSourceSymPoint::KSourceSymPoint(KPoint* dest, KPoint* p, KPoint* a1, KPoint* b1, KPoint* a2,
                                 KPoint* b2)
    : KSource(dest) {
    SetSourceName(kSymPointRuleName);
    AddSrc(p);
    AddSrc(a1);
    AddSrc(b1);
    AddSrc(a2);
    AddSrc(b2);
    Create();
}

int KSourceSymPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPP", 0) || KRuleAids::HasShape(*this, "PPPPP", 0) ? 1 : 0;
}

// Reads sources 1 and 2 first. With five sources, they are replaced by midpoints: A from sources 1
// and 3, and B from sources 2 and 4. Example: A1 = (0, 0) and A2 = (2, 0) give A = (1, 0). The
// caller must have passed IsValidate first, because the sources are dereferenced directly.
void KSourceSymPoint::MirrorLine(KPoint& a, KPoint& b) const {
    a = *KRuleAids::SrcPoint(*this, 1);
    b = *KRuleAids::SrcPoint(*this, 2);
    if (GetSrcCount() == 5) {
        const KPoint& a2 = *KRuleAids::SrcPoint(*this, 3);
        const KPoint& b2 = *KRuleAids::SrcPoint(*this, 4);
        a = KPoint((a.x + a2.x) / 2, (a.y + a2.y) / 2);
        b = KPoint((b.x + b2.x) / 2, (b.y + b2.y) / 2);
    }
}

int KSourceSymPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint a, b;
    MirrorLine(a, b);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
    KPoint* dest = KRuleAids::DestPoint(*this);
    KMath::GetSymmetryPoint(dest->x, dest->y, a.x, a.y, b.x, b.y, p.x, p.y);
    return 1;
}

void KSourceSymPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceSymPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KPoint a, b;
        MirrorLine(a, b);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, a, b);
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
