/*
 * Places a point at a length from P along a reference direction given by KReferenceLine: either
 * the line A-B or the curve's tangent at P. Both constructors call only CreateData, so the length
 * is taken from where the destination was placed. Create later puts the destination back at that
 * length.
 */
#include "rules/perpendicular/ksourcemeasurepoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"
#include "rules/perpendicular/kreferenceline.h"

const KRuntimeClass KSourceMeasurePoint::classRecord = {"KSourceMeasurePoint",
                                                        &kRootObjectClass};

namespace {
constexpr char kMeasurePointRuleName[] = "测量点";
}

KSourceMeasurePoint::KSourceMeasurePoint() {
    SetSourceName(kMeasurePointRuleName);
}

KSourceMeasurePoint::KSourceMeasurePoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p,
                                         KData* length)
    : KSource(dest) {
    SetSourceName(kMeasurePointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddData(length);
    CreateData();
}

KSourceMeasurePoint::KSourceMeasurePoint(KPoint* dest, KPolyline* curve, KPoint* p,
                                         KData* length)
    : KSource(dest) {
    SetSourceName(kMeasurePointRuleName);
    AddSrc(curve);
    AddSrc(p);
    AddData(length);
    CreateData();
}

int KSourceMeasurePoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "PPP", 1) || KRuleAids::HasShape(*this, "CP", 1) ? 1 : 0;
}

int KSourceMeasurePoint::Create() {
    KPoint t1, t2;
    KPoint* p = nullptr;
    // IsValidate has to come first, because Find reads any source count other than 2 or 3 as four
    // sources.
    if (!IsValidate() || !KReferenceLine::Find(*this, t1, t2, p)) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // The point is P moved by the value along T1 -> T2; for example, A=(0,0), B=(10,0), P=(2,2)
    // and value 3 give (5,2).
    KMath::GetExtendPoint(dest->x, dest->y, t1.x, t1.y, t2.x, t2.y, p->x, p->y,
                          KRuleAids::Value(*this, 0));
    return 1;
}

int KSourceMeasurePoint::CreateData() {
    KPoint t1, t2;
    KPoint* p = nullptr;
    if (!IsValidate() || !KReferenceLine::Find(*this, t1, t2, p)) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    // Only the curve form moves the destination, onto the line through P parallel to the tangent.
    // The line form leaves the destination where it is and measures its projection.
    if (GetSrcCount() == 2) {
        KMath::GetParallelPoint(&dest->x, &dest->y, t1.x, t1.y, t2.x, t2.y, p->x, p->y, dest->x,
                                dest->y);
    }
    // The second point, P + (T2 - T1), carries the direction through P. With the example above and
    // the destination at (5,6), the projection is 3.
    const double length = KMath::Length(dest->x, dest->y, p->x, p->y, p->x + t2.x - t1.x,
                                        p->y + t2.y - t1.y);
    KRuleAids::Record(*this, 0, length);
    return 1;
}

void KSourceMeasurePoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceMeasurePoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint* p = nullptr;
        if (GetSrcCount() == 3) {
            p = KRuleAids::SrcPoint(*this, 2);
            // Only the line form draws P as a separate point; the curve form draws the whole curve
            // instead.
            dc->DrawPoint(p->x, p->y, 0);
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        } else {
            p = KRuleAids::SrcPoint(*this, 1);
            KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        }
        KRuleAids::Arrow(dc, p->x, p->y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
