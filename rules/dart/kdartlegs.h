#pragma once

class KDC;
class KPoint;
class KPolyline;
class KSource;

// The geometry the dart rules share: the two legs S0-S1 and S2-S3 of a
// dart, their apex and the mirror images across a leg.
class KDartLegs {
public:
    // Reads the legs from the first four sources of the rule.
    explicit KDartLegs(const KSource& rule);

    // Whether the legs cross; the apex is then (ix, iy).
    bool HasApex() const { return m_hasApex; }
    double ix = 0, iy = 0;
    const KPoint* s[4] = {nullptr, nullptr, nullptr, nullptr};

    // (px, py) mirrored across the line through (x1, y1) and (x2, y2); the
    // point itself when the line has no direction.
    static void Reflect(double& ox, double& oy, double x1, double y1, double x2, double y2,
                        double px, double py);
    // The crossing nearest (x2, y2) of the curve with the ray from (x1, y1)
    // through (x2, y2); false with none.
    static bool RayCrossing(const KPolyline& curve, double& ox, double& oy, double x1, double y1,
                            double x2, double y2);
    // The point (x1, y1) moved `length` further along from (x0, y0).
    static void Push(double& ox, double& oy, double x0, double y0, double x1, double y1,
                     double length);

private:
    bool m_hasApex = false;
};
