/*
 * Places D by ratio, either between two points A and B, optionally pushed further by a length, or
 * along a chain of three or more points and curves flattened into one polyline. The source count
 * picks the form: three or more make a chain, exactly two points make the pair form, and anything
 * else yields 0. DrawSelect flattens the same sources to show the path, with an arrow from its
 * start to D.
 */
#include "rules/divide/ksourcepartpoint.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourcePartPoint::classRecord = {"KSourcePartPoint", &kRootObjectClass};

namespace {
constexpr char kPartPointRuleName[] = "等份点";
constexpr char kChainName[] = "比例点";
// The ratio is limited to the chain.
constexpr int kClampToChain = 1;
}  // namespace

KSourcePartPoint::KSourcePartPoint() {
    SetSourceName(kPartPointRuleName);
}

KSourcePartPoint::KSourcePartPoint(KPoint* dest, KPoint* a, KPoint* b, KData* t)
    : KSource(dest) {
    SetSourceName(kPartPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddData(t);
    Create();
}

KSourcePartPoint::KSourcePartPoint(KPoint* dest, KPoint* a, KPoint* b, KData* t, KData* length)
    : KSource(dest) {
    SetSourceName(kPartPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddData(t);
    AddData(length);
    Create();
}

KSourcePartPoint::KSourcePartPoint(KPoint* dest, const std::vector<KObject*>& chain, KData* t)
    : KSource(dest) {
    SetSourceName(kChainName);
    // Chain items keep their given order, and Flatten joins them in that order.
    for (KObject* object : chain) {
        AddSrc(object);
    }
    AddData(t);
    Create();
}

bool KSourcePartPoint::IsPair() const {
    return GetSrcCount() == 2 && KRuleAids::SrcPoint(*this, 0) && KRuleAids::SrcPoint(*this, 1);
}

void KSourcePartPoint::Flatten(KPolyline& chain) const {
    for (int i = 0; i < GetSrcCount(); ++i) {
        // A point adds one vertex, and a curve adds its vertices up to the shorter of its two
        // arrays; other sources add nothing. Shared ends are not merged, so a curve that starts at
        // the previous point repeats it.
        if (const KPoint* point = KRuleAids::SrcPoint(*this, i)) {
            chain.m_x.push_back(point->x);
            chain.m_y.push_back(point->y);
        } else if (const KPolyline* curve = KRuleAids::SrcCurve(*this, i)) {
            const size_t n = std::min(curve->m_x.size(), curve->m_y.size());
            chain.m_x.insert(chain.m_x.end(), curve->m_x.begin(), curve->m_x.begin() + n);
            chain.m_y.insert(chain.m_y.end(), curve->m_y.begin(), curve->m_y.begin() + n);
        }
    }
}

int KSourcePartPoint::Create() {
    KPoint* dest = KRuleAids::DestPoint(*this);
    if (!dest || !GetAtData(0)) {
        return 0;
    }
    const double t = KRuleAids::Value(*this, 0);
    if (GetSrcCount() >= 3) {
        KPolyline chain;
        Flatten(chain);
        double x = 0;
        double y = 0;
        // A chain of fewer than two vertices, or a ratio that cannot be mapped, leaves D unchanged
        // but still returns 1.
        if (chain.m_x.size() >= 2 && chain.MapScalePoint(&x, &y, t, kClampToChain)) {
            dest->x = x;
            dest->y = y;
        }
        return 1;
    }
    // Two sources that are not both points, or a null length datum, give 0.
    if (!IsPair() || (GetDataCount() == 2 && !GetAtData(1))) {
        return 0;
    }
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    // Linear interpolation: t=0 gives A, t=1 gives B, and t outside 0..1 lies beyond them. For
    // example, A=(0,0), B=(10,0) and t=0.3 give (3,0).
    double x = a.x + t * (b.x - a.x);
    double y = a.y + t * (b.y - a.y);
    if (GetDataCount() >= 2) {
        const double px = x;
        const double py = y;
        // The interpolated point is moved further along A->B by the length. With the example above
        // and a length of 2, it becomes (5,0).
        KMath::GetExtendPoint(x, y, a.x, a.y, b.x, b.y, px, py, KRuleAids::Value(*this, 1));
    }
    dest->x = x;
    dest->y = y;
    return 1;
}

void KSourcePartPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourcePartPoint::DrawSelect(KDC* dc) const {
    const KPoint* dest = KRuleAids::DestPoint(*this);
    KPolyline chain;
    Flatten(chain);
    // The pair form is drawn only when both sources are points; a chain is drawn whatever its mix
    // of sources.
    if (dest && chain.m_x.size() >= 2 && (GetSrcCount() >= 3 || IsPair())) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Curve(dc, chain);
        KRuleAids::Arrow(dc, chain.m_x.front(), chain.m_y.front(), dest->x, dest->y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
