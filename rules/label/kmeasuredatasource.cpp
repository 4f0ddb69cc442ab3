/*
 * Recomputes a measurement's stored value from its sources and draws what it measured. Measure and
 * IsLength decide the kind. For a length, WalkItems splits the source list into items, Create sums
 * them signed by the constants, and DrawSelect walks the same items to draw each one as a
 * dimension. The angle kind reads only sources 0 to 2. Callers must check Measure before IsLength,
 * which dereferences it.
 */
#include "rules/label/kmeasuredatasource.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KMeasureDataSource::classRecord = {"KMeasureDataSource", &kRootObjectClass};

namespace {
constexpr char kMeasureDataRuleName[] = "测量数据";

// The part of the curve between the places nearest P and Q.
KPolyline CurvePart(const KPolyline& curve, const KPoint& p, const KPoint& q) {
    KPolyline part;
    curve.InterceptPolyline(p.x, p.y, q.x, q.y, part.m_x, part.m_y);
    return part;
}
}

KMeasureDataSource::KMeasureDataSource() {
    // Every constructor sets the same rule name; this default one leaves the lists empty for
    // filling later.
    SetSourceName(kMeasureDataRuleName);
}

KMeasureDataSource::KMeasureDataSource(KMeasureData* measure) : KSource(measure) {
    SetSourceName(kMeasureDataRuleName);
}

KMeasureDataSource::KMeasureDataSource(KMeasureData* measure, KPoint* p, KPoint* q)
    : KSource(measure) {
    SetSourceName(kMeasureDataRuleName);
    AddSrc(p);
    AddSrc(q);
}

KMeasureDataSource::KMeasureDataSource(KMeasureData* measure, KPoint* p, KPoint* q,
                                       KPolyline* curve)
    : KSource(measure) {
    SetSourceName(kMeasureDataRuleName);
    AddSrc(p);
    AddSrc(q);
    AddSrc(curve);
}

KMeasureData* KMeasureDataSource::Measure() const {
    return dynamic_cast<KMeasureData*>(GetAtDest(0));
}

bool KMeasureDataSource::IsLength() const {
    return Measure()->GetData().GetDataType() == kDataLength;
}

double KMeasureDataSource::Sign(int index) const {
    const KData* constant = GetAtConstData(index);
    // A missing constant, or one at 0 or above, counts as +1, so items without constants add.
    return constant && constant->GetValue() < 0 ? -1.0 : 1.0;
}

template <typename Visit>
void KMeasureDataSource::WalkItems(Visit item) const {
    int i = 0;
    // Example: sources P, Q, C, R, S give the item at 0 (P, Q, curve C); i then jumps to 3 for the
    // plain pair R, S. A lone trailing point ends the loop, because i + 1 must exist.
    while (i + 1 < GetSrcCount()) {
        const KPoint* p = KRuleAids::SrcPoint(*this, i);
        const KPoint* q = KRuleAids::SrcPoint(*this, i + 1);
        if (!p || !q) {
            return;
        }
        const KPolyline* curve = KRuleAids::SrcCurve(*this, i + 2);
        item(i, *p, *q, curve);
        i += curve ? 3 : 2;
    }
}

int KMeasureDataSource::Create() {
    KMeasureData* measure = Measure();
    if (!measure) {
        return 0;
    }
    double total = 0;
    if (IsLength()) {
        WalkItems([this, &total](int index, const KPoint& p, const KPoint& q,
                                 const KPolyline* curve) {
            const double length = curve ? CurvePart(*curve, p, q).GetLength()
                                        : KMath::Distance(p.x, p.y, q.x, q.y);
            // Lengths are made positive first, so only the constant decides the sign: a 12.5 run
            // whose constant is -1 subtracts 12.5.
            total += Sign(index) * std::fabs(length);
        });
    } else {
        const KPoint* o = KRuleAids::SrcPoint(*this, 0);
        const KPoint* a = KRuleAids::SrcPoint(*this, 1);
        const KPoint* b = KRuleAids::SrcPoint(*this, 2);
        if (!o || !a || !b) {
            return 0;
        }
        total = KMath::Angle(KMath::Angle(o->x, o->y, a->x, a->y, b->x, b->y));
    }
    // The total is written only after the whole walk, and negative items can make it negative.
    measure->GetData().InitValue(total, 1);
    return 1;
}

void KMeasureDataSource::DrawSelect(KDC* dc) const {
    if (!Measure()) {
        return;
    }
    // The aid pen is swapped back before Draw, so Draw paints with the caller's pen.
    const KPen previous = KRuleAids::SelectAidPen(dc);
    if (IsLength()) {
        WalkItems([dc](int, const KPoint& p, const KPoint& q, const KPolyline* curve) {
            if (curve) {
                KFormula::DrawTextPolyline(dc, CurvePart(*curve, p, q), KDC::kCapArrow,
                                           KDC::kCapArrow);
            } else {
                KFormula::DrawTextLine(dc, p.x, p.y, q.x, q.y, KDC::kCapArrow, KDC::kCapArrow);
            }
        });
    } else {
        const KPoint* o = KRuleAids::SrcPoint(*this, 0);
        const KPoint* a = KRuleAids::SrcPoint(*this, 1);
        const KPoint* b = KRuleAids::SrcPoint(*this, 2);
        if (o && a && b) {
            KRuleAids::Arrow(dc, o->x, o->y, a->x, a->y);
            KRuleAids::Arrow(dc, o->x, o->y, b->x, b->y);
            KFormula::DrawTextCircle(dc, o->x, o->y, a->x, a->y, b->x, b->y, KDC::kCapNone,
                                     KDC::kCapArrow);
        }
    }
    dc->SelectObject(previous);
    Draw(dc);
}
