#pragma once

class KDC;
class KSource;

// What the circle and ruffle control points share. Three forms, told apart
// by the list counts:
// - axis: source C, one value a, constants the direction d (0 -x, 1 +x,
//   2 -y, 3 +y) and, for a ruffle, the factor k; the radius is a (times k);
// - turned: sources P, C, constant the angle (radians): P turned about C;
// - oval: sources P0, P1, C, constant the angle: a point of the oval whose
//   half-axes are |P0 C| and |P1 C|, quarter by quarter.
class KRoundPoint {
public:
    static constexpr double kHalfPi = 1.57079632679;
    static constexpr double kPi = 3.14159265358;
    static constexpr double kThreeHalfPi = 4.71238898037;
    static constexpr double kTwoPi = 6.28318530716;

    // `axisConstants` is 1 for a circle and 2 for a ruffle (the factor k
    // follows the direction). Answers 1; a list of no form computes nothing.
    static int Create(KSource& rule, int axisConstants);
    // Axis form only: the value from the point's offset along the axis.
    static int CreateData(KSource& rule, int axisConstants);
    // Follows a drag without a validity test.
    static int Drag(KSource& rule, int axisConstants, double dx, double dy);
    // An arrow from the first source to the point, then the point.
    static void DrawSelect(const KSource& rule, KDC* dc);
    static void Draw(const KSource& rule, KDC* dc);
};
