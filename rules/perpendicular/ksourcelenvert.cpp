/*
 * Finds the point where a line parallel to A-B, shifted by |length| towards a reference point M,
 * meets either the line C-E or a curve. Form works out from the source shapes which of the two
 * cases applies, and Create, CreateData and DrawSelect all branch on it. After a drag, CreateData
 * records the destination's unsigned distance from A-B, and Create uses that distance to put the
 * point back on C-E or on the curve.
 */
#include "rules/perpendicular/ksourcelenvert.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceLenVert::classRecord = {"KSourceLenVert", &kRootObjectClass};

namespace {
constexpr char kLenVertRuleName[] = "垂直定长点";
}

KSourceLenVert::KSourceLenVert() {
    SetSourceName(kLenVertRuleName);
}

KSourceLenVert::KSourceLenVert(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPoint* e,
                               KData* length)
    : KSource(dest) {
    SetSourceName(kLenVertRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(e);
    AddData(length);
    Create();
}

KSourceLenVert::KSourceLenVert(KPoint* dest, KPoint* a, KPoint* b, KPolyline* curve,
                               KData* length)
    : KSource(dest) {
    SetSourceName(kLenVertRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(curve);
    AddData(length);
    Create();
}

int KSourceLenVert::IsValidate() const {
    return GetDestCount() == 1 && KRuleAids::DestPoint(*this) && GetDataCount() == 1 &&
                   GetAtData(0)
               ? 1
               : 0;
}

int KSourceLenVert::Form() const {
    if (KRuleAids::HasShape(*this, "PPPP", 1)) {
        return 4;
    }
    return KRuleAids::HasShape(*this, "PPC", 1) ? 3 : 0;
}

int KSourceLenVert::Create() {
    const int form = Form();
    if (form == 0) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    const double d = std::fabs(KRuleAids::Value(*this, 0));
    double mx = 0, my = 0;
    const KPolyline* curve = form == 3 ? KRuleAids::SrcCurve(*this, 2) : nullptr;
    if (curve) {
        // Only vertices present in both coordinate arrays count, and the middle one by index
        // stands for the curve's side; for example, 5 vertices give index 2.
        const size_t n = std::min(curve->m_x.size(), curve->m_y.size());
        if (n == 0) {
            return 0;
        }
        mx = curve->m_x[n / 2];
        my = curve->m_y[n / 2];
    } else {
        const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 3);
        mx = (c.x + e.x) / 2;
        my = (c.y + e.y) / 2;
    }
    // The parallel A'-B' at distance d towards M.
    double fx = 0, fy = 0, ax = 0, ay = 0, bx = 0, by = 0;
    // F is M's foot on A-B, and A' and B' are A and B moved by d in the direction F -> M. Example:
    // A=(0,0), B=(10,0), C=(5,-2), E=(5,8) and d=3 give M=(5,3), F=(5,0), A'=(0,3), B'=(10,3), and
    // the point (5,3) on C-E.
    KMath::MapPoint(fx, fy, mx, my, a.x, a.y, b.x, b.y);
    KMath::GetExtendPoint(ax, ay, fx, fy, mx, my, a.x, a.y, d);
    KMath::GetExtendPoint(bx, by, fx, fy, mx, my, b.x, b.y, d);
    if (!curve) {
        const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 3);
        KMath::IntersectPoint(dest->x, dest->y, ax, ay, bx, by, c.x, c.y, e.x, e.y);
        return 1;
    }
    double farAx = 0, farAy = 0, farBx = 0, farBy = 0;
    // A'-B' is stretched by kCurveReach past each end so the segment test can reach a curve lying
    // beyond A' or B'. farB is measured from farA, so farA has to be found first.
    KMath::GetExtendPoint(farAx, farAy, bx, by, ax, ay, ax, ay, kCurveReach);
    KMath::GetExtendPoint(farBx, farBy, farAx, farAy, bx, by, bx, by, kCurveReach);
    double x = 0, y = 0;
    // When the stretched segment misses the curve, 0 is returned and the destination keeps its old
    // place.
    if (!curve->IntersectPoint(&x, &y, farAx, farAy, farBx, farBy, 0)) {
        return 0;
    }
    dest->x = x;
    dest->y = y;
    return 1;
}

int KSourceLenVert::CreateData() {
    if (Form() == 0) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    // The distance is recorded unsigned to match Create, which reads only the value's magnitude.
    KRuleAids::Record(*this, 0, std::fabs(KMath::Distance(dest.x, dest.y, a.x, a.y, b.x, b.y)));
    return 1;
}

int KSourceLenVert::Draging(double dx, double dy) {
    // A zero drag returns at once and leaves the recorded length untouched.
    if (dx == 0 && dy == 0) {
        return 1;
    }
    MoveDest(dx, dy);
    return CreateData();
}

void KSourceLenVert::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceLenVert::DrawSelect(KDC* dc) const {
    if (Form() != 0) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
        double fx = 0, fy = 0;
        // The arrow starts at the destination's foot on A-B, which shows the distance being
        // measured.
        KMath::MapPoint(fx, fy, dest.x, dest.y, a.x, a.y, b.x, b.y);
        KRuleAids::Line(dc, a, b);
        KRuleAids::Arrow(dc, fx, fy, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
