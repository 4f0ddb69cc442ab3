#pragma once

#include <string_view>

#include "platform/surface/kpen.h"

class KDC;
class KData;
class KPoint;
class KPolyline;
class KSource;

// What the rules of the library share: typed access to their lists, the test
// of a list shape, the recording of a dragged value and the pen and strokes
// of the construction lines.
//
// A file may put any object where a rule expects a point or a curve, so every
// access checks the kind and answers null for the wrong one.
class KRuleAids {
public:
    // The first destination as a point; null when absent or not a point.
    static KPoint* DestPoint(const KSource& rule);
    // The source at the position as a point or a curve; null otherwise.
    static KPoint* SrcPoint(const KSource& rule, int index);
    static KPolyline* SrcCurve(const KSource& rule, int index);
    // The value at the position in internal units; 0 when absent.
    static double Value(const KSource& rule, int index);
    // Stores a value taken from a dragged destination: a formula is kept
    // with the difference appended, a number replaced.
    static void Record(const KSource& rule, int index, double value);
    // The direction of the curve at its place nearest (x, y) as two points;
    // false for a curve of fewer than two points.
    static bool Tangent(const KPolyline& curve, double x, double y, KPoint& t1, KPoint& t2);

    // Whether the rule holds one destination point, exactly the sources that
    // `kinds` names in order ('P' a point, 'C' a curve) and `values` values.
    static bool HasShape(const KSource& rule, std::string_view kinds, int values);

    // A stored number as a whole number (the fraction dropped); `fallback`
    // when it is not finite or beyond the range of int, so that a damaged file
    // cannot make a flag, a mode or a count undefined.
    static int Whole(double value, int fallback);
    // The constant at the position as a whole number; `fallback` when absent
    // or not a whole number Whole can give.
    static int WholeConstant(const KSource& rule, int index, int fallback);

    // The dotted pen of construction lines in the selection colour of the
    // settings (pure red without settings); answers the pen it replaced.
    static KPen SelectAidPen(KDC* dc);
    // A construction line from (x1, y1) to an arrowhead at (x2, y2).
    static void Arrow(KDC* dc, double x1, double y1, double x2, double y2);
    // A plain construction line.
    static void Line(KDC* dc, double x1, double y1, double x2, double y2);
    static void Line(KDC* dc, const KPoint& a, const KPoint& b);
    static void Curve(KDC* dc, const KPolyline& curve);
};
