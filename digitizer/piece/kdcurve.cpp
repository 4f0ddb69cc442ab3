/*
 * Fits and draws a run of borrowed digitized points. GetCurve copies the points into KPoint
 * objects and feeds them, with their kinds, to a KCurveSource that writes into a scratch polyline;
 * the result is then copied out. Draw, DrawDelete and PtIsOn each rebuild that curve on every
 * call. The point and kind vectors grow and shrink together, so index i always pairs a point with
 * its kind. Save and Load read and write nothing.
 */
#include "digitizer/piece/kdcurve.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "digitizer/piece/kdlimits.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/piece/kdpointrefs.h"

const KRuntimeClass KDCurve::classRecord = {"KDCurve", &KObject::classRecord};

KDCurve::~KDCurve() = default;

void KDCurve::Move(double dx, double dy) {
    KDPointRefs::Move(m_points, dx, dy);
}

void KDCurve::Rotate(double cx, double cy, double angle) {
    KDPointRefs::Rotate(m_points, cx, cy, angle);
}

void KDCurve::GetCurve(KPolyline& polyline) const {
    if (m_points.size() < 2) return;
    // A run beyond any board (a free point placed by anchors that nearly
    // coincide can land there) has no curve: its fitting would not end.
    for (const KDPoint* point : m_points) {
        if (!KDLimits::Plausible(point->x) || !KDLimits::Plausible(point->y)) return;
    }
    KPolyline work;
    // The rule is given raw pointers to these copies; declaring them outside the inner scope keeps
    // them alive for as long as the rule exists.
    std::vector<std::unique_ptr<KPoint>> points;
    {
        KCurveSource rule(&work);
        for (size_t i = 0; i < m_points.size(); ++i) {
            points.push_back(std::make_unique<KPoint>(m_points[i]->x, m_points[i]->y));
            // Any nonzero kind, whether curve point or free point, is fitted as a curve point;
            // only 0 gives a corner.
            rule.Add(points.back().get(), m_kinds[i] != 0 ? kCurvePoint : kCorner);
        }
        rule.Create();
    }
    // The output is replaced, not appended to: both coordinate arrays are cleared only after the
    // plausibility check has passed.
    polyline.m_x.clear();
    polyline.m_y.clear();
    polyline.m_x.insert(polyline.m_x.end(), work.m_x.begin(), work.m_x.end());
    polyline.m_y.insert(polyline.m_y.end(), work.m_y.begin(), work.m_y.end());
}

void KDCurve::DrawMarks(KDC* dc, bool selected) const {
    const KPen freePen = KDPens::Solid(KDPens::kFreePointRed);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const KDPoint* point = m_points[i];
        // Free points always get the red free-point pen. Other points get the selected red pen
        // when selected, and otherwise whatever pen is current on the dc.
        const KPen pen = IsFree(m_kinds[i]) ? freePen
                         : selected         ? KDPens::Solid(KDPens::kSelectedRed)
                                            : dc->GetCurrentPen();
        // The previous pen is restored after each mark, so the caller's pen is unchanged.
        const KPen old = dc->SelectObject(pen);
        if (IsFree(m_kinds[i])) {
            dc->DrawCross(point->x, point->y);
        } else {
            dc->DrawPoint(point->x, point->y, 0);
        }
        dc->SelectObject(old);
    }
}

void KDCurve::Draw(KDC* dc) const {
    if (m_points.size() < 2) return;
    KPolyline curve;
    GetCurve(curve);
    curve.Draw(dc);
    DrawMarks(dc, false);
}

void KDCurve::DrawSelect(KDC* dc) const {
    if (m_points.size() < 2) return;
    // The marks are drawn twice: once with the current pen inside Draw, then over them with the
    // selected pen.
    Draw(dc);
    DrawMarks(dc, true);
}

void KDCurve::DrawDelete(KDC* dc) const {
    if (m_points.size() < 2) return;
    KPolyline curve;
    GetCurve(curve);
    curve.DrawDelete(dc);
}

KDCurve& KDCurve::operator=(const KDCurve&) {
    return *this;
}

bool KDCurve::PtIsOn(KDC* dc, double x, double y) const {
    if (m_points.size() < 2) return false;
    KPolyline curve;
    GetCurve(curve);
    // The pick tolerance is truncated to int for the polyline hit test.
    return curve.PtIsOn(dc, x, y, static_cast<int>(KDPoint::kPickTolerance));
}

bool KDCurve::Save(KFile*) const {
    return true;
}

bool KDCurve::Load(KFile*, double) {
    return true;
}

void KDCurve::Add(KDPoint* point, double kind) {
    m_points.push_back(point);
    m_kinds.push_back(kind);
}

// i must be a valid index into both vectors.
void KDCurve::RemoveAt(int i) {
    m_points.erase(m_points.begin() + i);
    m_kinds.erase(m_kinds.begin() + i);
}

void KDCurve::RemoveAll() {
    m_points.clear();
    m_kinds.clear();
}

// Compares addresses only; when a point appears twice in the run, the first match wins.
int KDCurve::Find(const KObject* point) const {
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i] == point) return static_cast<int>(i);
    }
    return -1;
}
