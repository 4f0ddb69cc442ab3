/*
 * Helpers that read the curve rule behind an object, a KCurveSource reached through GetSource, to
 * draw, hit-test and list its points and segments. They also search a frame's rules for sliding
 * points on a curve, and snap a drag to one of eight direction codes. Each lookup answers null or
 * -1 when the object has no curve rule, so callers may pass any picked object.
 */
#include "drafttools/drafting/kcurvetoolhelpers.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "pattern/model/kframe.h"

namespace {

// 180 divided by pi, which turns KMath::Angle's radians into degrees.
constexpr double kDegreesPerRadian = 57.29577951326093;
// The share of the distance a diagonal snap keeps on each axis.
constexpr double kDiagonal = 0.707;

// A null object, or one made by another kind of rule, gives null.
KCurveSource* CurveRuleOf(const KObject* object) {
    return object ? dynamic_cast<KCurveSource*>(object->GetSource()) : nullptr;
}

// Scans the rule's points in index order and answers the first one within the frame's pick
// tolerance of (x, y). Null entries are skipped, and so are points the rule does not mark free
// when freeOnly is set.
KPoint* FindRulePointAt(KObject* object, KDC* dc, double x, double y, bool freeOnly) {
    const KCurveSource* rule = CurveRuleOf(object);
    if (!rule) {
        return nullptr;
    }
    for (int i = 0; i < rule->GetPointSize(); ++i) {
        KPoint* point = rule->GetAtPoint(i);
        if (point && (!freeOnly || rule->IsFreePoint(i)) &&
            point->PtIsOn(dc, x, y, KFrame::kPickTolerance)) {
            return point;
        }
    }
    return nullptr;
}

}  // namespace

// The angle is folded into 0 to 90 degrees from the horizontal: first reduced below 180, then
// mirrored when above 90. For example, 150 becomes 30, which snaps to the horizontal.
int SnapDirection(double& x, double& y, double x1, double y1, double x2, double y2) {
    double f = KMath::Angle(x1, y1, x2, y2) * kDegreesPerRadian;
    if (f >= 180) {
        f -= 180;
    }
    if (f > 90) {
        f = 180 - f;
    }
    if (f <= 30) {
        x = x2;
        y = y1;
        return x2 <= x1 ? 1 : 2;
    }
    if (f >= 60) {
        x = x1;
        y = y2;
        return y2 <= y1 ? 4 : 8;
    }
    // Between 30 and 60 degrees both axes move by the same m. For example, from (0,0) to (6,8) the
    // angle is about 53 degrees and the distance 10, so m is 7.07, the place is (7.07, 7.07) and
    // the code is 128.
    const double m = static_cast<float>(kDiagonal * KMath::Distance(x1, y1, x2, y2));
    x = x2 > x1 ? x1 + m : x1 - m;
    y = y2 > y1 ? y1 + m : y1 - m;
    if (x2 < x1) {
        return y2 < y1 ? 16 : 32;
    }
    return y2 < y1 ? 64 : 128;
}

void DrawCurveFreePoints(KDC* dc, KObject* object) {
    const KCurveSource* rule = CurveRuleOf(object);
    if (!rule) {
        return;
    }
    for (int i = 0; i < rule->GetPointSize(); ++i) {
        const KPoint* point = rule->GetAtPoint(i);
        if (point && rule->IsFreePoint(i)) {
            dc->DrawCross(point->x, point->y);
        }
    }
}

KPoint* FindCurvePointAt(KObject* object, KDC* dc, double x, double y) {
    return FindRulePointAt(object, dc, x, y, false);
}

KPoint* FindCurveFreePointAt(KObject* object, KDC* dc, double x, double y) {
    return FindRulePointAt(object, dc, x, y, true);
}

// Walks every rule of the frame. Only sliding-point rules whose single source is this curve count,
// and the point tested is each one's first destination.
KPoint* FindSlipPointAt(KFrame* frame, KPolyline* curve, KDC* dc, double x, double y) {
    if (!frame || !curve) {
        return nullptr;
    }
    for (int i = 0; i < frame->GetSourceCount(); ++i) {
        const KSource* rule = frame->GetAtSource(i);
        if (!rule || rule->GetSourceID() != KCurveSlipPointSource::kSourceID ||
            rule->GetSrcCount() != 1 || rule->GetAtSrc(0) != curve) {
            continue;
        }
        auto* point = dynamic_cast<KPoint*>(rule->GetAtDest(0));
        if (point && point->PtIsOn(dc, x, y, KFrame::kPickTolerance)) {
            return point;
        }
    }
    return nullptr;
}

// Both outputs start at -1 so every early return reports nothing hit. Segments count from 1 while
// GetSegmentType counts from 0, hence segment - 1; a segment of 0 or below leaves the type at -1.
void GetCurveSegmentAt(int& segment, int& type, KObject* object, KDC* dc, double x, double y) {
    segment = -1;
    type = -1;
    const KCurveSource* rule = CurveRuleOf(object);
    if (!rule || object->MapPoint(&x, &y) < 0) {
        return;
    }
    segment = rule->PtOnSegment(dc, x, y);
    if (segment > 0) {
        type = rule->GetSegmentType(segment - 1);
    }
}
