/*
 * Implements the digitized point's moving, rotating and drawing. Delete-drawing and picking go
 * through a temporary KPoint built from x and y, and saving and loading do nothing.
 */
#include "digitizer/piece/kdpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"

const KRuntimeClass KDPoint::classRecord = {"KDPoint", &KObject::classRecord};

KDPoint::~KDPoint() = default;

void KDPoint::Move(double dx, double dy) {
    x += dx;
    y += dy;
}

void KDPoint::Rotate(double cx, double cy, double angle) {
    KMath::Rotate(x, y, x, y, cx, cy, angle);
}

void KDPoint::Draw(KDC* dc) const {
    dc->DrawPoint(x, y, 0);
}

void KDPoint::DrawDelete(KDC* dc) const {
    KPoint(x, y).DrawDelete(dc);
}

// Only x and y are copied; the KObject base part is left as it was, just as the copy constructor
// default-constructs it.
KDPoint& KDPoint::operator=(const KDPoint& other) {
    x = other.x;
    y = other.y;
    return *this;
}

bool KDPoint::PtIsOn(KDC* dc, double px, double py) const {
    return KPoint(x, y).PtIsOn(dc, px, py, kPickTolerance);
}

bool KDPoint::Save(KFile*) const {
    return true;
}

bool KDPoint::Load(KFile*, double) {
    return true;
}
