/*
 * Rule for a begin point: it carries a fixed name from either constructor, a drag moves its one
 * destination point, and it is drawn as a green aid.
 */
#include "core/model/rules/ksourcebeginpoint.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KSourceBeginPoint::classRecord = {"KSourceBeginPoint", &kRootObjectClass};

namespace {
constexpr char kBeginPointRuleName[] = "开始点";
}

KSourceBeginPoint::KSourceBeginPoint() {
    SetSourceName(kBeginPointRuleName);
}

KSourceBeginPoint::KSourceBeginPoint(KPoint* point) : KSource(point) {
    SetSourceName(kBeginPointRuleName);
}

// Returns 1 whatever MoveDest reports, so a drag is accepted even when the rule has no destination
// or both offsets are 0.
int KSourceBeginPoint::Draging(double dx, double dy) {
    MoveDest(dx, dy);
    return 1;
}

void KSourceBeginPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc, kAidGreen);
}
