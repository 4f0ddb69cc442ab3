/*
 * Moves P by the translation from F to T, then turns it about T. The angle comes from KMath::Angle
 * of T, F2 shifted by the same translation, and T2. The constructor fills the five sources in that
 * order and computes at once. DrawSelect shows both moves and P's path as arrows.
 */
#include "rules/copy/ksourcecombinetranspoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceCombineTransPoint::classRecord = {"KSourceCombineTransPoint", &kRootObjectClass};

namespace {
constexpr char kCombineTransPointRuleName[] = "组合变换点";
}

KSourceCombineTransPoint::KSourceCombineTransPoint() {
    SetSourceName(kCombineTransPointRuleName);
}

KSourceCombineTransPoint::KSourceCombineTransPoint(KPoint* dest, KPoint* p, KPoint* f, KPoint* t, KPoint* f2, KPoint* t2)
    : KSource(dest) {
    SetSourceName(kCombineTransPointRuleName);
    AddSrc(p);
    AddSrc(f);
    AddSrc(t);
    AddSrc(f2);
    AddSrc(t2);
    Create();
}

// Src dereferences without a check; Create and DrawSelect call it only after IsValidate.
const KPoint& KSourceCombineTransPoint::Src(int index) const {
    return *KRuleAids::SrcPoint(*this, index);
}

int KSourceCombineTransPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPPP", 0) ? 1 : 0;
}

int KSourceCombineTransPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& f = Src(1);
    const KPoint& t = Src(2);
    // Example: F (0,0) and T (5,2) give the shift (5,2), which is applied to both P and F2 before
    // the turn.
    const double mx = t.x - f.x;
    const double my = t.y - f.y;
    const double angle =
        KMath::Angle(t.x, t.y, Src(3).x + mx, Src(3).y + my, Src(4).x, Src(4).y);
    KMath::Rotate(dest->x, dest->y, Src(0).x + mx, Src(0).y + my, t.x, t.y, angle);
    return 1;
}

void KSourceCombineTransPoint::Draw(KDC* dc) const {
    // Draws the destination with its own solid width-1 pen, then restores the previous pen.
    const KPen previous = dc->SelectObject(KPen{KPen::kSolid, 1, KRgb(0, 180, 150)});
    DrawDestPoint(dc);
    dc->SelectObject(previous);
}

void KSourceCombineTransPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, Src(1).x, Src(1).y, Src(2).x, Src(2).y);
        KRuleAids::Arrow(dc, Src(3).x, Src(3).y, Src(4).x, Src(4).y);
        KRuleAids::Arrow(dc, Src(0).x, Src(0).y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
