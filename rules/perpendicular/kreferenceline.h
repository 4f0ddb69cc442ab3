#pragma once

class KPoint;
class KSource;

// The reference direction of the rules that measure from a point P along or
// across a line: the line A-B (sources A, B, P), the curve's tangent at P
// (curve, P), or the tangent at P of the part of the curve between the places
// nearest A and B (A, curve, B, P).
class KReferenceLine {
public:
    // The direction T1 -> T2 and the point P of a rule of one of those shapes;
    // false when the curve gives no direction.
    static bool Find(const KSource& rule, KPoint& t1, KPoint& t2, KPoint*& p);
};
