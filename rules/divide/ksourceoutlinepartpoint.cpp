/*
 * Places D at a ratio along one of the two ways round a polygon outline between A and B. Part cuts
 * the outline both forward and backward from A to B and keeps the shorter or longer piece
 * according to the selector constant. Create and DrawSelect both call Part, so the chosen piece is
 * rebuilt on each call. The ratio and the selector are held as constant data 0 and 1, in that
 * order.
 */
#include "rules/divide/ksourceoutlinepartpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceOUTLINEPartPoint::classRecord = {"KSourceOUTLINEPartPoint",
                                                            &kRootObjectClass};

namespace {
// Same flag value that KSourcePartPoint passes to MapScalePoint as kClampToChain.
constexpr int kClampToOutline = 1;
}

KSourceOUTLINEPartPoint::KSourceOUTLINEPartPoint() = default;

KSourceOUTLINEPartPoint::KSourceOUTLINEPartPoint(KPoint* dest, KPolygon* outline, KPoint* a,
                                                 KPoint* b, double t, double s)
    : KSource(dest) {
    AddSrc(outline);
    AddSrc(a);
    AddSrc(b);
    KData ratio(kDataNumber);
    ratio.SetValue(t);
    AddConstData(ratio);
    // The selector is stored as generic data, while the ratio is stored as a number.
    KData selector(kDataGeneric);
    selector.SetValue(s);
    AddConstData(selector);
    Create();
}

bool KSourceOUTLINEPartPoint::Part(KPolyline& part) const {
    const auto* outline = dynamic_cast<const KPolygon*>(GetAtSrc(0));
    const KPoint* a = KRuleAids::SrcPoint(*this, 1);
    const KPoint* b = KRuleAids::SrcPoint(*this, 2);
    // A and B must both be sources of the rule that built the outline, so points from any other
    // rule are rejected.
    if (!outline || !a || !b || !outline->GetSource() || outline->GetSource()->FindSrc(a) < 0 ||
        outline->GetSource()->FindSrc(b) < 0) {
        return false;
    }
    const double s = GetAtConstData(1)->GetValue();
    // Any selector other than -1 or -2 yields no part.
    if (s != kShorter && s != kLonger) {
        return false;
    }
    KPolyline forward, backward;
    // Both cuts must succeed: the forward one fails when it returns 0, the reverse one when it
    // returns false.
    if (outline->InterceptPolyline(a->x, a->y, b->x, b->y, forward.m_x, forward.m_y) == 0 ||
        !outline->RevrseInterceptPolyline(a->x, a->y, b->x, b->y, backward.m_x, backward.m_y)) {
        return false;
    }
    const double there = forward.GetLength();
    const double back = backward.GetLength();
    // With equal lengths both comparisons are false, so the backward part is taken. For example,
    // with forward 30 and backward 50, -1 takes forward and -2 takes backward.
    const bool takeForward = s == kShorter ? there < back : there > back;
    part = takeForward ? forward : backward;
    return part.m_x.size() >= 2;
}

int KSourceOUTLINEPartPoint::Create() {
    if (GetSrcCount() != 3 || GetConstDataCount() != 2) {
        return 1;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    KPolyline part;
    double x = 0;
    double y = 0;
    // A missing destination, no part, or an unmapped ratio each return 0 with D untouched.
    if (!dest || !Part(part) ||
        !part.MapScalePoint(&x, &y, GetAtConstData(0)->GetValue(), kClampToOutline)) {
        return 0;
    }
    dest->x = x;
    dest->y = y;
    return 1;
}

void KSourceOUTLINEPartPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceOUTLINEPartPoint::DrawSelect(KDC* dc) const {
    KPolyline part;
    if (GetSrcCount() == 3 && GetConstDataCount() == 2 && Part(part)) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Curve(dc, part);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
