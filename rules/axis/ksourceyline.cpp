/*
 * Places a point at a vertical offset from its source while keeping the source's x; positive
 * offsets move towards smaller y. Source (4,7) with offset 2 gives (4,5), and OffsetOf of that
 * point gives 2 back.
 */
#include "rules/axis/ksourceyline.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KSourceYLine::classRecord = {"KSourceYLine", &kRootObjectClass};

namespace {
constexpr char kYLineRuleName[] = "y方向点";
}

KSourceYLine::KSourceYLine() : KAxisOffsetPoint(kYLineRuleName) {}

KSourceYLine::KSourceYLine(KPoint* dest, KPoint* source, KData* offset)
    : KAxisOffsetPoint(kYLineRuleName, dest, source, offset) {
    CreateData();
}

void KSourceYLine::Place(KPoint& dest, const KPoint& source, double offset) const {
    dest.x = source.x;
    dest.y = source.y - offset;
}

double KSourceYLine::OffsetOf(const KPoint& dest, const KPoint& source) const {
    return source.y - dest.y;
}
