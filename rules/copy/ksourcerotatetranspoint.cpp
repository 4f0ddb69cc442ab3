/*
 * Places D by turning P about C through the angle taken at C between A and B. The sources are kept
 * in the order P, C, A, B. The constructor computes D at once, and Create leaves D unchanged when
 * the four-point shape check fails. The geometry is done by KMath::Angle and KMath::Rotate, and C
 * is passed to both as the vertex of the angle and as the centre of the turn. Draw wraps the point
 * in its own solid pen and then restores the previous pen.
 */
#include "rules/copy/ksourcerotatetranspoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceRotateTransPoint::classRecord = {"KSourceRotateTransPoint", &kRootObjectClass};

namespace {
constexpr char kRotateTransPointRuleName[] = "旋转点";
}

KSourceRotateTransPoint::KSourceRotateTransPoint() {
    SetSourceName(kRotateTransPointRuleName);
}

KSourceRotateTransPoint::KSourceRotateTransPoint(KPoint* dest, KPoint* p, KPoint* c, KPoint* a, KPoint* b)
    : KSource(dest) {
    SetSourceName(kRotateTransPointRuleName);
    AddSrc(p);
    AddSrc(c);
    AddSrc(a);
    AddSrc(b);
    Create();
}

const KPoint& KSourceRotateTransPoint::Src(int index) const {
    return *KRuleAids::SrcPoint(*this, index);
}

int KSourceRotateTransPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPPP", 0) ? 1 : 0;
}

int KSourceRotateTransPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& c = Src(1);
    // C goes first as the vertex, followed by A and then B.
    const double angle = KMath::Angle(c.x, c.y, Src(2).x, Src(2).y, Src(3).x, Src(3).y);
    KMath::Rotate(dest->x, dest->y, Src(0).x, Src(0).y, c.x, c.y, angle);
    return 1;
}

void KSourceRotateTransPoint::Draw(KDC* dc) const {
    const KPen previous = dc->SelectObject(KPen{KPen::kSolid, 1, KRgb(0, 180, 150)});
    DrawDestPoint(dc);
    dc->SelectObject(previous);
}

void KSourceRotateTransPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, Src(1), Src(2));
        KRuleAids::Line(dc, Src(1), Src(3));
        KRuleAids::Arrow(dc, Src(0).x, Src(0).y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
