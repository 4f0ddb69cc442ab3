/*
 * Implements the open digitized chain. Moving, rotating and drawing hand its borrowed points to
 * KDPointRefs, while delete-drawing and picking copy their coordinates into a temporary KPolyline
 * first.
 */
#include "digitizer/piece/kdpolyline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpolyline.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/piece/kdpointrefs.h"

const KRuntimeClass KDPolyline::classRecord = {"KDPolyline", &KObject::classRecord};

KDPolyline::~KDPolyline() = default;

void KDPolyline::Move(double dx, double dy) {
    KDPointRefs::Move(m_points, dx, dy);
}

void KDPolyline::Rotate(double cx, double cy, double angle) {
    KDPointRefs::Rotate(m_points, cx, cy, angle);
}

void KDPolyline::Draw(KDC* dc) const {
    KDPointRefs::DrawChain(dc, m_points);
}

void KDPolyline::DrawSelect(KDC* dc) const {
    KDPointRefs::DrawChainSelected(dc, m_points);
}

// Appends rather than replaces: each caller passes a fresh KPolyline, so its x and y arrays hold
// exactly the chain's points in order.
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
    // The pick tolerance is narrowed to int for KPolyline; 4 stays 4.
    return polyline.PtIsOn(dc, x, y, static_cast<int>(KDPoint::kPickTolerance));
}

bool KDPolyline::Save(KFile*) const {
    return true;
}

bool KDPolyline::Load(KFile*, double) {
    return true;
}
