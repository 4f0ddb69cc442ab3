#pragma once

#include <vector>

class KPolyline;

// Turns geometric descriptions into point lists: a smooth curve through
// points whose kinds say where it has corners, rational quadratic Bezier
// stretches or spline stretches; circular and elliptic arcs sampled every 2
// degrees; and the even resampling of a path. Output is appended.
class KSpline {
public:
    KSpline();
    virtual ~KSpline();

    // Parameter step at which Bezier stretches are sampled.
    static constexpr double kBezierStep = 0.05;

    // Removes consecutive duplicate points (and their kinds).
    void Trim();
    // Appends the curve through the points to the output; 0 with fewer than
    // 2 points, else 1.
    int Create(KPolyline& output);

    // Appends the arc (cx + r cos a, cy - r sin a) for a from a0 to a1 every
    // 2 degrees, then the end at a1; only the end when a1 < a0, nothing when
    // they are equal. Returns 1.
    static int CreateCircle(KPolyline& output, double cx, double cy, double r, double a0,
                            double a1);
    // The same for an ellipse with radii |rx|, |ry|.
    static int CreateEllipse(KPolyline& output, double cx, double cy, double rx, double ry,
                             double a0, double a1);
    // A one-point arc stretch as its chord: appends (x1, y1) and (x2, y2);
    // the first point (c1, c2) is not used.
    static void CreateCircle(double c1, double c2, double x1, double y1, double x2, double y2,
                             std::vector<double>& X, std::vector<double>& Y);
    // Appends points step apart along the path of n points, starting with
    // the first and ending with the last.
    static void CreateFlatPoint(std::vector<double>& X, std::vector<double>& Y, const double* px,
                                const double* py, int n, int step);

    // The input, filled by the owner before Create. Kind per point: 0 a
    // corner, > 0 the weight of a Bezier control point, < 0 a spline point.
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_kind;

private:
    double Kind(int i) const;
};
