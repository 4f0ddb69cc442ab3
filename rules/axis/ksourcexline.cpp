/*
 * Places a point at a horizontal offset from its source while keeping the source's y. Place and
 * OffsetOf are exact inverses: source (4,7) with offset -2 gives (2,7), and OffsetOf of that point
 * gives -2 again.
 */
#include "rules/axis/ksourcexline.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KSourceXLine::classRecord = {"KSourceXLine", &kRootObjectClass};

namespace {
constexpr char kXLineRuleName[] = "x方向点";
}

KSourceXLine::KSourceXLine() : KAxisOffsetPoint(kXLineRuleName) {}

KSourceXLine::KSourceXLine(KPoint* dest, KPoint* source, KData* offset)
    : KAxisOffsetPoint(kXLineRuleName, dest, source, offset) {
    CreateData();
}

void KSourceXLine::Place(KPoint& dest, const KPoint& source, double offset) const {
    dest.x = source.x + offset;
    dest.y = source.y;
}

double KSourceXLine::OffsetOf(const KPoint& dest, const KPoint& source) const {
    return dest.x - source.x;
}
