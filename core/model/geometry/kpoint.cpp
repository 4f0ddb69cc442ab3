/*
 * Implements the point object, whose two public coordinates are moved, turned, mirrored, tested
 * and drawn as a single place. Copy takes the base record and, from another point, the
 * coordinates. The copy constructor and assignment take the coordinates alone. Save writes the
 * base record, then x, then y, and Load reads them back in that order. Drawing goes through the
 * attached rule when there is one, else a dot at (x, y).
 */
#include "core/model/geometry/kpoint.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "platform/file/kfile.h"
#include "core/model/geometry/kmath.h"
#include "core/model/rules/ksource.h"

namespace {
// Both coordinate constructors give this name; the copy constructor does not set it.
const char* const kDefaultPointName = "点";
}

const KRuntimeClass KPoint::classRecord = {"KPoint", &KObject::classRecord};

KPoint::KPoint() {
    SetName(kDefaultPointName);
}

KPoint::KPoint(double x, double y) : x(x), y(y) {
    SetName(kDefaultPointName);
}

KPoint::KPoint(const KPoint& other) : KObject(), x(other.x), y(other.y) {}

KPoint& KPoint::operator=(const KPoint& other) {
    x = other.x;
    y = other.y;
    return *this;
}

KPoint::~KPoint() = default;

// Example: mirroring (2, 3) across the line through (0, 0) and (1, 0) finds the foot (2, 0) and
// gives (2 * 2 - 2, 2 * 0 - 3) = (2, -3).
void KPoint::MirrorPoint(double& x, double& y, double x1, double y1, double x2, double y2) {
    double fx = 0, fy = 0;
    KMath::MapPoint(fx, fy, x, y, x1, y1, x2, y2);
    x = 2 * fx - x;
    y = 2 * fy - y;
}

const KRuntimeClass* KPoint::GetRuntimeClass() const {
    return &classRecord;
}

// The base copy runs for any object, but the coordinates change only when the other is a KPoint or
// derives from it.
KObject& KPoint::Copy(const KObject& other) {
    KObject::Copy(other);
    if (const auto* point = dynamic_cast<const KPoint*>(&other)) {
        x = point->x;
        y = point->y;
    }
    return *this;
}

int KPoint::GetObjectID() const {
    return kObjectID;
}

void KPoint::Move(double dx, double dy) {
    x += dx;
    y += dy;
}

void KPoint::Rotate(double cx, double cy, double angle) {
    KMath::Rotate(x, y, x, y, cx, cy, angle);
}

void KPoint::Rect(double& left, double& top, double& right, double& bottom) const {
    left = right = x;
    top = bottom = y;
}

bool KPoint::PtInRect(double left, double top, double right, double bottom) const {
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool KPoint::IsOnBox(double left, double top, double right, double bottom) const {
    return PtInRect(left, top, right, bottom);
}

// Both the point and the probe are converted to device coordinates, so the tolerance is in pixels
// at any zoom.
bool KPoint::PtIsOn(KDC* dc, double px, double py, double tolerance) const {
    if (!dc) {
        return false;
    }
    double ox = 0, oy = 0, qx = 0, qy = 0;
    dc->LPtoDP(&ox, &oy, &x, &y, 1);
    dc->LPtoDP(&qx, &qy, &px, &py, 1);
    return ox - tolerance <= qx && qx <= ox + tolerance && oy - tolerance <= qy &&
           qy <= oy + tolerance;
}

// Exact comparison, so a probe a rounding error away gives -1.
int KPoint::FindPoint(double px, double py) const {
    return px == x && py == y ? 0 : -1;
}

void KPoint::Symmetry(double x1, double y1, double x2, double y2) {
    MirrorPoint(x, y, x1, y1, x2, y2);
}

void KPoint::GetCenter(double* cx, double* cy) const {
    *cx = x;
    *cy = y;
}

bool KPoint::Save(KFile* file, KReadData* data) const {
    KObject::Save(file, data);
    file->WriteDouble(x);
    file->WriteDouble(y);
    return file->ok();
}

// Reading into locals leaves the point untouched when the record is short.
bool KPoint::Load(KFile* file, KReadData*) {
    CommonFields fields;
    double readX = 0;
    double readY = 0;
    if (!ReadCommonFields(file, fields) || !file->ReadDouble(readX) || !file->ReadDouble(readY)) {
        return false;
    }
    TakeCommonFields(std::move(fields));
    x = readX;
    y = readY;
    return true;
}

void KPoint::Draw(KDC* dc) const {
    // The pen override lasts for the scope, so a rule drawing here uses the point's line type and
    // color too.
    KPenOverride pen(dc, GetLineType(), GetLineColor());
    if (GetSource()) {
        GetSource()->Draw(dc);
    } else {
        dc->DrawPoint(x, y, 0);
    }
}

void KPoint::DrawSelect(KDC* dc) const {
    KPenOverride pen(dc, GetLineType(), -1);
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    } else {
        dc->DrawPoint(x, y, 0);
    }
}

// Draws the plain dot only, with no pen override and no rule.
void KPoint::DrawUnActive(KDC* dc) const {
    dc->DrawPoint(x, y, 0);
}

void KPoint::DrawDelete(KDC* dc) const {
    dc->DrawDelete(x, y, 0);
}
