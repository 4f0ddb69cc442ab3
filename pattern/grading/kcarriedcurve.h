#pragma once

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"

class KPolyline;

// One curve the carrier has given a temporary rule: what it needs to put the
// curve's own rule back and to free what it made.
struct KCarriedCurve {
    enum Kind : int { kFixedPoint = 0, kSamplePoint = 1 };

    KPolyline* curve = nullptr;  // not owned
    KSource* ownRule = nullptr;  // kept aside, not owned
    std::unique_ptr<KCurveSource> temporaryRule;
    // Per point of the temporary rule, in order.
    std::vector<int> kinds;
    std::vector<KPoint*> points;
    std::vector<int> types;
    // A sample point's own rule, or a fixed point's producing rule (not
    // owned).
    std::vector<KSource*> pointRules;
    // What the carrier made: the sample points and their rules.
    std::vector<std::unique_ptr<KPoint>> ownedPoints;
    std::vector<std::unique_ptr<KCurveFreePointSource>> ownedRules;
};
