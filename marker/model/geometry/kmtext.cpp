/*
 * Applies the marker transforms to a text whose centre is kept in millimetres. Each transform
 * converts its thousandths-of-a-millimetre arguments with kMillimetresPerUnit, reads the centre
 * with GetCenter and stores the result with SetCenter, changing the writing angle where a turn or
 * mirror needs it. The marker record forwards to KText's own Save and Load with a null second
 * argument.
 */
#include "marker/model/geometry/kmtext.h"

#include "core/model/geometry/kmath.h"
#include "marker/model/geometry/kmcoords.h"

using kmcoords::kMillimetresPerUnit;

KMText::~KMText() = default;

void KMText::_Move(int32_t dx, int32_t dy) {
    double px = 0, py = 0;
    GetCenter(&px, &py);
    SetCenter(px + dx * kMillimetresPerUnit, py + dy * kMillimetresPerUnit);
}

void KMText::_Rotate(int32_t cx, int32_t cy, double angle) {
    double px = 0, py = 0;
    GetCenter(&px, &py);
    double ox = 0, oy = 0;
    KMath::Rotate(ox, oy, px, py, cx * kMillimetresPerUnit, cy * kMillimetresPerUnit, angle);
    SetCenter(ox, oy);
    SetAngle(GetAngle() + KMath::Angle(angle));
}

void KMText::_RevLR(int32_t c) {
    double px = 0, py = 0;
    GetCenter(&px, &py);
    SetCenter(2.0 * c * kMillimetresPerUnit - px, py);
    SetAngle(180 - GetAngle());
}

void KMText::_RevUD(int32_t c) {
    double px = 0, py = 0;
    GetCenter(&px, &py);
    SetCenter(px, 2.0 * c * kMillimetresPerUnit - py);
    SetAngle(360 - GetAngle());
}

void KMText::_Scale(int32_t cx, int32_t cy, double factor) {
    double px = 0, py = 0;
    GetCenter(&px, &py);
    const double ox = cx * kMillimetresPerUnit;
    const double oy = cy * kMillimetresPerUnit;
    SetCenter(ox + (px - ox) * factor, oy + (py - oy) * factor);
}

bool KMText::Save(KFile* file, double) const { return KText::Save(file, nullptr); }

bool KMText::Load(KFile* file, double) { return KText::Load(file, nullptr); }
