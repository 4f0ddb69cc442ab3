/*
 * A rule that keeps a point sliding on a curve at a stored ratio (constant 0). With one source the
 * track is the whole polyline; with three, it is the piece of the middle polyline between the
 * start and end points. Track builds that piece on each call. Create places the point on the track
 * by the ratio, and CreateData reads the ratio back from the point's position. Both constructors
 * add the constant before calling CreateData so that it can be filled.
 */
#include "core/model/rules/kcurveslippointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/values/kdata.h"

const KRuntimeClass KCurveSlipPointSource::classRecord = {"KCurveSlipPointSource",
                                                          &kRootObjectClass};

namespace {
constexpr char kCurveSlipPointRuleName[] = "曲线滑动点";
}

KCurveSlipPointSource::KCurveSlipPointSource() {
    SetSourceName(kCurveSlipPointRuleName);
}

KCurveSlipPointSource::KCurveSlipPointSource(KPoint* point, KPolyline* curve) : KSource(point) {
    SetSourceName(kCurveSlipPointRuleName);
    AddSrc(curve);
    AddConstData(KData(kDataNumber));
    CreateData();
}

KCurveSlipPointSource::KCurveSlipPointSource(KPoint* point, KPoint* start, KPolyline* curve,
                                             KPoint* end)
    : KSource(point) {
    SetSourceName(kCurveSlipPointRuleName);
    AddSrc(start);
    AddSrc(curve);
    AddSrc(end);
    AddConstData(KData(kDataNumber));
    CreateData();
}

int KCurveSlipPointSource::IsValidate() const {
    const int sources = GetSrcCount();
    // Any other shape, such as two sources, makes Create and CreateData fail before Track reads
    // the sources by position.
    return GetDestCount() == 1 && (sources == 1 || sources == 3) && GetConstDataCount() == 1
               ? 1
               : 0;
}

bool KCurveSlipPointSource::Track(KPolyline& track) const {
    // With one source, the track is a copy of the curve's vertices.
    if (GetSrcCount() == 1) {
        auto* curve = dynamic_cast<KPolyline*>(GetAtSrc(0));
        if (!curve) {
            return false;
        }
        track.m_x = curve->m_x;
        track.m_y = curve->m_y;
        return true;
    }
    auto* start = dynamic_cast<KPoint*>(GetAtSrc(0));
    auto* curve = dynamic_cast<KPolyline*>(GetAtSrc(1));
    auto* end = dynamic_cast<KPoint*>(GetAtSrc(2));
    if (!start || !curve || !end) {
        return false;
    }
    // With three sources, only the part of the curve from the start point to the end point becomes
    // the track.
    curve->InterceptPolyline(start->x, start->y, end->x, end->y, track.m_x, track.m_y);
    // A snapped end that lands on a vertex comes twice; start and end on one
    // place leave a single point, nothing to slide on.
    KMath::Trim(track.m_x, track.m_y);
    return track.m_x.size() > 1;
}

int KCurveSlipPointSource::Create() {
    auto* point = dynamic_cast<KPoint*>(GetAtDest(0));
    KPolyline track;
    // IsValidate goes first because the GetAtConstData(0) calls below use the constant without a
    // null check.
    if (!IsValidate() || !point || !Track(track)) {
        return 0;
    }
    // This returns 0 when MapScalePoint cannot place the point on the track.
    return track.MapScalePoint(&point->x, &point->y, GetAtConstData(0)->GetValue(), 0) ? 1 : 0;
}

int KCurveSlipPointSource::CreateData() {
    auto* point = dynamic_cast<KPoint*>(GetAtDest(0));
    KPolyline track;
    if (!IsValidate() || !point || !Track(track)) {
        return 0;
    }
    GetAtConstData(0)->InitValue(track.ScaleMapPoint(point->x, point->y), 1);
    return 1;
}

void KCurveSlipPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveSlipPointSource::DrawSelect(KDC* dc) const {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    const KColorRef color = setting ? setting->SelectColor : kAidRed;
    // The previous pen is saved and then restored before Draw, so the point itself is drawn with
    // the caller's pen.
    const KPen previous = dc->SelectObject(KPen{KPen::kDot, 1, color});
    if (GetSrcCount() == 1) {
        if (auto* curve = dynamic_cast<KPolyline*>(GetAtSrc(0))) {
            curve->Draw(dc);
        }
    } else {
        KPolyline track;
        if (Track(track)) {
            track.Draw(dc);
            dc->DrawPolyline(track.m_x.data(), track.m_y.data(),
                             static_cast<int>(track.m_x.size()), KDC::kCapNone, KDC::kCapArrow);
        }
    }
    dc->SelectObject(previous);
    Draw(dc);
}
