#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"

class KData;
class KObject;
class KPickList;
class KPolyline;
class KSource;

// The steps the two parallel tools share: the side the pointer shows, the
// offset picks after the base (side indicator and limits), which limit cuts
// which end, how finely a curve is followed and the rule of a cut-off end.
namespace KParallelSteps {

// What a left click does to the offset picks [F, R1, R2] (with one or two
// limits kept beside them) at the pick step n: 0 idle, 3 with the figure,
// 4 and 5 with one or two limits.
enum class Click { kNothing, kStart, kLimit, kBuild };
// The hit is what the frame found for lines and curves (or null).
Click OffsetClick(int n, const KObject* hit);
// The click done on the picks: a start makes them [hit, R1, R2] at the
// local point, a limit is kept beside them; a build is the caller's.
Click TakeOffsetClick(int n, KObject* hit, const KPoint& local, KPickList& picks,
                      std::vector<KObject*>& limits);

// Whether the figure is a line or curve made by a line or curve rule.
bool HasFigureRule(const KObject* figure);

// +1, -1 or 0: the side of the point against the figure (the tangent of a
// curve's nearest segment, a line's own ends); +1 for other figures.
int Side(const KObject* figure, const KPoint& point);

// The limits cutting the head and the tail end: only the first limit is
// measured, and it cuts the tail exactly when the tail is nearer to it.
// Both null unless two limits are given.
void OrderLimits(const std::vector<KObject*>& limits, const KPoint& head, const KPoint& tail,
                 KObject*& atHead, KObject*& atTail);

// The number of points of the curve's rule that lie on it (relative
// position within 0..1); 0 for a curve without a curve rule.
int SampleBudget(const KPolyline& curve);

// The rule of a parallel end at the anchor, cut off by the limit: a curve
// limit itself, a line limit by the first two parents of its rule. The base
// is the curve, or (without one) the line a-b.
KSource* LimitedEnd(KPoint* end, KPolyline* curve, KPoint* a, KPoint* b, KPoint* anchor,
                    KData* width, KObject* limit);

}  // namespace KParallelSteps
