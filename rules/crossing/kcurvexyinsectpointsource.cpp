/*
 * Probes from P along one of eight axis or diagonal rays, or along a whole horizontal or vertical
 * line, and asks the curve where that probe crosses it. An integer flag, held as constant 0, picks
 * the probe. Create looks the flag up in kProbes, builds a far point kProbe away in that direction
 * and passes the table's mode to KPolyline::IntersectPoint.
 */
#include "rules/crossing/kcurvexyinsectpointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KCurveXYInsectPointSource::classRecord = {"KCurveXYInsectPointSource",
                                                              &kRootObjectClass};

namespace {
constexpr char kCurveXYInsectPointRuleName[] = "直线和曲线交点";

// flag is the stored constant, dx and dy are the per-axis steps of -1, 0 or 1, and mode is how far
// the probe reaches.
struct Probe {
    int flag;
    int dx, dy;
    int mode;
};
// Flags 3 and 12 are 1 + 2 and 4 + 8. They use the whole line, so their -x or -y step only sets
// the line's direction.
constexpr Probe kProbes[] = {
    {1, -1, 0, KPolyline::kRay},  {2, 1, 0, KPolyline::kRay},    {4, 0, -1, KPolyline::kRay},   {8, 0, 1, KPolyline::kRay},
    {16, -1, -1, KPolyline::kRay}, {32, -1, 1, KPolyline::kRay}, {64, 1, -1, KPolyline::kRay},  {128, 1, 1, KPolyline::kRay},
    {3, -1, 0, KPolyline::kWholeLine}, {12, 0, -1, KPolyline::kWholeLine},
};
}

KCurveXYInsectPointSource::KCurveXYInsectPointSource() {
    SetSourceName(kCurveXYInsectPointRuleName);
}

KCurveXYInsectPointSource::KCurveXYInsectPointSource(KPoint* dest, KPolyline* curve, KPoint* p,
                                                     int flag)
    : KSource(dest) {
    SetSourceName(kCurveXYInsectPointRuleName);
    AddSrc(curve);
    AddSrc(p);
    KData constant(kDataGeneric);
    constant.InitValue(flag, 1);
    AddConstData(constant);
    Create();
}

int KCurveXYInsectPointSource::IsValidate() const {
    // Exactly one constant, the flag, is required besides the curve and P.
    return KRuleAids::HasShape(*this, "CP", GetDataCount()) && GetConstDataCount() == 1 ? 1 : 0;
}

int KCurveXYInsectPointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    const int flag = KRuleAids::WholeConstant(*this, 0, 0);
    double farX = p.x, farY = p.y;
    int mode = KPolyline::kRay;
    // The flags in the table are distinct, so at most one entry matches. With no match, the far
    // point stays on P and the mode stays kRay.
    for (const Probe& probe : kProbes) {
        if (probe.flag == flag) {
            // For example, flag 2 and P = (3,4) give a far point of (103,4). Flag 16 gives
            // (-97,-96).
            farX = p.x + probe.dx * kProbe;
            farY = p.y + probe.dy * kProbe;
            mode = probe.mode;
        }
    }
    KPoint& dest = *KRuleAids::DestPoint(*this);
    // Writes P first, so the point lies on P when nothing is found.
    return curve.IntersectPoint(&dest.x, &dest.y, p.x, p.y, farX, farY, mode) ? 1 : 0;
}

void KCurveXYInsectPointSource::Draw(KDC* dc) const {
    // Unlike the other rules here, the point is hidden when the shape does not fit.
    if (IsValidate()) {
        DrawDestPoint(dc);
    }
}

void KCurveXYInsectPointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, p.x, p.y, dest.x, dest.y);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        dc->SelectObject(previous);
    }
    Draw(dc);
}
