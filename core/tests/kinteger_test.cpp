#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/draw/integer/kicomline.h"
#include "core/draw/integer/kiline.h"
#include "core/draw/integer/kipoint.h"
#include "core/draw/integer/kipolygon.h"
#include "core/draw/integer/kipolyline.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"

namespace {

using Coords = std::vector<int32_t>;

// Marker units are thousandths of a millimetre: a piece 2 m wide spans
// 2,000,000 units, far past the 46,340 at which 32-bit products overflow.
constexpr int32_t kTwoMetres = 2000000;

KIPolygon Polygon(const Coords& x, const Coords& y) {
    KIPolygon polygon;
    polygon.x = x;
    polygon.y = y;
    return polygon;
}

KIPolyline Polyline(const Coords& x, const Coords& y) {
    KIPolyline polyline;
    polyline.x = x;
    polyline.y = y;
    return polyline;
}

KIPolygon Square(int32_t size) {
    return Polygon({0, size, size, 0}, {0, 0, size, size});
}

// The outermost crossings of the line A-B with an outline.
struct Crossings {
    bool found = false;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int e1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int e2 = 0;
};

Crossings Cross(const KIPolygon& polygon, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    Crossings c;
    c.found = polygon.IntersectPoint(&c.x1, &c.y1, &c.e1, &c.x2, &c.y2, &c.e2, ax, ay, bx, by);
    return c;
}

}  // namespace

TEST(KIPoint, RotationTruncatesTowardZero) {
    KIPoint p(10, 0);
    p.Rotate(0, 0, 1.5707963267948966);
    EXPECT_EQ(p.x, 0);  // the tiny cosine term truncates to 0
    EXPECT_EQ(p.y, -10);

    // sin(30 degrees) in the suite's radians is just under a half: -499.99999...
    // truncates one unit nearer to zero.
    KIPoint q(1000, 0);
    q.Rotate(0, 0, KMath::Radian(30));
    EXPECT_EQ(q.x, 866);
    EXPECT_EQ(q.y, -499);

    KIPoint same(7, -3);
    same.Rotate(100, 100, 0);
    EXPECT_EQ(same.x, 7);
    EXPECT_EQ(same.y, -3);
    int32_t x = 1;
    int32_t y = 1;
    KIPoint::Rotate(&x, &y, 7, -3, 100, 100, 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -3);

    // Computed independently with python3's math (trunc of the rotated
    // coordinates), on coordinates of a 2 m piece.
    KIPoint::Rotate(&x, &y, 1000000, 0, 0, 0, 0.3);
    EXPECT_EQ(x, 955336);
    EXPECT_EQ(y, -295520);
    KIPoint::Rotate(&x, &y, kTwoMetres, 1500000, 100000, -50000, 0.7);
    EXPECT_EQ(x, 2551737);
    EXPECT_EQ(y, -88508);
}

TEST(KIPoint, MirrorAcrossLines) {
    struct Case { int32_t x1, y1, x2, y2, px, py, ox, oy; const char* why; };
    const Case cases[] = {
        {0, 0, 0, 10, 3, 5, -3, 5, "vertical"},
        {0, 0, 10, 10, 3, 5, 5, 3, "diagonal"},
        {0, 2, 5, 2, 3, 5, 3, -1, "horizontal"},
        {4, 4, 4, 4, 3, 5, 3, 5, "equal line points: unchanged"},
        // The foot (790165.6, 592624.2) truncates before doubling; computed
        // independently with python3's fractions.
        {0, 0, kTwoMetres, 1500000, 1234567, 89, 345763, 1185159, "2 m oblique"},
    };
    for (const Case& c : cases) {
        KIPoint p(c.px, c.py);
        p.Symmetry(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(p.x, c.ox) << c.why;
        EXPECT_EQ(p.y, c.oy) << c.why;
    }
    int32_t x = -1;
    int32_t y = -1;
    KIPoint::GetSymmetryPoint(&x, &y, 4, 4, 4, 4, 3, 5);
    EXPECT_EQ(x, -1);  // nothing written
    EXPECT_EQ(y, -1);

    KILine line(1, 2, 3, 4);
    line.Symmetry(0, 0, 0, 10);
    EXPECT_EQ(line.x0, -1);
    EXPECT_EQ(line.x1, -3);
    EXPECT_EQ(line.y0, 2);
}

TEST(KIPoint, BoxesAndComputedCoordinates) {
    KIPoint p(3, 4);
    int32_t l = 0;
    int32_t t = 0;
    int32_t r = 0;
    int32_t b = 0;
    p.Rect(l, t, r, b);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(t, 4);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(p.PtInRect(3, 4, 3, 4));
    EXPECT_FALSE(p.PtInRect(4, 0, 9, 9));
    p.Move(-5, 6);
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, 10);

    EXPECT_EQ(KIPoint::Trunc(-2.9), -2);
    EXPECT_EQ(KIPoint::Trunc(2.9), 2);
    EXPECT_EQ(KIPoint::Trunc(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(KIPoint::Trunc(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(KIPoint::Trunc(std::nan("")), 0);
    EXPECT_EQ(KIPoint::Sign(-0.5), -1);
    EXPECT_EQ(KIPoint::Radian(180), KMath::Radian(180));
}

TEST(KILine, RectangleCrossing) {
    struct Case { int32_t x0, y0, x1, y1; bool crosses; const char* why; };
    const Case cases[] = {
        {0, 0, 10, 0, true, "both ends outside, passes through"},
        {0, 5, 10, 5, false, "below the rectangle"},
        {3, 0, 5, 0, true, "wholly inside"},
        {8, -5, 8, 5, false, "on the right edge: both x >= r"},
        {2, -5, 2, 5, false, "on the left edge: both x <= l"},
        {-5, -5, 15, 5, true, "diagonal through"},
        {-10, 10, 0, 20, false, "beside, in no band"},
        {0, -1, 10, -1, false, "along the top edge: both y <= t"},
        {0, 0, 2, 0, false, "touching the left edge from outside"},
        {7, 0, 9, 0, true, "leaving through the right edge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KILine(c.x0, c.y0, c.x1, c.y1).PtInRect(2, -1, 8, 1), c.crosses) << c.why;
    }
}

TEST(KILine, IntersectionFlags) {
    struct Case {
        int32_t ax, ay, bx, by, cx, cy, dx, dy;
        int flags;
        int32_t ox, oy;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 5, -5, 5, 5, 0x100 | 0x200, 5, 0, "crossing"},
        {0, 0, 10, 0, 5, 5, 5, -5, 0x100 | 0x200, 5, 0, "second reversed"},
        {0, 0, 10, 0, 10, -5, 10, 5, 0x20 | 0x200, 10, 0, "at the first's end"},
        {0, 0, 10, 0, 0, 0, 0, 5, 0x10 | 0x40, 0, 0, "shared start"},
        {0, 0, 10, 0, 20, 5, 20, 1, 0x2 | 0x8, 20, 0, "beyond both"},
        {0, 0, 10, 0, 0, 3, 10, 3, 0, 0, 0, "parallel"},
        {0, 0, 10, 0, 2, 0, 8, 0, 0, 0, 0, "collinear"},
        {4, 4, 4, 4, 0, 0, 9, 9, 0, 0, 0, "zero-length segment"},
        // A 2 m cross: the determinant is -6e12.
        {0, 0, kTwoMetres, 1500000, 0, 1500000, kTwoMetres, 0, 0x100 | 0x200, 1000000, 750000,
         "2 m diagonals"},
        {0, 0, kTwoMetres, 0, kTwoMetres, -kTwoMetres, kTwoMetres, kTwoMetres, 0x20 | 0x200,
         kTwoMetres, 0, "2 m, at the first's end"},
    };
    for (const Case& c : cases) {
        int32_t ox = -7;
        int32_t oy = -7;
        const int flags =
            KILine::IntersectPoint(&ox, &oy, c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy);
        EXPECT_EQ(flags, c.flags) << c.why;
        if (c.flags != 0) {
            EXPECT_EQ(ox, c.ox) << c.why;
            EXPECT_EQ(oy, c.oy) << c.why;
        } else {
            EXPECT_EQ(ox, -7) << c.why << ": nothing written";
        }
    }
    // The member takes the argument as the first segment.
    int32_t ox = 0;
    int32_t oy = 0;
    EXPECT_EQ(KILine(5, -5, 5, 15).IntersectPoint(&ox, &oy, 0, 0, 10, 0), 0x100 | 0x200);
    EXPECT_EQ(KILine(5, -5, 5, 5).IntersectPoint(&ox, &oy, 0, 0, 4, 0), 0x2 | 0x200);
}

TEST(KILine, ProjectionsAndStrips) {
    int32_t x = 5;
    int32_t y = 5;
    KILine::MapPoint(&x, &y, 0, 0, 10, 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 0);
    x = 5;
    y = 5;
    EXPECT_EQ(KILine(0, 0, 0, 10).MapPoint(&x, &y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5);
    x = 5;
    y = 5;
    KILine::MapPoint(&x, &y, 3, 3, 3, 3);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
    x = 0;
    y = kTwoMetres;
    KILine::MapPoint(&x, &y, 0, 0, kTwoMetres, kTwoMetres);
    EXPECT_EQ(x, 1000000);
    EXPECT_EQ(y, 1000000);

    struct Case { int32_t px, py, x1, y1, x2, y2; bool ends, inside; const char* why; };
    const Case cases[] = {
        {5, 5, 3, 3, 3, 3, false, false, "A = B"},
        {3, 3, 3, 3, 3, 3, true, false, "A = B, on it"},
        {0, 0, 0, 0, 10, 0, false, false, "on an end, ends excluded"},
        {0, 0, 0, 0, 10, 0, true, true, "on an end, ends included"},
        {10, 7, 0, 0, 10, 0, false, false, "across the end, excluded"},
        {10, 7, 0, 0, 10, 0, true, true, "across the end, included"},
        {5, 99, 0, 0, 10, 0, false, true, "far from the line, within the strip"},
        {-8, 5, 0, 0, 10, 20, false, true, "oblique, foot inside"},
        // The foot lies before A. A perpendicular slope rounded to a whole
        // number (here 0) would wrongly put this point in the strip.
        {-30, 5, 0, 0, 10, 20, false, false, "oblique, foot before A"},
        {1000000, 1000001, 0, 0, kTwoMetres, kTwoMetres, false, true, "2 m diagonal"},
        {-1, 1, 0, 0, kTwoMetres, kTwoMetres, true, true, "2 m diagonal, foot on A"},
        {-2, 1, 0, 0, kTwoMetres, kTwoMetres, true, false, "2 m diagonal, foot before A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KILine::PtInLine(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.ends), c.inside) << c.why;
    }
}

TEST(KILine, MovesAlongAndAcross) {
    int32_t x = 0;
    int32_t y = 0;
    KILine::GetExtendPoint(&x, &y, 2, 2, 2, 2, 9, 8, 100);
    EXPECT_EQ(x, 9);  // A = B: P unchanged
    EXPECT_EQ(y, 8);
    KILine::GetExtendPoint(&x, &y, 0, 0, 3, 4, 10, 10, 5);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(y, 14);
    KILine::GetExtendPoint(&x, &y, 0, 0, 3, 4, 10, 10, -5.5);
    EXPECT_EQ(x, 7);  // -3.3 truncates to -3
    EXPECT_EQ(y, 6);  // -4.4 truncates to -4

    struct Case { int32_t x2, y2; int32_t ox, oy; };
    const Case cases[] = {
        {10, 0, 100 + 7, 100 - 3},  // along +x; across moves up as displayed
        {-10, 0, 100 - 7, 100 + 3},
        {0, 10, 100 + 3, 100 + 7},
        {0, -10, 100 - 3, 100 - 7},
        {0, 0, 100, 100},           // A = B
    };
    for (const Case& c : cases) {
        KILine::Displacement(&x, &y, 100, 100, 0, 0, c.x2, c.y2, 7, 3);
        EXPECT_EQ(x, c.ox) << c.x2 << "," << c.y2;
        EXPECT_EQ(y, c.oy) << c.x2 << "," << c.y2;
    }
    // Oblique on a 2 m piece (unit direction (0.8, 0.6)): the squares of the
    // differences are 2.56e12 and 1.44e12.
    KILine::Displacement(&x, &y, 100000, 200000, 0, 0, 1600000, 1200000, 1001, 501);
    EXPECT_EQ(x, 101101);  // 100000 + 501 * 0.6 + 1001 * 0.8 = 101101.4
    EXPECT_EQ(y, 200199);  // 200000 + 1001 * 0.6 - 501 * 0.8 = 200199.8
    KILine::GetVertPoint(&x, &y, 0, 0, 10, 0, 5, 0, 2);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -2);
    KILine::Displacement(&x, &y, 1, 1, 1, 11, 4, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 5);

    EXPECT_FALSE(KILine::GetCoordinateX(&x, 0, 3, 10, 3, 3));
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(KILine::GetCoordinateX(&x, 0, 0, 3, 10, 5));
    EXPECT_EQ(x, 1);  // 1.5 truncated
    EXPECT_TRUE(KILine::GetCoordinateX(&x, 0, 0, -3, 10, 5));
    EXPECT_EQ(x, -1);  // -1.5 truncated toward zero
    EXPECT_FALSE(KILine::GetCoordinateY(&y, 4, 0, 4, 10, 3));
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(KILine::GetCoordinateY(&y, 0, 0, 10, -3, 5));
    EXPECT_EQ(y, -1);
}

TEST(KILine, AnglesAndOrientation) {
    EXPECT_EQ(KILine::Angle(0, 0, 0, -10), 1.57079632679);
    EXPECT_EQ(KILine::Angle(0, 0, -10, 0), 3.14159265358);
    EXPECT_EQ(KILine::Angle(0, 0, 0, 10), 4.71238898037);
    EXPECT_EQ(KILine::Angle(0, 0, 10, 0), 0);
    EXPECT_EQ(KILine::Angle(5, 5, 5, 5), 0);
    EXPECT_NEAR(KILine::Angle(0, 0, 10, 1), kTwoPi - std::atan(0.1), 1e-15);

    EXPECT_EQ(KILine::Angle(3, 4, 5), kHalfPi);
    EXPECT_EQ(KILine::Angle(3000000, 4000000, 5000000), kHalfPi);  // 2.5e13 squares
    EXPECT_EQ(KILine::Angle(0, 4, 5), 0);
    EXPECT_EQ(KILine::Angle(2, 3, 1), 0);
    EXPECT_EQ(KILine::Angle(1, 1, 2), kPi);
    EXPECT_EQ(KILine::Angle(1, 1, 3), kPi);  // no triangle: the nearer end
    EXPECT_NEAR(KILine::Angle(1, 1, 1), std::acos(0.5), 1e-15);

    EXPECT_EQ(KILine::Angle(0, 0, 30, 0, 0, -40), kHalfPi);
    EXPECT_EQ(KILine::Angle(0, 0, 30, 0, 0, 40), -kHalfPi);
    // The hypotenuse 14.14 is taken as 14.
    EXPECT_NEAR(KILine::Angle(0, 0, 10, 0, 0, -10), std::acos(0.02), 1e-15);
    // Side lengths truncated to whole units; acos computed independently with python3.
    EXPECT_NEAR(KILine::Angle(0, 0, kTwoMetres, 0, 1000000, -1732051), 1.0471975511965979,
                1e-15);

    struct Case { int32_t x1, y1, x2, y2, x3, y3; int direct; };
    const Case cases[] = {
        {0, 0, 1, 0, 0, -1, -1},
        {0, 0, 1, 0, 0, 1, 1},
        {0, 0, 1, 1, 2, 2, 0},
        // Nearly collinear across 4 m: the cross product is 2e6, its
        // terms about 8e12.
        {0, 0, kTwoMetres, 1999999, 2 * kTwoMetres, 3999999, 1},
        {0, 0, kTwoMetres, kTwoMetres, 2 * kTwoMetres, 2 * kTwoMetres, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KILine::Direct(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.direct);
    }
}

TEST(KILine, MembersUseTheirEnds) {
    KILine line(0, 0, 10, 0);
    EXPECT_EQ(line.GetLength(), 10);
    EXPECT_EQ(line.Distance(), 10);
    EXPECT_EQ(line.Distance(5, -3), 3);
    EXPECT_EQ(line.FindPoint(10, 0), 1);
    EXPECT_EQ(line.FindPoint(0, 0), 0);
    EXPECT_EQ(line.FindPoint(5, 0), -1);
    EXPECT_TRUE(line.PtInLine(5, 9, false));
    int32_t cx = 0;
    int32_t cy = 0;
    KILine(-3, 0, 0, 3).GetCenter(&cx, &cy);
    EXPECT_EQ(cx, -1);  // -1.5 toward zero
    EXPECT_EQ(cy, 1);
    line.Move(5, -5);
    int32_t l = 0;
    int32_t t = 0;
    int32_t r = 0;
    int32_t b = 0;
    line.Rect(l, t, r, b);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(r, 15);
    EXPECT_EQ(t, -5);
    EXPECT_EQ(b, -5);
    line.Rotate(5, -5, kPi);
    EXPECT_EQ(line.x1, -5);
    EXPECT_EQ(line.y1, -5);
}

TEST(KIPolygon, PointInOutlineOnEdgesAndVertices) {
    const KIPolygon square = Square(10);
    struct Case { int32_t x, y; int in; const char* why; };
    const Case cases[] = {
        {5, 5, 1, "inside"},
        {15, 5, 0, "outside"},
        {10, 10, 2, "on a vertex"},
        {10, 5, 2, "on a vertical edge"},
        {0, 5, 2, "on the left edge"},
        {-5, 0, 0, "ray through two vertices along the bottom edge"},
        {-5, 10, 0, "ray along the top edge"},
        {5, 0, 0, "on the bottom edge away from its ends: not reported as 2"},
        {5, 10, 0, "on the top edge away from its ends"},
        {5, -1, 0, "just below"},
    };
    for (const Case& c : cases) EXPECT_EQ(square.PtIsIn(c.x, c.y), c.in) << c.why;

    // A diamond: the ray passes a vertex whose neighbours lie on both sides.
    const KIPolygon diamond = Polygon({10, 20, 10, 0}, {0, 10, 20, 10});
    EXPECT_EQ(diamond.PtIsIn(5, 10), 1);
    EXPECT_EQ(diamond.PtIsIn(-5, 10), 0);
    EXPECT_EQ(diamond.PtIsIn(15, 5), 2);  // on the oblique edge
    EXPECT_EQ(KIPolygon().PtIsIn(0, 0), 0);

    // A step in the outline: a ray along the horizontal edge (0, 0)-(10, 0)
    // meets an outline that comes up from below and leaves upward, so it
    // crosses there once. Judging each end of that edge by its own
    // neighbours alone would count the edge as touching and put (-5, 0)
    // inside. Both directions round the outline give the same answers.
    KIPolygon step = Polygon({0, 0, 10, 10, 20, 20}, {-10, 0, 0, 10, 10, -10});
    const Case steps[] = {
        {-5, 0, 0, "left of the step, the ray along its edge"},
        {15, 0, 1, "inside, right of the step"},
        {5, -5, 1, "inside the lower part"},
        {5, 5, 0, "beside the upper part"},
        {12, 5, 1, "inside the upper part"},
        {-5, 10, 0, "ray along the top edge, which it only touches"},
        {-5, -10, 0, "ray along the bottom edge"},
        {25, 0, 0, "right of everything"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : steps) {
            EXPECT_EQ(step.PtIsIn(c.x, c.y), c.in) << c.why << ", pass " << pass;
        }
        step.Swap();
    }

    // The same on a 2 m diamond.
    const int32_t m = kTwoMetres / 2;
    const KIPolygon big = Polygon({m, kTwoMetres, m, 0}, {0, m, kTwoMetres, m});
    EXPECT_EQ(big.PtIsIn(m, m), 1);
    EXPECT_EQ(big.PtIsIn(1500000, 500000), 2);
    EXPECT_EQ(big.PtIsIn(1500001, 500000), 0);
    EXPECT_EQ(big.PtIsIn(1499999, 500000), 1);
}

TEST(KIPolygon, SignedArea) {
    EXPECT_EQ(Square(10).GetArea(), -100);  // counterclockwise with y up
    KIPolygon reversed = Square(10);
    reversed.Swap();
    EXPECT_EQ(reversed.GetArea(), 100);
    EXPECT_EQ(KIPolygon().GetArea(), 0);
    EXPECT_EQ(Square(kTwoMetres).GetArea(), -4e12);
    // An irregular 2 m piece; the shoelace sum computed independently with python3.
    const KIPolygon piece = Polygon({0, 2000000, 2100000, 1500000, 300000},
                                    {0, 0, 900000, 1600000, 1400000});
    EXPECT_EQ(piece.GetArea(), -2715000000000.0);
    KIPolygon moved = piece;
    moved.Move(-700000000, 600000000);  // far from the origin: same area
    EXPECT_EQ(moved.GetArea(), -2715000000000.0);

    const Coords xs = {0, 10, 10, 0};
    const Coords ys = {0, 0, 10, 10};
    EXPECT_EQ(KIPolyline::Direct(xs.data(), ys.data(), 4), 1);
    const Coords down = {10, 10, 0, 0};
    EXPECT_EQ(KIPolyline::Direct(xs.data(), down.data(), 4), -1);
    const Coords flat = {0, 0, 0, 0};
    EXPECT_EQ(KIPolyline::Direct(xs.data(), flat.data(), 4), 0);
    EXPECT_EQ(KIPolyline::Direct(piece.x.data(), piece.y.data(), 5), 1);
}

TEST(KIPolygon, LineCrossings) {
    const KIPolygon square = Square(10);
    Crossings c = Cross(square, 20, 5, 30, 5);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.x1, 0);
    EXPECT_EQ(c.y1, 5);
    EXPECT_EQ(c.e1, 3);
    EXPECT_EQ(c.x2, 10);
    EXPECT_EQ(c.e2, 1);
    c = Cross(square, 4, 50, 4, 60);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.y1, 0);  // a vertical line is ordered by y
    EXPECT_EQ(c.e1, 0);
    EXPECT_EQ(c.y2, 10);
    EXPECT_EQ(c.e2, 2);
    c = Cross(square, 20, -5, 30, -5);
    EXPECT_FALSE(c.found);
    EXPECT_EQ(c.x1, 0);
    EXPECT_EQ(c.e1, -1);
    EXPECT_EQ(c.e2, -1);

    // The crossing of the ray from A through B nearest to B.
    int32_t ox = -1;
    int32_t oy = -1;
    EXPECT_TRUE(square.IntersectPoint(&ox, &oy, -5, 5, 20, 5, 0));
    EXPECT_EQ(ox, 10);
    EXPECT_EQ(oy, 5);
    EXPECT_TRUE(square.IntersectPoint(&ox, &oy, -5, 5, 4, 5, 0));
    EXPECT_EQ(ox, 0);
    EXPECT_FALSE(square.IntersectPoint(&ox, &oy, 20, 5, 30, 5, 0));  // behind A
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);

    const KIPolyline chain = Polyline({0, 10, 10}, {0, 0, 10});
    EXPECT_FALSE(chain.IntersectPoint(&ox, &oy, 20, 5, 30, 5, 0));
    EXPECT_EQ(ox, 20);  // A when nothing counts
    EXPECT_FALSE(chain.IntersectPoint(&ox, &oy, 20, 5, 30, 5, 1));
    EXPECT_TRUE(chain.IntersectPoint(&ox, &oy, 20, 5, 30, 5, 2));
    EXPECT_EQ(ox, 10);
    EXPECT_TRUE(chain.IntersectPoint(&ox, &oy, 5, -5, 5, 5, 0));
    EXPECT_EQ(ox, 5);
    EXPECT_EQ(oy, 0);
}

TEST(KIPolygon, BoxesCentresTrimAndTransforms) {
    KIPolygon polygon = Polygon({0, 0, 5, 5, 0}, {0, 0, 5, 5, 0});
    polygon.Trim();
    EXPECT_EQ(polygon.x, (Coords{0, 5, 0}));
    EXPECT_EQ(polygon.y, (Coords{0, 5, 0}));

    int32_t l = -1;
    int32_t t = -2;
    int32_t r = -3;
    int32_t b = -4;
    KIPolygon().Rect(l, t, r, b);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(t, -2);
    EXPECT_EQ(r, -3);
    EXPECT_EQ(b, -4);
    int32_t cx = 9;
    int32_t cy = 9;
    KIPolygon().GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 9);  // nothing written for an empty list

    KIPolygon square = Square(10);
    square.Rect(l, t, r, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 10);
    square.GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 5);
    EXPECT_EQ(cy, 5);
    EXPECT_EQ(square.FindPoint(10, 10), 2);
    EXPECT_EQ(square.FindPoint(1, 1), -1);
    EXPECT_DOUBLE_EQ(square.GetLength(), 40);
    EXPECT_TRUE(square.PtInRect(-1, 4, 1, 6));  // the closing edge counts

    square.Move(100, 0);
    EXPECT_EQ(square.x, (Coords{100, 110, 110, 100}));
    EXPECT_EQ(square.y, (Coords{0, 0, 10, 10}));
    square.Symmetry(0, 0, 0, 10);
    EXPECT_EQ(square.x, (Coords{-100, -110, -110, -100}));
    // Half a turn of the suite's pi: sin(kPi) is about 1e-11, so the turned y
    // of 10 comes out as -9.999999999 and truncates to -9.
    square.Rotate(0, 0, kPi);
    EXPECT_EQ(square.x, (Coords{100, 110, 110, 100}));
    EXPECT_EQ(square.y, (Coords{0, 0, -9, -9}));

    // A 2 m piece mirrored across its oblique diagonal is itself turned over.
    KIPolygon piece = Square(kTwoMetres);
    piece.Symmetry(0, 0, kTwoMetres, kTwoMetres);
    EXPECT_EQ(piece.x, (Coords{0, 0, kTwoMetres, kTwoMetres}));
    EXPECT_EQ(piece.y, (Coords{0, kTwoMetres, kTwoMetres, 0}));
    EXPECT_EQ(piece.GetArea(), 4e12);
}

TEST(KIComline, PairsAreSeparateSegments) {
    KIComline lines;
    lines.x = {0, 10, 20, 30, 99};
    lines.y = {0, 0, 20, 20, 99};
    EXPECT_FALSE(lines.PtInRect(12, -5, 18, 5));  // the gap is no segment
    EXPECT_TRUE(lines.PtInRect(2, -5, 8, 5));
    EXPECT_FALSE(lines.PtInRect(50, 50, 150, 150));  // the odd last point is no segment
    lines.Move(1, 0);
    EXPECT_EQ(lines.x.front(), 1);
    EXPECT_EQ(lines.y.front(), 0);
    EXPECT_EQ(lines.FindPoint(21, 20), 2);
}

TEST(KIPolyline, PointsAtLengthsAndFractions) {
    const KIPolyline chain = Polyline({0, 10, 10}, {0, 0, 10});
    struct Case { double t; int clamp; int32_t x, y; };
    const Case fractions[] = {
        {0.5, 0, 10, 0}, {0.75, 0, 10, 5}, {0, 0, 0, 0}, {1, 0, 10, 10},
        {-0.25, 0, -5, 0}, {1.5, 0, 10, 20}, {-0.25, 1, 0, 0}, {1.5, 1, 10, 10},
        {std::nan(""), 1, 0, 0},
    };
    for (const Case& c : fractions) {
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_TRUE(chain.MapScalePoint(&x, &y, c.t, c.clamp));
        EXPECT_EQ(x, c.x) << c.t;
        EXPECT_EQ(y, c.y) << c.t;
    }
    const Case lengths[] = {
        {15, 0, 10, 5}, {20, 0, 10, 10}, {10, 0, 10, 0}, {3, 0, 3, 0},
        {-4, 0, -4, 0}, {27, 0, 10, 17}, {27, 1, 10, 10}, {-4, 1, 0, 0},
    };
    for (const Case& c : lengths) {
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_TRUE(chain.MapLengthPoint(&x, &y, c.t, c.clamp));
        EXPECT_EQ(x, c.x) << c.t;
        EXPECT_EQ(y, c.y) << c.t;
    }
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_FALSE(Polyline({1}, {1}).MapScalePoint(&x, &y, 0.5, 0));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(Polyline({1}, {1}).MapLengthPoint(&x, &y, 0.5, 0));

    EXPECT_EQ(chain.LengthMapPoint(10, 7), 17);
    EXPECT_EQ(chain.LengthMapPoint(4, -3), 4);
    EXPECT_EQ(chain.LengthMapPoint(-4, -3), 0);  // across no segment
    EXPECT_EQ(chain.ScaleMapPoint(10, 7), 17.0 / 20);
    EXPECT_EQ(Polyline({3, 3}, {3, 3}).ScaleMapPoint(3, 3), 0);  // no length
    EXPECT_EQ(Polyline({3}, {3}).LengthMapPoint(3, 3), 0);
}

TEST(KIPolyline, SnappingAndCutting) {
    const KIPolyline chain = Polyline({0, 10, 10}, {0, 0, 10});
    int32_t x = 4;
    int32_t y = 3;
    EXPECT_EQ(chain.MapPoint(&x, &y), 0);  // onto segment 0
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 0);
    x = 13;
    y = -2;
    EXPECT_EQ(chain.MapPoint(&x, &y), 1);  // onto vertex 1
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
    x = -3;
    y = -1;
    EXPECT_EQ(chain.MapPoint(&x, &y), 0);  // vertex 0
    EXPECT_EQ(x, 0);
    EXPECT_EQ(Polyline({1}, {1}).MapPoint(&x, &y), -1);

    Coords xs = {99};
    Coords ys = {99};
    EXPECT_EQ(chain.InterceptPolyline(2, 0, 10, 8, xs, ys), 1);
    EXPECT_EQ(xs, (Coords{2, 10, 10}));
    EXPECT_EQ(ys, (Coords{0, 0, 8}));
    EXPECT_EQ(chain.InterceptPolyline(10, 8, 2, 0, xs, ys), -1);
    EXPECT_EQ(xs, (Coords{10, 10, 2}));
    EXPECT_EQ(ys, (Coords{8, 0, 0}));
    EXPECT_EQ(chain.InterceptPolyline(2, 0, 5, 1, xs, ys), 1);
    EXPECT_EQ(xs, (Coords{2, 5}));
    EXPECT_EQ(Polyline({1}, {1}).InterceptPolyline(2, 0, 5, 1, xs, ys), 0);
    EXPECT_FALSE(Polyline({}, {}).RevrseInterceptPolyline(2, 0, 5, 1, xs, ys));

    // The other way round the square from the bottom edge to the right edge.
    const KIPolygon square = Square(10);
    EXPECT_EQ(square.InterceptPolyline(5, 0, 10, 5, xs, ys), 1);
    EXPECT_EQ(xs, (Coords{5, 10, 10}));
    EXPECT_TRUE(square.RevrseInterceptPolyline(5, 0, 10, 5, xs, ys));
    EXPECT_EQ(xs, (Coords{5, 0, 0, 10, 10}));
    EXPECT_EQ(ys, (Coords{0, 0, 10, 10, 5}));
    EXPECT_TRUE(square.RevrseInterceptPolyline(10, 5, 5, 0, xs, ys));
    EXPECT_EQ(xs, (Coords{10, 10, 0, 0, 5}));
    EXPECT_EQ(ys, (Coords{5, 10, 10, 0, 0}));
    // The polygon's closing edge snaps too.
    x = -2;
    y = 6;
    EXPECT_EQ(square.MapPoint(&x, &y), 3);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 6);
}

TEST(KIPolyline, OffsetsAndTangents) {
    const KIPolyline chain = Polyline({0, 10, 10}, {0, 0, 10});
    Coords xs;
    Coords ys;
    chain.ParallelPolyline(xs, ys, 2, 2);
    EXPECT_EQ(xs, (Coords{0, 12, 12}));
    EXPECT_EQ(ys, (Coords{-2, -2, 10}));
    chain.ParallelPolyline(xs, ys, 0, 0);
    EXPECT_EQ(xs, chain.x);
    Polyline({0, 10}, {0, 0}).ParallelPolyline(xs, ys, 1, 3);
    EXPECT_EQ(xs, (Coords{0, 10}));
    EXPECT_EQ(ys, (Coords{-1, -3}));
    // Straight on: the parallel segments add both ends at the joint.
    Polyline({0, 10, 20}, {0, 0, 0}).ParallelPolyline(xs, ys, 0, 20);
    EXPECT_EQ(xs, (Coords{0, 10, 10, 20}));
    EXPECT_EQ(ys, (Coords{0, -10, -10, -20}));
    xs = {7};
    Polyline({0, 0, 0}, {0, 0, 0}).ParallelPolyline(xs, ys, 1, 1);
    EXPECT_EQ(xs, (Coords{7}));  // no length: nothing written
    // On a 2 m piece the products of the differences pass 32 bits.
    KIPolyline big = Polyline({0, kTwoMetres, kTwoMetres}, {0, 0, kTwoMetres});
    big.ParallelPolyline(xs, ys, 1000, 1000);
    EXPECT_EQ(xs, (Coords{0, kTwoMetres + 1000, kTwoMetres + 1000}));
    EXPECT_EQ(ys, (Coords{-1000, -1000, kTwoMetres}));

    // The direction at a point: towards the next point that differs from it,
    // else from the previous one. A point differing in one coordinate only
    // gives an axis direction; repeated points are passed over.
    // A polygon offsets its open chain only, but the offset grows over the
    // whole perimeter: from 0 to 40 over 40, so the last point moves by 30.
    Square(10).ParallelPolyline(xs, ys, 0, 40);
    EXPECT_EQ(xs, (Coords{0, 10, 30, 0}));
    EXPECT_EQ(ys, (Coords{0, -10, 10, 40}));

    const KIPolyline path = Polyline({0, 0, 10, 20, 20, 20}, {0, 0, 0, 5, 9, 9});
    struct Tangent { int index; int32_t sx, sy, ex, ey; const char* why; };
    const Tangent tangents[] = {
        {0, 0, 0, 10, 0, "past the repeated start, along x"},
        {2, 10, 0, 20, 5, "oblique"},
        {3, 20, 5, 20, 9, "along y"},
        {5, 20, 5, 20, 9, "at the repeated end: backward"},
    };
    for (const Tangent& c : tangents) {
        int32_t sx = -1;
        int32_t sy = -1;
        int32_t ex = -1;
        int32_t ey = -1;
        path.GetTangent(c.index, &sx, &sy, &ex, &ey);
        EXPECT_EQ(sx, c.sx) << c.why;
        EXPECT_EQ(sy, c.sy) << c.why;
        EXPECT_EQ(ex, c.ex) << c.why;
        EXPECT_EQ(ey, c.ey) << c.why;
    }
    int32_t sx = 0;
    int32_t sy = 0;
    int32_t ex = 0;
    int32_t ey = 0;
    Polyline({4, 4}, {6, 6}).GetTangent(1, &sx, &sy, &ex, &ey);
    EXPECT_EQ(sx, 4);  // no other point: both stay at the point
    EXPECT_EQ(ex, 4);
    EXPECT_EQ(ey, 6);
    sx = -1;
    path.GetTangent(7, &sx, &sy, &ex, &ey);
    EXPECT_EQ(sx, -1);  // an index off the list writes nothing

    const KIPolyline bend = Polyline({0, 10, 20, 20}, {0, 0, 5, 9});
    bend.GetTangent(&sx, &sy, &ex, &ey, 5, 1);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(ex, 10);
    bend.GetTangent(&sx, &sy, &ex, &ey, 30, 30);
    EXPECT_EQ(sx, 20);
    EXPECT_EQ(sy, 5);
    EXPECT_EQ(ey, 9);
    sx = -1;
    Polyline({1}, {1}).GetTangent(&sx, &sy, &ex, &ey, 30, 30);
    EXPECT_EQ(sx, -1);
}

TEST(KIPolygon, WholePiecesTwoMetresWide) {
    // A piece 2 m by 1.5 m with an oblique edge, placed far out on the bed:
    // every product of differences here passes 32 bits.
    const int32_t x0 = 50000000;
    const int32_t y0 = 1000000;
    KIPolygon piece = Polygon({x0, x0 + kTwoMetres, x0 + kTwoMetres, x0},
                              {y0, y0, y0 + 1500000, y0 + 500000});
    EXPECT_EQ(piece.GetArea(), -2e12);
    EXPECT_DOUBLE_EQ(piece.GetLength(), kTwoMetres + 1500000 + std::hypot(2e6, 1e6) + 500000);
    EXPECT_EQ(piece.PtIsIn(x0 + 1000000, y0 + 1000000), 2);  // on the oblique edge
    EXPECT_EQ(piece.PtIsIn(x0 + 1000000, y0 + 999999), 1);
    EXPECT_EQ(piece.PtIsIn(x0 + 1000000, y0 + 1000001), 0);
    EXPECT_TRUE(piece.PtInRect(x0 + 900000, y0 + 900000, x0 + 1100000, y0 + 1100000));
    EXPECT_FALSE(piece.PtInRect(x0 + 900000, y0 + 1300000, x0 + 1100000, y0 + 1400000));

    // Snapped onto the oblique edge from 112 mm outside it, square to it.
    int32_t x = x0 + 1000000 - 50000;
    int32_t y = y0 + 1000000 + 100000;
    EXPECT_EQ(piece.MapPoint(&x, &y), 2);
    EXPECT_EQ(x, x0 + 1000000);
    EXPECT_EQ(y, y0 + 1000000);

    const Crossings c = Cross(piece, x0 + 1000000, 0, x0 + 1000000, 1);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.y1, y0);
    EXPECT_EQ(c.e1, 0);
    EXPECT_EQ(c.y2, y0 + 1000000);
    EXPECT_EQ(c.e2, 2);

    // Turned half about its corner and back by mirroring twice.
    KIPolygon copy = piece;
    copy.Symmetry(x0, 0, x0, 1);
    copy.Symmetry(x0, 0, x0, 1);
    EXPECT_EQ(copy.x, piece.x);
    copy.Rotate(x0, y0, kHalfPi);
    EXPECT_EQ(copy.x[1], x0);
    EXPECT_EQ(copy.y[1], y0 - kTwoMetres);

    const KIPolyline edge = Polyline({x0, x0 + kTwoMetres, x0 + kTwoMetres},
                                     {y0, y0, y0 + 1500000});
    EXPECT_EQ(edge.LengthMapPoint(x0 + kTwoMetres + 7, y0 + 700000), kTwoMetres + 700000);
}
