/*
 * Holds the steps the two parallel tools share: a click state machine that turns the pick step and
 * the hit object into a start, a limit or a build, plus geometric helpers the builds call
 * afterwards. On each left click the tools call TakeOffsetClick. Once it reports a build they use
 * Side for the sign of the proposed width, OrderLimits to pair the limits with the base's ends,
 * SampleBudget to size the middle sampling and LimitedEnd for ends cut off by a limit. Nothing is
 * kept between calls: the picks and the limit vector belong to the caller.
 */
#include "drafttools/lines/kparallelsteps.h"

#include <memory>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "rules/corner/kpointcurveparinsect.h"

namespace {

// The distance of the point from its projection on the limit (a curve, or
// the unbounded line through a line's ends).
double AwayFrom(const KObject* limit, const KPoint& point) {
    // MapPoint works in place, so x and y start as the point and end as its projection; a limit
    // that is neither a curve nor a line leaves them unchanged, giving distance 0.
    double x = point.x;
    double y = point.y;
    if (const auto* curve = dynamic_cast<const KPolyline*>(limit)) {
        curve->MapPoint(&x, &y);
    } else if (const auto* line = dynamic_cast<const KLine*>(limit)) {
        KMath::MapPoint(x, y, point.x, point.y, line->x1, line->y1, line->x2, line->y2);
    }
    return KMath::Distance(x, y, point.x, point.y);
}

// A second limit the build can read: any curve, a line only with its line
// rule (its ends are read from the rule).
bool IsReadableLimit(const KObject* hit) {
    // LimitedEnd later reads a line limit through the first two parents of its rule, so a line
    // without a line rule cannot serve.
    return dynamic_cast<const KPolyline*>(hit) || LineRuleOf(hit);
}

}  // namespace

namespace KParallelSteps {

Click OffsetClick(int n, const KObject* hit) {
    switch (n) {
    case 0:
        return hit ? Click::kStart : Click::kNothing;
    // With the figure picked, a click on empty space or on an object without any rule builds at
    // once with no limits; an object with a rule becomes the first limit only if HasFigureRule
    // accepts it.
    case 3:
        if (hit && hit->GetSource()) {
            return HasFigureRule(hit) ? Click::kLimit : Click::kNothing;
        }
        return Click::kBuild;
    // With one limit, only a readable second limit advances; any other click, empty space
    // included, does nothing, so a single limit never reaches a build.
    case 4:
        return IsReadableLimit(hit) ? Click::kLimit : Click::kNothing;
    case 5:
        return Click::kBuild;
    default:
        return Click::kNothing;
    }
}

Click TakeOffsetClick(int n, KObject* hit, const KPoint& local, KPickList& picks,
                      std::vector<KObject*>& limits) {
    const Click click = OffsetClick(n, hit);
    if (click == Click::kStart) {
        picks.Add(hit);
        // R1 is a temporary point at the click, owned by the pick list, and the rubber band adds
        // R2 that follows the mouse, which makes the caller's count 3.
        picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        picks.StartRubberBand(local.x, local.y);
    } else if (click == Click::kLimit) {
        limits.push_back(hit);
    }
    return click;
}

bool HasFigureRule(const KObject* figure) {
    const KSource* rule = figure ? figure->GetSource() : nullptr;
    return rule && (rule->GetSourceID() == KLineSource::kSourceID ||
                    rule->GetSourceID() == KCurveSource::kSourceID);
}

int Side(const KObject* figure, const KPoint& point) {
    KPoint a;
    KPoint b;
    if (const auto* curve = dynamic_cast<const KPolyline*>(figure)) {
        double x = point.x;
        double y = point.y;
        const int segment = curve->MapPoint(&x, &y);
        // A negative segment means the point was not mapped onto the curve, and the result falls
        // back to +1 as for an unknown figure.
        if (segment < 0) {
            return 1;
        }
        curve->GetTangent(segment, &a.x, &a.y, &b.x, &b.y);
    } else if (const auto* line = dynamic_cast<const KLine*>(figure)) {
        a = KPoint(line->x1, line->y1);
        b = KPoint(line->x2, line->y2);
    } else {
        return 1;
    }
    // Cross product of a→b and a→point: with a=(0,0), b=(1,0) and point=(0,1) it is 1·1 − 0·0 = 1
    // > 0, giving -1; the point (0,-1) gives +1 and any point on the line gives 0.
    const double c = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    return c > 0 ? -1 : (c < 0 ? 1 : 0);
}

void OrderLimits(const std::vector<KObject*>& limits, const KPoint& head, const KPoint& tail,
                 KObject*& atHead, KObject*& atTail) {
    atHead = nullptr;
    atTail = nullptr;
    if (limits.size() != 2) {
        return;
    }
    // Example: if limits[0] is 2 from the tail and 8 from the head, it cuts the tail and limits[1]
    // cuts the head; on a tie limits[0] takes the head.
    const bool tailNearer = AwayFrom(limits[0], tail) < AwayFrom(limits[0], head);
    atHead = tailNearer ? limits[1] : limits[0];
    atTail = tailNearer ? limits[0] : limits[1];
}

int SampleBudget(const KPolyline& curve) {
    const auto* rule = dynamic_cast<const KCurveSource*>(curve.GetSource());
    int samples = 0;
    for (int i = 0; rule && i < rule->GetPointSize(); ++i) {
        const KPoint* point = rule->GetAtPoint(i);
        // A missing rule point counts as -1 and is skipped, as is any position outside 0..1.
        const double at = point ? curve.ScaleMapPoint(point->x, point->y) : -1;
        samples += at >= 0 && at <= 1 ? 1 : 0;
    }
    return samples;
}

KSource* LimitedEnd(KPoint* end, KPolyline* curve, KPoint* a, KPoint* b, KPoint* anchor,
                    KData* width, KObject* limit) {
    if (auto* limitCurve = dynamic_cast<KPolyline*>(limit)) {
        return curve ? new KPointCurvePARInsect(end, curve, anchor, width, limitCurve)
                     : new KPointCurvePARInsect(end, a, b, anchor, width, limitCurve);
    }
    // A non-curve limit is read through its rule: its first two parents are cast to the points c
    // and e that give the cutting line.
    const KSource* rule = limit->GetSource();
    KPoint* c = KPoint::Cast(rule->GetAtSrc(0));
    KPoint* e = KPoint::Cast(rule->GetAtSrc(1));
    return curve ? new KPointCurvePARInsect(end, curve, anchor, width, c, e)
                 : new KPointCurvePARInsect(end, a, b, anchor, width, c, e);
}

}  // namespace KParallelSteps
