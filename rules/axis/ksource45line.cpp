/*
 * Places a point at a distance from its source along a diagonal fixed at construction. The
 * constructor stores as a constant the angle of the quadrant where the destination already lies.
 * Place and OffsetOf then turn the distance into a position and back.
 */
#include "rules/axis/ksource45line.h"

#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"

const KRuntimeClass KSource45Line::classRecord = {"KSource45Line", &kRootObjectClass};

namespace {
constexpr char k45LineRuleName[] = "45度点";
}

KSource45Line::KSource45Line() : KAxisOffsetPoint(k45LineRuleName) {}

KSource45Line::KSource45Line(KPoint* dest, KPoint* source, KData* distance)
    : KAxisOffsetPoint(k45LineRuleName, dest, source, distance) {
    KData angle(kDataAngle);
    if (dest && source) {
        angle.SetValue(QuadrantAngle(*source, *dest));
    }
    AddConstData(angle);
    CreateData();
}

// Example: source (0,0) and dest (3,4) give 315; dest (-3,-4) gives 135.
double KSource45Line::QuadrantAngle(const KPoint& source, const KPoint& dest) {
    const bool right = dest.x >= source.x;
    if (dest.y > source.y) {
        return right ? 315 : 225;
    }
    return right ? 45 : 135;
}

int KSource45Line::IsValidate() const {
    return KAxisOffsetPoint::IsValidate() && GetConstDataCount() == 1 ? 1 : 0;
}

void KSource45Line::Place(KPoint& dest, const KPoint& source, double distance) const {
    const double angle = KMath::Radian(GetAtConstData(0)->GetValue());
    dest.x = source.x + distance * std::cos(angle);
    // Subtracting the sine sends 45 degrees towards smaller y, which matches QuadrantAngle's
    // choice.
    dest.y = source.y - distance * std::sin(angle);
}

double KSource45Line::OffsetOf(const KPoint& dest, const KPoint& source) const {
    return KMath::Distance(source.x, source.y, dest.x, dest.y);
}
