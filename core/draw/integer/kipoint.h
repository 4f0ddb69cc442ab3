#pragma once

#include <cstdint>

// A point of the marker side's integer plane (thousandths of a millimetre).
// Every computed coordinate is truncated toward zero.
class KIPoint {
public:
    KIPoint() = default;
    KIPoint(int32_t px, int32_t py) : x(px), y(py) {}
    KIPoint(const KIPoint& other) = default;
    KIPoint& operator=(const KIPoint& other) = default;
    virtual ~KIPoint();

    void Move(int32_t dx, int32_t dy);
    // Turns the point about (cx, cy) by a radians (counterclockwise as
    // displayed); nothing when a = 0.
    void Rotate(int32_t cx, int32_t cy, double a);
    // Mirrors the point across the line through (x1, y1) and (x2, y2);
    // nothing when those are equal.
    void Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    bool PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const;

    // Writes (x, y) turned about (cx, cy) by a; (x, y) itself when a = 0.
    static void Rotate(int32_t* ox, int32_t* oy, int32_t x, int32_t y, int32_t cx, int32_t cy,
                       double a);
    // Writes the mirror image of (px, py); nothing when the line points are equal.
    static void GetSymmetryPoint(int32_t* ox, int32_t* oy, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2, int32_t px, int32_t py);
    static int Sign(double v);
    static double Radian(double degrees);
    static double Angle(double radians);

    // A computed coordinate: truncated toward zero, held at the edge of the
    // 32-bit range instead of overflowing (0 for NaN).
    static int32_t Trunc(double v);

    int32_t x = 0;
    int32_t y = 0;
};
