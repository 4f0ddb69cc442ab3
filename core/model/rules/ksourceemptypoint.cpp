/*
 * Free point rule: a drag moves the destination point directly, and drawing fills that point in
 * green.
 */
#include "core/model/rules/ksourceemptypoint.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KSourceEmptyPoint::classRecord = {"KSourceEmptyPoint", &kRootObjectClass};

KSourceEmptyPoint::KSourceEmptyPoint() = default;

KSourceEmptyPoint::KSourceEmptyPoint(KPoint* point) : KSource(point) {}

// Always 1, even when no destination was moved.
int KSourceEmptyPoint::Draging(double dx, double dy) {
    MoveDest(dx, dy);
    return 1;
}

void KSourceEmptyPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc, kAidGreen);
}
