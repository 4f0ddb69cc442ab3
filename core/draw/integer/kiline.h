#pragma once

#include <cstdint>

// A segment of the marker side's integer plane, and the static routines on
// integer coordinates that the integer point lists are built from.
//
// Coordinates are signed 32-bit; every computed coordinate is truncated
// toward zero. Products of coordinates are formed in 64 bits (32-bit ones
// overflow past 46 mm), exact while coordinates stay within +-2^29 units
// (about 500 m). Intersection flag words are those of KMath::IntersectPoint.
class KILine {
public:
    KILine() = default;
    KILine(int32_t ax, int32_t ay, int32_t bx, int32_t by);
    KILine(const KILine& other) = default;
    KILine& operator=(const KILine& other) = default;
    virtual ~KILine();

    void Move(int32_t dx, int32_t dy);
    // Turns both ends about (cx, cy) by a radians; nothing when a = 0.
    void Rotate(int32_t cx, int32_t cy, double a);
    // Mirrors both ends; nothing when the line points are equal.
    void Symmetry(int32_t ax, int32_t ay, int32_t bx, int32_t by);
    void Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    // Whether the segment's supporting line crosses the rectangle, once the
    // segment is not wholly beyond one of its sides (the right edge is
    // excluded from the x tests).
    bool PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const;
    void GetCenter(int32_t* x, int32_t* y) const;
    double Distance() const;
    double GetLength() const;
    // Signed distance of the point from this line.
    double Distance(int32_t px, int32_t py) const;
    // 0 or 1 for the end equal to (x, y), else -1.
    int FindPoint(int32_t x, int32_t y) const;
    // Projects the point onto this line in place; returns 1.
    int MapPoint(int32_t* px, int32_t* py) const;
    // The segment A-B (first) crossed with this segment (second).
    int IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx,
                       int32_t by) const;
    bool PtInLine(int32_t px, int32_t py, bool ends) const;

    static double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Signed distance of P from the line A-B: positive counterclockwise of
    // the direction as displayed, 0 when A = B.
    static double Distance(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2);
    // Whether P lies in the strip across the segment A-B (its distance from
    // the line is not looked at); the ends count when `ends` is true.
    static bool PtInLine(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         bool ends);
    // Crossing of the lines A-B and C-D and its flag word; 0 (nothing
    // written) when parallel.
    static int IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx,
                              int32_t by, int32_t cx, int32_t cy, int32_t dx, int32_t dy);
    // Projects P onto the line A-B in place; returns 1.
    static int MapPoint(int32_t* px, int32_t* py, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2);
    // P moved by len in the direction A->B (P itself when A = B).
    static void GetExtendPoint(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, int32_t px, int32_t py, double len);
    // P moved by d at right angles to A->B (Displacement with along 0).
    static void GetVertPoint(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2, int32_t px, int32_t py, double d);
    // P moved along A->B and across it (to its right in a frame with y up).
    static void Displacement(int32_t* ox, int32_t* oy, int32_t px, int32_t py, int32_t x1,
                             int32_t y1, int32_t x2, int32_t y2, double along, double across);
    // A moved along and across A->B.
    static void Displacement(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2, double along, double across);
    // x of the line at height y; *ox is 0 and the result false when horizontal.
    static bool GetCoordinateX(int32_t* ox, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t y);
    // y of the line at abscissa x; *oy is 0 and the result false when vertical.
    static bool GetCoordinateY(int32_t* oy, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t x);
    // Orientation of A, B, C: -1 counterclockwise as displayed, 1 clockwise,
    // 0 collinear.
    static int Direct(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    // Direction angle A->B in [0, 2*pi), measured with y growing downward.
    static double Angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Signed angle at A from A-B to A-C (side lengths truncated to integers).
    static double Angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    // Angle opposite side c in a triangle of sides a, b, c.
    static double Angle(int32_t a, int32_t b, int32_t c);

    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
};
