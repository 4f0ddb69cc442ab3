/*
 * Carries the marker point's transforms and its file record: moving goes through the base point's
 * Move, while turning, mirroring about x = c or y = c and scaling go through the kmcoords helpers.
 * The record is two 32-bit integers.
 */
#include "marker/model/geometry/kmpoint.h"

#include "marker/model/geometry/kmcoords.h"
#include "platform/file/kfile.h"

KMPoint::~KMPoint() = default;

void KMPoint::_Move(int32_t dx, int32_t dy) { Move(dx, dy); }

void KMPoint::_Rotate(int32_t cx, int32_t cy, double angle) {
    kmcoords::Rotate(x, y, cx, cy, angle);
}

void KMPoint::_RevLR(int32_t c) { x = kmcoords::Reflect(x, c); }

void KMPoint::_RevUD(int32_t c) { y = kmcoords::Reflect(y, c); }

void KMPoint::_Scale(int32_t cx, int32_t cy, double factor) {
    x = kmcoords::Scale(x, cx, factor);
    y = kmcoords::Scale(y, cy, factor);
}

bool KMPoint::Save(KFile* file, double) const {
    file->WriteInt(x);
    file->WriteInt(y);
    return file->ok();
}

bool KMPoint::Load(KFile* file, double) {
    int32_t px = 0;
    int32_t py = 0;
    file->ReadInt(px);
    file->ReadInt(py);
    if (!file->ok()) return false;
    x = px;
    y = py;
    return true;
}
