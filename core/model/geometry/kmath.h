#pragma once

#include <string>
#include <vector>

// Plane geometry on world millimetres, shared by every object, rule and tool.
//
// Conventions every caller relies on:
// - x grows to the right and y grows downward as displayed (no flip);
// - a direction angle is atan2(-dy, dx) in [0, 2*pi): it grows counterclockwise
//   as displayed, and Rotate turns points in that sense;
// - u is the unit direction P1->P2 and n = (uy, -ux) is u turned a quarter turn
//   in that sense; positive offsets across a line go along n;
// - a point list is two parallel vectors X and Y; segment i joins points i and
//   i + 1; routines that produce points append unless they say otherwise;
// - degenerate input (equal points, zero lengths, parallel, vertical and
//   horizontal lines) is handled with exact comparisons and never throws.
class KMath {
public:
    // Intersection flags of IntersectPoint (segment and segment): one of the
    // first five for the position on the first segment plus one of the last
    // five for the position on the second.
    static constexpr int kBeforeFirst = 0x1;   // t1 < 0
    static constexpr int kBeyondFirst = 0x2;   // t1 > 1
    static constexpr int kAtFirstStart = 0x10; // t1 = 0
    static constexpr int kAtFirstEnd = 0x20;   // t1 = 1
    static constexpr int kInsideFirst = 0x100; // 0 < t1 < 1
    static constexpr int kBeforeSecond = 0x4;
    static constexpr int kBeyondSecond = 0x8;
    static constexpr int kAtSecondStart = 0x40;
    static constexpr int kAtSecondEnd = 0x80;
    static constexpr int kInsideSecond = 0x200;
    // Two directions count as parallel when their determinant is below this.
    static constexpr double kParallelEpsilon = 1e-6;

    KMath();
    virtual ~KMath();

    // The flag word for parameter t1 on the first segment and t2 on the
    // second (0 at the start, 1 at the end of each).
    static int GetIntersectFlags(double t1, double t2);

    // Small routines.
    static int Sign(double x);
    static double Radian(double degrees);
    // Radians to degrees.
    static double Angle(double radians);
    // Edges count as inside.
    static bool PtIsInRect(double x, double y, double left, double top, double right,
                           double bottom);
    // Evaluates a numeric expression (numbers, + - * / and parentheses); false
    // with *value 0 when the text is not such an expression.
    static bool CalValue(std::string text, double* value);
    static double Distance(double x1, double y1, double x2, double y2);
    // Position of P along P1P2 measured in x (in y for a vertical line).
    static double Scale(double px, double py, double x1, double y1, double x2, double y2);
    static void ScalePoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                           double t);
    // The point at distance d from P1 towards P2 (P1 when P1 = P2).
    static void LengthPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                            double d);
    // P moved by d along u.
    static void GetExtendPoint(double& ox, double& oy, double x1, double y1, double x2,
                               double y2, double px, double py, double d);
    // P + d1*u + d2*n.
    static void Displacement(double& ox, double& oy, double px, double py, double x1,
                             double y1, double x2, double y2, double d1, double d2);
    // P1 + d1*u + d2*n.
    static void Displacement(double& ox, double& oy, double x1, double y1, double x2, double y2,
                             double d1, double d2);
    // P + d*n.
    static void GetVertPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                             double px, double py, double d);
    // (x, y) turned about (cx, cy) by a; the direction angle grows by a.
    static void Rotate(double& ox, double& oy, double x, double y, double cx, double cy,
                       double a);
    // (x + len*cos a, y + len*sin a): note the y sign, this is not the inverse
    // of the two-point Angle.
    static void Vector(double& ox, double& oy, double x, double y, double a, double len);
    static void ReverseVector(double x1, double y1, double x2, double y2, double* a,
                              double* len);
    // Foot of the perpendicular from P on the line P1P2 (P1 when P1 = P2).
    static void MapPoint(double& ox, double& oy, double px, double py, double x1, double y1,
                         double x2, double y2);
    // Mirror image of P across the line P1P2; nothing written when P1 = P2.
    static void GetSymmetryPoint(double& ox, double& oy, double x1, double y1, double x2,
                                 double y2, double px, double py);
    // Signed distance from P1 to the foot of P, positive towards P2.
    static double Length(double px, double py, double x1, double y1, double x2, double y2);
    // x of the line P1P2 at height y; *x is 0 and the result false for a
    // horizontal line.
    static bool GetCoordinateX(double* x, double x1, double y1, double x2, double y2, double y);
    // y of the line P1P2 at abscissa x; *y is 0 and the result false for a
    // vertical line.
    static bool GetCoordinateY(double* y, double x1, double y1, double x2, double y2, double x);
    // Removes consecutive duplicate points (exact comparison).
    static void Trim(std::vector<double>& X, std::vector<double>& Y);
    // Not implemented: says so through the prompt and writes nothing.
    static void GetClingPoint(double& x, double& y, const std::vector<double>& X,
                              const std::vector<double>& Y);

    // Angles and distances.
    // Angle between sides a and b of a triangle, opposite side c.
    static double Angle(double a, double b, double c);
    // Direction angle of P1->P2 in [0, 2*pi); 0 when P1 = P2.
    static double Angle(double x1, double y1, double x2, double y2);
    // Signed angle at P1 by which P1->P2 turns onto P1->P3, in [-pi, pi].
    static double Angle(double x1, double y1, double x2, double y2, double x3, double y3);
    // Signed distance of P from the line P1P2: (P - P1) . n, 0 when P1 = P2.
    static double Distance(double px, double py, double x1, double y1, double x2, double y2);

    // Relations.
    // Whether the foot of P falls on the segment (its distance is not looked at).
    static int PtInLine(double px, double py, double x1, double y1, double x2, double y2,
                        int inclusive);
    // First segment crossing height y: its index, or -1 with x untouched.
    static int GetCoordinateX(double& x, const std::vector<double>& X,
                              const std::vector<double>& Y, double y);
    // First segment crossing abscissa x: its index, or -1 with y untouched.
    static int GetCoordinateY(double& y, const std::vector<double>& X,
                              const std::vector<double>& Y, double x);
    // 0 degenerate, 1 beyond P1, 2 beyond P2, 3 within (ends included).
    static int GetPointSegmentRelationFlag(double px, double py, double x1, double y1, double x2,
                                           double y2);
    // A vertical line: 1 left of it, 2 right of it, 3 on it. Otherwise 4 when
    // P lies below the line as displayed (larger y), 3 on it or above.
    static int GetPointLineRelationFlag(double px, double py, double x1, double y1, double x2,
                                        double y2);
    // 0 same line, 1 parallel, 2 perpendicular, 3 otherwise.
    static int GetLineLineRelationFlag(double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4);
    // P carried with segment P1P2 onto segment P3P4 (translate, scale, turn).
    static void RelativePoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4, double px, double py);

    // Intersections.
    // Segment P1P2 and segment P3P4: the flag word, 0 (nothing written) when
    // parallel.
    static int IntersectPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4);
    // First crossing of the line P1P2 with the polyline: mode 1 not behind P1,
    // mode 2 not beyond P2, other modes the whole line. Segment index or -1.
    static constexpr int kWholeLine = 0;
    static int IntersectPoint(double& ox, double& oy, double x1, double y1, double x2, double y2,
                              const std::vector<double>& X, const std::vector<double>& Y,
                              int mode);
    // Every crossing of segment P1P2 with the polyline, appended; size of OX.
    static int IntersectPoint(std::vector<double>& OX, std::vector<double>& OY, double x1,
                              double y1, double x2, double y2, const std::vector<double>& X,
                              const std::vector<double>& Y);
    // First crossing of two polylines: index in A or -1; the int is not used.
    static int IntersectPoint(double& ox, double& oy, const std::vector<double>& AX,
                              const std::vector<double>& AY, const std::vector<double>& BX,
                              const std::vector<double>& BY, int unused);
    // Every crossing of two polylines, appended; size of OX.
    static int IntersectPoint(std::vector<double>& OX, std::vector<double>& OY,
                              const std::vector<double>& AX, const std::vector<double>& AY,
                              const std::vector<double>& BX, const std::vector<double>& BY);
    // One crossing of the line P1P2 with a circle; false when it misses.
    static bool IntersectPoint(double& ox, double& oy, double x1, double y1, double x2,
                               double y2, double cx, double cy, double r);
    // Crossings of the line P1P2 with a circle into emptied OX/OY; a line
    // that misses gives its point nearest the centre. Size of OX (1 or 2).
    static int IntersectPoint(std::vector<double>& OX, std::vector<double>& OY, double cx,
                              double cy, double x1, double y1, double x2, double y2, double r);
    // Crossings of a polyline with a circle into emptied OX/OY; size of OX.
    static int IntersectPoint(std::vector<double>& OX, std::vector<double>& OY, double cx,
                              double cy, const std::vector<double>& X,
                              const std::vector<double>& Y, double r);
    // One crossing of the circles (P1, r1) and (P2, r2); false when they miss
    // or are concentric.
    static bool IntersectPoint(double& ox, double& oy, double x1, double y1, double x2,
                               double y2, double r1, double r2);

    // Constructions.
    // Corners of a rectangle w long along a and 2h across, centred at C,
    // written to elements 0..3 (the vectors grow to 4 when shorter).
    static void GetRectPoint(std::vector<double>& X, std::vector<double>& Y, double cx,
                             double cy, double w, double h, double a);
    // Snaps P2 to the nearest principal direction from P1; the snap code.
    static int GetRelativePositon(double* ox, double* oy, double x1, double y1, double x2,
                                  double y2);
    // Foot of P on the line through P3 parallel to P1P2.
    static void GetParallelPoint(double* ox, double* oy, double x1, double y1, double x2,
                                 double y2, double x3, double y3, double px, double py);
    // The line through P parallel to P1P2 crossed with segment P3P4: the flags.
    static int GetParallelPoint(double* ox, double* oy, double x1, double y1, double x2,
                                double y2, double x3, double y3, double x4, double y4, double px,
                                double py);
    // The nearest crossing of the line through P parallel to P1P2 with the
    // polyline (mode 1 not behind P, mode 2 not beyond); false with none.
    static bool GetParallelPoint(double* ox, double* oy, double x1, double y1, double x2,
                                 double y2, const std::vector<double>& X,
                                 const std::vector<double>& Y, double px, double py, int mode);
    // As above without a mode, falling back to the extended end segments.
    static bool GetParallelPoint2(double* ox, double* oy, double x1, double y1, double x2,
                                  double y2, const std::vector<double>& X,
                                  const std::vector<double>& Y, double px, double py);
    // -1 counterclockwise as displayed, 1 clockwise, 0 collinear.
    static int Direct(double x1, double y1, double x2, double y2, double x3, double y3);
    // The same over the closed ring of n points.
    static int Direct(const double* X, const double* Y, int n);
    // Turns P1P2 as a rigid bar so that P1 moves h1 and P2 moves h2 along n.
    static void SectorPoint(double& ox1, double& oy1, double& ox2, double& oy2, double x1,
                            double y1, double x2, double y2, double h1, double h2);

    // Simplification.
    // Index in (first, last) of the most negative signed distance from the
    // line first-last; -1 when there is no interior index.
    static int MaxDPoint(const std::vector<double>& X, const std::vector<double>& Y, int first,
                         int last);
    // Farthest-point simplification in place: only points farther than the
    // tolerance strictly survive.
    static void FlatLine(std::vector<double>& X, std::vector<double>& Y, double tolerance);
    // Keeps at most count most significant points, in place.
    static void GetOKeyPoint(std::vector<double>& X, std::vector<double>& Y, int count);
};
