/*
 * Places D as P reflected through C, with the sources stored in the order P, C. The constructor
 * adds both sources and computes D at once. When the two-point shape check fails, Create returns 0
 * and leaves D untouched. DrawSelect draws the aid line and the arrow in the aid pen, restores the
 * previous pen, and then draws D.
 */
#include "rules/copy/ksourcemirrorpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceMirrorPoint::classRecord = {"KSourceMirrorPoint", &kRootObjectClass};

namespace {
constexpr char kMirrorPointRuleName[] = "镜像点";
}

KSourceMirrorPoint::KSourceMirrorPoint() {
    SetSourceName(kMirrorPointRuleName);
}

KSourceMirrorPoint::KSourceMirrorPoint(KPoint* dest, KPoint* p, KPoint* c)
    : KSource(dest) {
    SetSourceName(kMirrorPointRuleName);
    AddSrc(p);
    AddSrc(c);
    Create();
}

const KPoint& KSourceMirrorPoint::Src(int index) const {
    return *KRuleAids::SrcPoint(*this, index);
}

int KSourceMirrorPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PP", 0) ? 1 : 0;
}

int KSourceMirrorPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // Example: P = (1, 2) and C = (3, 3) give D = (2·3 − 1, 2·3 − 2) = (5, 4).
    dest->x = 2 * Src(1).x - Src(0).x;
    dest->y = 2 * Src(1).y - Src(0).y;
    return 1;
}

void KSourceMirrorPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceMirrorPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, Src(0), Src(1));
        KRuleAids::Arrow(dc, Src(1).x, Src(1).y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
