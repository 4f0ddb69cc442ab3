#pragma once

#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"

class KPoint;

// What the circle and ruffle control points share. Three forms, told apart
// by the list counts:
// - axis: source C, one value a, constants the direction d (0 -x, 1 +x,
//   2 -y, 3 +y) and, for a ruffle, the factor k; the radius is a (times k);
// - turned: sources P, C, constant the angle (radians): P turned about C;
// - oval: sources P0, P1, C, constant the angle: a point of the oval whose
//   half-axes are |P0 C| and |P1 C|, quarter by quarter.
class KRoundPoint : public KSource {
public:
    static constexpr double kHalfPi = 1.57079632679;
    static constexpr double kPi = 3.14159265358;
    static constexpr double kThreeHalfPi = 4.71238898037;
    static constexpr double kTwoPi = 6.28318530716;

    int IsValidate() const override { return 1; }
    // Answers 1; a list of no form computes nothing.
    int Create() override;
    // Axis form only: the value from the point's offset along the axis.
    int CreateData() override;
    // Follows a drag without a validity test.
    int Draging(double dx, double dy) override;
    void Draw(KDC* dc) const override;
    // An arrow from the first source to the point, then the point.
    void DrawSelect(KDC* dc) const override;

protected:
    // `axisConstants` is 1 for a circle and 2 for a ruffle (the factor k
    // follows the direction).
    KRoundPoint(const char* name, int axisConstants);
    // Axis form without its place: a ruffle adds its factor first.
    KRoundPoint(const char* name, int axisConstants, KPoint* dest, KPoint* c, KData* a, int d);
    // Turned and oval forms, placed.
    KRoundPoint(const char* name, int axisConstants, KPoint* dest, KPoint* p, KPoint* c,
                double angle);
    KRoundPoint(const char* name, int axisConstants, KPoint* dest, KPoint* p0, KPoint* p1,
                KPoint* c, double angle);

    // A constant of the type holding the value.
    static KData Constant(KDataTypeEnum type, double value);

private:
    int m_axisConstants;
};
