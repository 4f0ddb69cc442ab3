#include "digitizer/piece/kdpolyline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpolyline.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/piece/kdpoint.h"

const KRuntimeClass KDPolyline::classRecord = {"KDPolyline", &KObject::classRecord};

KDPolyline::~KDPolyline() = default;

void KDPolyline::Move(double dx, double dy) {
    for (KDPoint* point : m_points) point->Move(dx, dy);
}

void KDPolyline::Rotate(double cx, double cy, double angle) {
    for (KDPoint* point : m_points) point->Rotate(cx, cy, angle);
}

void KDPolyline::Draw(KDC* dc) const {
    if (m_points.size() < 2) return;
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        dc->DrawLine(m_points[i]->x, m_points[i]->y, m_points[i + 1]->x, m_points[i + 1]->y, 0, 0);
    }
    for (const KDPoint* point : m_points) dc->DrawPoint(point->x, point->y, 0);
}

void KDPolyline::DrawSelect(KDC* dc) const {
    Draw(dc);
    if (m_points.size() < 2) return;
    const KPen old = dc->SelectObject(KDPens::Solid(KDPens::kSelectedRed));
    for (const KDPoint* point : m_points) dc->DrawPoint(point->x, point->y, 0);
    dc->SelectObject(old);
}

void KDPolyline::ToPolyline(KPolyline& polyline) const {
    for (const KDPoint* point : m_points) {
        polyline.m_x.push_back(point->x);
        polyline.m_y.push_back(point->y);
    }
}

void KDPolyline::DrawDelete(KDC* dc) const {
    KPolyline polyline;
    ToPolyline(polyline);
    polyline.DrawDelete(dc);
}

KDPolyline& KDPolyline::operator=(const KDPolyline&) {
    return *this;
}

bool KDPolyline::PtIsOn(KDC* dc, double x, double y) const {
    KPolyline polyline;
    ToPolyline(polyline);
    return polyline.PtIsOn(dc, x, y, static_cast<int>(KDPoint::kPickTolerance));
}

bool KDPolyline::Save(KFile*) const {
    return true;
}

bool KDPolyline::Load(KFile*, double) {
    return true;
}
