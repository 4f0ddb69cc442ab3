#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "platform/testing/krecordingprompt.h"

namespace {

constexpr double kTight = 1e-9;

// Distance from (px, py) to the polyline X/Y.
double DistanceToPolyline(double px, double py, const std::vector<double>& X,
                          const std::vector<double>& Y) {
    double best = 1e300;
    for (size_t i = 0; i + 1 < X.size(); ++i) {
        double fx = 0;
        double fy = 0;
        KMath::MapPoint(fx, fy, px, py, X[i], Y[i], X[i + 1], Y[i + 1]);
        if (KMath::PtInLine(fx, fy, X[i], Y[i], X[i + 1], Y[i + 1], 1) == 0) {
            fx = KMath::Distance(px, py, X[i], Y[i]) < KMath::Distance(px, py, X[i + 1], Y[i + 1])
                     ? X[i] : X[i + 1];
            fy = fx == X[i] ? Y[i] : Y[i + 1];
        }
        best = std::min(best, KMath::Distance(px, py, fx, fy));
    }
    return best;
}

}  // namespace

TEST(KMath, ConstantsAreTheSuitesLiterals) {
    EXPECT_EQ(kPi, 3.14159265358);
    EXPECT_EQ(kHalfPi, 1.57079632679);
    EXPECT_EQ(kThreeHalfPi, 4.71238898037);
    EXPECT_EQ(kTwoPi, 6.28318530716);
    EXPECT_EQ(KMath::Radian(180), 180 * 0.01745329251988889);
    EXPECT_EQ(KMath::Angle(1.0), 57.29577951326093);
}

TEST(KMath, DirectionAngleAtTheAxesAndAcrossZero) {
    struct Case { double x2, y2, angle; };
    const Case cases[] = {
        {1, 0, 0},           {0, -1, kHalfPi}, {0, 1, kThreeHalfPi}, {-1, 0, kPi},
        {0, 0, 0},           // equal points
        {1, -1, std::atan(1.0)},
        {-1, -1, kPi - std::atan(1.0)},
        // Just below the +x axis as displayed: the angle wraps to just under 2*pi.
        {1, 1e-9, kTwoPi - 1e-9},
        {1, -1e-9, 1e-9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KMath::Angle(0.0, 0.0, c.x2, c.y2), c.angle, 1e-15) << c.x2 << "," << c.y2;
        const double a = KMath::Angle(0.0, 0.0, c.x2, c.y2);
        EXPECT_TRUE(a >= 0 && a < kTwoPi);
    }
    // Exact constants at the axes.
    EXPECT_EQ(KMath::Angle(0.0, 0.0, 0.0, -5.0), 1.57079632679);
    EXPECT_EQ(KMath::Angle(0.0, 0.0, 0.0, 5.0), 4.71238898037);
    EXPECT_EQ(KMath::Angle(3.0, 3.0, 3.0, 3.0), 0);
}

TEST(KMath, TriangleAndThreePointAngles) {
    EXPECT_EQ(KMath::Angle(0.0, 4.0, 5.0), 0);
    EXPECT_EQ(KMath::Angle(3.0, 4.0, 5.0), kHalfPi);  // cosine exactly 0
    EXPECT_EQ(KMath::Angle(2.0, 3.0, 1.0), 0);        // folded: cosine 1
    EXPECT_EQ(KMath::Angle(2.0, 3.0, 5.0), kPi);      // straight: cosine -1
    EXPECT_EQ(KMath::Angle(2.0, 3.0, 5.0 - 1e-12), kPi);  // -1 in single precision
    // Sides that cannot form a triangle give the nearer of 0 and pi.
    EXPECT_EQ(KMath::Angle(1.0, 1.0, 3.0), kPi);
    EXPECT_EQ(KMath::Angle(1.0, 3.0, 0.5), 0);

    // Signed angle at P1: positive when P1->P2 turns counterclockwise as
    // displayed onto P1->P3.
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, 1.0, 0.0, 0.0, -1.0), kHalfPi, 1e-7);
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, 1.0, 0.0, 0.0, 1.0), -kHalfPi, 1e-7);
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, 1.0, 0.0, -1.0, 0.0), kPi, 1e-7);
}

TEST(KMath, RotateVectorAndDistanceConventions) {
    double x = 0;
    double y = 0;
    KMath::Rotate(x, y, 1, 0, 0, 0, kHalfPi);
    EXPECT_NEAR(x, 0, kTight);
    EXPECT_NEAR(y, -1, kTight);
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, x, y), kHalfPi, kTight);

    // The turn carries the direction angle across 2*pi.
    double rx = 0;
    double ry = 0;
    KMath::Rotate(rx, ry, std::cos(6.0), -std::sin(6.0), 0, 0, 0.5);
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, rx, ry), 6.5 - kTwoPi, 1e-9);

    KMath::Rotate(x, y, 1.25, -7.5, 3, 4, 0);
    EXPECT_EQ(x, 1.25);
    EXPECT_EQ(y, -7.5);

    // Vector adds len*sin(a) to y: the point lies at 2*pi - a as Angle measures.
    KMath::Vector(x, y, 0, 0, kHalfPi, 1);
    EXPECT_NEAR(x, 0, kTight);
    EXPECT_NEAR(y, 1, kTight);
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, x, y), kThreeHalfPi, kTight);

    struct Case { double px, py, x1, y1, x2, y2, d; };
    const Case cases[] = {
        {0, -1, 0, 0, 1, 0, 1},   // above a rightward line as displayed
        {0, 1, 0, 0, 1, 0, -1},   // below
        {5, 5, 2, 2, 2, 2, 0},    // degenerate line
        {3, 9, 0, 0, 0, 10, 3},   // right of a downward line
        {-3, 9, 0, 10, 0, 0, 3},  // left of an upward line
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KMath::Distance(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.d, kTight)
            << c.px << "," << c.py;
    }
}

TEST(KMath, DirectSenseOfTriangleAndRing) {
    EXPECT_EQ(KMath::Direct(0, 0, 1, 0, 0, -1), -1);
    EXPECT_EQ(KMath::Direct(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(KMath::Direct(0, 0, 1, 1, 2, 2), 0);
    const double xs[] = {0, 10, 10, 0};
    const double ys[] = {0, 0, -10, -10};  // counterclockwise as displayed
    EXPECT_EQ(KMath::Direct(xs, ys, 4), -1);
    const double flipped[] = {0, 0, 10, 10};
    EXPECT_EQ(KMath::Direct(xs, flipped, 4), 1);
    EXPECT_EQ(KMath::Direct(xs, ys, 0), 0);
}

TEST(KMath, SegmentIntersectionFlags) {
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int flags;
        double ox, oy;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 5, -5, 5, 5, 0x100 | 0x200, 5, 0, "crossing inside both"},
        {0, 0, 10, 0, 10, -5, 10, 5, 0x20 | 0x200, 10, 0, "at the first's end"},
        {0, 0, 10, 0, 0, -5, 0, 5, 0x10 | 0x200, 0, 0, "at the first's start"},
        {0, 0, 10, 0, 5, 0, 5, 5, 0x100 | 0x40, 5, 0, "at the second's start"},
        {0, 0, 10, 0, 5, 5, 5, 0, 0x100 | 0x80, 5, 0, "at the second's end"},
        {0, 0, 10, 0, 15, 1, 15, 2, 0x2 | 0x4, 15, 0, "beyond the first, before the second"},
        {0, 0, 10, 0, -5, -2, -5, -1, 0x1 | 0x8, -5, 0, "before the first, beyond the second"},
        {0, 0, 10, 0, 0, 1, 10, 1, 0, 0, 0, "parallel"},
        {0, 0, 10, 0, 2, 0, 8, 0, 0, 0, 0, "collinear"},
        {3, 3, 3, 3, 0, 0, 5, 5, 0, 0, 0, "zero-length first segment"},
        {0, 0, 1e6, 0, 0, 1, 1e6, 1 + 0.9e-12, 0, 0, 0, "determinant just under 1e-6"},
    };
    for (const Case& c : cases) {
        double ox = -99;
        double oy = -99;
        const int flags =
            KMath::IntersectPoint(ox, oy, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        EXPECT_EQ(flags, c.flags) << c.why;
        if (c.flags == 0) {
            EXPECT_EQ(ox, -99) << c.why << ": nothing written";
        } else {
            EXPECT_NEAR(ox, c.ox, kTight) << c.why;
            EXPECT_NEAR(oy, c.oy, kTight) << c.why;
        }
    }
    // Just over the threshold the long, nearly parallel segments do meet.
    double ox = 0;
    double oy = 0;
    EXPECT_NE(KMath::IntersectPoint(ox, oy, 0, 0, 1e6, 0, 0, 1, 1e6, 1 + 1.1e-12), 0);
}

// Values computed independently with python3's math module (complex-number
// rotations and similarity maps, the textbook circle formulas), not with
// these routines.
TEST(KMath, IndependentlyComputedValues) {
    double x = 0;
    double y = 0;
    KMath::Rotate(x, y, 10, 0, 2, 3, 0.5);
    EXPECT_NEAR(x, 7.582383879310373, 1e-12);
    EXPECT_NEAR(y, -3.4681519945047423, 1e-12);

    EXPECT_NEAR(KMath::Angle(0.0, 0.0, 3.0, -4.0), 0.9272952180016122, 1e-15);
    // With pi written 3.14159265358 the third quadrant is 1e-11 short of atan2.
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, -3.0, 4.0), 4.068887871581612, 1e-14);

    EXPECT_NEAR(KMath::Distance(3, 1, 0, 0, 4, 3), 1.0, 1e-12);
    EXPECT_NEAR(KMath::Distance(2, -7, -1, 2, 5, -1), 6.7082039324993685, 1e-12);

    ASSERT_TRUE(KMath::IntersectPoint(x, y, 0, 0, 6, 2, 5, 5));
    EXPECT_NEAR(x, 4.224744871391589, 1e-12);
    EXPECT_NEAR(y, -2.674234614174767, 1e-12);
    ASSERT_TRUE(KMath::IntersectPoint(x, y, 1, 1, 3, -2, 4, 3));
    EXPECT_NEAR(x, 4.936685733556907, 1e-12);
    EXPECT_NEAR(y, 0.2911238223712711, 1e-12);

    std::vector<double> ox;
    std::vector<double> oy;
    ASSERT_EQ(KMath::IntersectPoint(ox, oy, 0, 0, -10, 1, 10, 3, 5), 2);
    EXPECT_NEAR(ox[0], 4.366111117471725, 1e-12);  // the + root first
    EXPECT_NEAR(oy[0], 2.4366111117471725, 1e-12);
    EXPECT_NEAR(ox[1], -4.762150721432122, 1e-12);
    EXPECT_NEAR(oy[1], 1.5237849278567879, 1e-12);
    // The one-point form takes the root of the larger y here.
    ASSERT_TRUE(KMath::IntersectPoint(x, y, -10, 1, 10, 3, 0, 0, 5));
    EXPECT_NEAR(x, 4.366111117471725, 1e-12);
    EXPECT_NEAR(y, 2.4366111117471725, 1e-12);

    EXPECT_EQ(KMath::IntersectPoint(x, y, 0, 0, 10, 4, 2, 6, 7, -1), 0x100 | 0x200);
    EXPECT_NEAR(x, 4.888888888888888, 1e-12);
    EXPECT_NEAR(y, 1.9555555555555555, 1e-12);

    // acos of 0.2 rounded to single precision.
    EXPECT_NEAR(KMath::Angle(5.0, 6.0, 7.0), 1.369438402962879, 1e-15);

    double x2 = 0;
    double y2 = 0;
    KMath::SectorPoint(x, y, x2, y2, 0, 0, 10, 0, 1, 3);
    EXPECT_NEAR(x, -0.09966711079379209, 1e-12);
    EXPECT_NEAR(y, -0.9933466539753061, 1e-12);
    EXPECT_NEAR(x2, 9.700998667618624, 1e-12);
    EXPECT_NEAR(y2, -2.980039961925918, 1e-12);

    KMath::RelativePoint(x, y, 0, 0, 10, 0, 5, 5, 8, 1, 4, 2);
    EXPECT_NEAR(x, 7.0, 1e-7);
    EXPECT_NEAR(y, 4.0, 1e-7);
    KMath::RelativePoint(x, y, 1, 2, 4, 6, 0, 0, 0, 10, 3, 3);
    EXPECT_NEAR(x, 2.0, 1e-7);
    EXPECT_NEAR(y, 4.0, 1e-7);
}

TEST(KMath, PointsAlongAndAcrossALine) {
    double x = 0;
    double y = 0;
    // Along u and across n = u turned counterclockwise as displayed.
    KMath::Displacement(x, y, 1, 1, 0, 0, 3, 4, 5, 10);
    EXPECT_NEAR(x, 1 + 3 + 8, kTight);
    EXPECT_NEAR(y, 1 + 4 - 6, kTight);
    struct Case { double x1, y1, x2, y2, ox, oy; };
    const Case cases[] = {
        {0, 0, 7, 0, 2, -3},   // rightward: n points up as displayed
        {0, 0, -7, 0, -2, 3},
        {0, 0, 0, 7, 3, 2},    // downward: n points right
        {0, 0, 0, -7, -3, -2},
        {4, 4, 4, 4, 0, 0},    // degenerate: P unchanged
    };
    for (const Case& c : cases) {
        KMath::Displacement(x, y, 0, 0, c.x1, c.y1, c.x2, c.y2, 2, 3);
        EXPECT_NEAR(x, c.ox, kTight) << c.x2 << "," << c.y2;
        EXPECT_NEAR(y, c.oy, kTight) << c.x2 << "," << c.y2;
    }
    KMath::Displacement(x, y, 1, 1, 4, 5, 5, 0);
    EXPECT_NEAR(x, 4, kTight);
    EXPECT_NEAR(y, 5, kTight);
    KMath::GetVertPoint(x, y, 0, 0, 10, 0, 5, 0, 2);
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_NEAR(y, -2, kTight);

    KMath::LengthPoint(x, y, 1, 1, 4, 5, 10);
    EXPECT_NEAR(x, 7, kTight);
    EXPECT_NEAR(y, 9, kTight);
    KMath::LengthPoint(x, y, 1, 1, 1, 1, 10);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    KMath::GetExtendPoint(x, y, 0, 0, 3, 4, 10, 10, -5);
    EXPECT_NEAR(x, 7, kTight);
    EXPECT_NEAR(y, 6, kTight);
    KMath::ScalePoint(x, y, 0, 0, 10, 20, 0.25);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(KMath::Scale(5, 99, 0, 0, 10, 0), 0.5);
    EXPECT_EQ(KMath::Scale(99, 5, 0, 0, 0, 10), 0.5);
    EXPECT_EQ(KMath::Scale(5, 5, 1, 1, 1, 1), 0);

    KMath::MapPoint(x, y, 5, 5, 0, 0, 10, 10);
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_NEAR(y, 5, kTight);
    KMath::MapPoint(x, y, 0, 10, 0, 0, 10, 10);
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_NEAR(y, 5, kTight);
    KMath::MapPoint(x, y, 3, 7, 0, 2, 10, 2);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    KMath::MapPoint(x, y, 3, 7, 1, 2, 1, 9);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 7);
    KMath::MapPoint(x, y, 3, 7, 1, 2, 1, 2);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);

    EXPECT_NEAR(KMath::Length(3, 9, 0, 0, 4, 0), 3, kTight);
    EXPECT_NEAR(KMath::Length(-3, 9, 0, 0, 4, 0), -3, kTight);
    EXPECT_NEAR(KMath::Length(0, -6, 0, 0, 0, 4), -6, kTight);
    EXPECT_EQ(KMath::Length(5, 5, 1, 1, 1, 1), 0);

    KMath::GetSymmetryPoint(x, y, 0, 0, 10, 10, 3, 5);
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_NEAR(y, 3, kTight);
    x = y = -1;
    KMath::GetSymmetryPoint(x, y, 2, 2, 2, 2, 3, 5);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);

    double a = 0;
    double len = 0;
    KMath::ReverseVector(0, 0, 0, -2, &a, &len);
    EXPECT_EQ(a, kHalfPi);
    EXPECT_EQ(len, 2);
}

TEST(KMath, FootOnSegment) {
    struct Case { double px, py, x1, y1, x2, y2; int inclusive, result; const char* why; };
    const Case cases[] = {
        {5, 9, 0, 0, 10, 0, 0, 1, "foot inside, far from the line"},
        {0, 0, 0, 0, 10, 0, 0, 0, "at the start, ends excluded"},
        {0, 0, 0, 0, 10, 0, 1, 1, "at the start, ends included"},
        {10, 3, 0, 0, 10, 0, 0, 0, "foot on the end, excluded"},
        {10, 3, 0, 0, 10, 0, 1, 1, "foot on the end, included"},
        {11, 0, 0, 0, 10, 0, 1, 0, "beyond"},
        {5, 5, 3, 3, 3, 3, 1, 0, "degenerate segment"},
        {3, 3, 3, 3, 3, 3, 1, 1, "degenerate segment, on its point"},
        {5, 5, 3, 3, 3, 3, 0, 0, "degenerate segment, excluded"},
        {0, 5, 0, 0, 0, 10, 0, 1, "vertical"},
        {10, 0, 0, 0, 10, 10, 0, 1, "oblique: foot at the middle"},
        {10, 10, 0, 0, 10, 10, 1, 1, "oblique: on the end"},
        {12, 10, 0, 0, 10, 10, 1, 0, "oblique: beyond the end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KMath::PtInLine(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.inclusive), c.result)
            << c.why;
    }
}

TEST(KMath, RelationFlags) {
    struct Case { double px, py, x1, y1, x2, y2; int segment, line; };
    const Case cases[] = {
        {-1, 5, 0, 0, 10, 0, 1, 4},  // beyond P1; v = 5 > 0
        {11, -5, 0, 0, 10, 0, 2, 3},
        {10, 0, 0, 0, 10, 0, 3, 3},  // on the end, on the line
        {11, 5, 10, 0, 0, 0, 1, 4},  // the segment runs leftward: beyond P1 is x > 10
        {3, -1, 0, 0, 0, 10, 1, 2},  // vertical: along y; right of the line
        {-3, 12, 0, 0, 0, 10, 2, 1},
        {0, 4, 0, 0, 0, 10, 3, 3},
        {1, 1, 2, 2, 2, 2, 0, 1},    // degenerate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KMath::GetPointSegmentRelationFlag(c.px, c.py, c.x1, c.y1, c.x2, c.y2),
                  c.segment) << c.px << "," << c.py;
        EXPECT_EQ(KMath::GetPointLineRelationFlag(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.line)
            << c.px << "," << c.py;
    }
    struct Lines { double x1, y1, x2, y2, x3, y3, x4, y4; int flag; };
    const Lines lines[] = {
        {0, 0, 0, 5, 0, 7, 0, 9, 0},   // the same vertical line
        {0, 0, 0, 5, 1, 7, 1, 9, 1},   // parallel verticals
        {0, 0, 0, 5, 1, 7, 4, 7, 2},   // vertical and horizontal
        {1, 7, 4, 7, 0, 0, 0, 5, 2},
        {0, 0, 0, 5, 1, 7, 4, 8, 3},
        {0, 0, 2, 1, 4, 2, 6, 3, 0},   // collinear
        {0, 0, 2, 1, 0, 1, 2, 2, 1},   // parallel
        {0, 0, 1, 1, 0, 5, 1, 4, 2},   // slopes 1 and -1
        {0, 0, 1, 2, 0, 5, 1, 4, 3},
    };
    for (const Lines& c : lines) {
        EXPECT_EQ(KMath::GetLineLineRelationFlag(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4),
                  c.flag);
    }
}

TEST(KMath, CoordinatesOnLinesAndPolylines) {
    double v = -1;
    EXPECT_FALSE(KMath::GetCoordinateX(&v, 0, 3, 10, 3, 3));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(KMath::GetCoordinateX(&v, 4, 0, 4, 10, 3));
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(KMath::GetCoordinateX(&v, 0, 0, 10, 5, 2));
    EXPECT_NEAR(v, 4, kTight);
    EXPECT_FALSE(KMath::GetCoordinateY(&v, 4, 0, 4, 10, 3));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(KMath::GetCoordinateY(&v, 0, 1, 10, 6, 4));
    EXPECT_NEAR(v, 3, kTight);

    const std::vector<double> X = {0, 10, 10, 20};
    const std::vector<double> Y = {0, 0, 10, 20};
    double x = -1;
    EXPECT_EQ(KMath::GetCoordinateX(x, X, Y, 5), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(KMath::GetCoordinateX(x, X, Y, 15), 2);
    EXPECT_NEAR(x, 15, kTight);
    x = -1;
    EXPECT_EQ(KMath::GetCoordinateX(x, X, Y, 25), -1);
    EXPECT_EQ(x, -1);
    double y = -1;
    EXPECT_EQ(KMath::GetCoordinateY(y, X, Y, 5), 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(KMath::GetCoordinateY(y, X, Y, 10), 0);
    EXPECT_EQ(KMath::GetCoordinateY(y, X, Y, 15), 2);
    EXPECT_NEAR(y, 15, kTight);
}

TEST(KMath, PolylineIntersections) {
    const std::vector<double> X = {0, 10, 10, 20};
    const std::vector<double> Y = {0, 0, 10, 10};
    double x = 0;
    double y = 0;
    // The line y = 5 meets only the vertical segment, at (10, 5).
    EXPECT_EQ(KMath::IntersectPoint(x, y, 0, 5, 1, 5, X, Y, 0), 1);
    EXPECT_NEAR(x, 10, kTight);
    EXPECT_EQ(KMath::IntersectPoint(x, y, 0, 5, 1, 5, X, Y, 1), 1);   // ahead of P1
    EXPECT_EQ(KMath::IntersectPoint(x, y, 0, 5, 1, 5, X, Y, 2), -1);  // beyond P2
    EXPECT_EQ(KMath::IntersectPoint(x, y, 20, 5, 30, 5, X, Y, 1), -1);  // behind P1
    EXPECT_EQ(KMath::IntersectPoint(x, y, 20, 5, 30, 5, X, Y, 3), 1);

    // The diagonal segment from (0, 10) to (20, -10) crosses the first segment
    // at (10, 0), where the second segment starts too: both count.
    std::vector<double> ox = {-1};
    std::vector<double> oy = {-1};
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, 0, 10, 20, -10, X, Y), 3);
    EXPECT_EQ(ox[0], -1);  // appended, not emptied
    EXPECT_NEAR(ox[1], 10, kTight);
    EXPECT_NEAR(oy[1], 0, kTight);
    EXPECT_NEAR(ox[2], 10, kTight);

    const std::vector<double> BX = {5, 5, 15};
    const std::vector<double> BY = {-5, 5, 5};
    EXPECT_EQ(KMath::IntersectPoint(x, y, X, Y, BX, BY, 0), 0);
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_NEAR(y, 0, kTight);
    ox.clear();
    oy.clear();
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, X, Y, BX, BY), 2);
    EXPECT_NEAR(ox[1], 10, kTight);
    EXPECT_NEAR(oy[1], 5, kTight);
    const std::vector<double> far = {100, 200};
    EXPECT_EQ(KMath::IntersectPoint(x, y, X, Y, far, far, 0), -1);
}

TEST(KMath, CircleIntersections) {
    std::vector<double> ox = {7, 7};
    std::vector<double> oy = {7, 7};
    // A line that misses gives its point nearest the centre.
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, 0, 0, -10, 8, 10, 8, 5), 1);
    EXPECT_NEAR(ox[0], 0, kTight);
    EXPECT_NEAR(oy[0], 8, kTight);
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, 0, 0, 3, -10, 3, 10, 5), 2);  // vertical
    EXPECT_NEAR(oy[0], 4, kTight);
    EXPECT_NEAR(oy[1], -4, kTight);
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, 0, 0, -10, 5, 10, 5, 5), 1);  // tangent
    EXPECT_NEAR(oy[0], 5, kTight);

    // The polyline form keeps the nearest point of a missed line when it lies
    // on the segment, and only crossings within the segments.
    const std::vector<double> X = {-10, 10};
    const std::vector<double> Y = {8, 8};
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, 0, 0, X, Y, 5), 1);
    // The second segment's line misses; its nearest point (5, -5) is off it.
    const std::vector<double> X2 = {0, 10, 20};
    const std::vector<double> Y2 = {0, 0, 10};
    EXPECT_EQ(KMath::IntersectPoint(ox, oy, 0, 0, X2, Y2, 5), 1);
    EXPECT_NEAR(ox[0], 5, kTight);
    EXPECT_NEAR(oy[0], 0, kTight);

    double x = -1;
    double y = -1;
    EXPECT_FALSE(KMath::IntersectPoint(x, y, -10, 8, 10, 9, 0, 0, 5));
    EXPECT_FALSE(KMath::IntersectPoint(x, y, -10, 8, 10, 8, 0, 0, 5));
    EXPECT_TRUE(KMath::IntersectPoint(x, y, -10, 3, 10, 3, 0, 0, 5));
    EXPECT_NEAR(x, 4, kTight);
    EXPECT_EQ(y, 3);

    // Circles on one horizontal: the lower crossing as displayed (larger y).
    EXPECT_TRUE(KMath::IntersectPoint(x, y, 0, 0, 6, 0, 5, 5));
    EXPECT_NEAR(x, 3, kTight);
    EXPECT_NEAR(y, 4, kTight);
    EXPECT_FALSE(KMath::IntersectPoint(x, y, 0, 0, 20, 0, 5, 5));
    EXPECT_FALSE(KMath::IntersectPoint(x, y, 0, 3, 20, 0, 5, 5));
    // Concentric circles have no crossing to give.
    x = y = -1;
    EXPECT_FALSE(KMath::IntersectPoint(x, y, 2, 2, 2, 2, 5, 5));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(KMath, ParallelPoints) {
    double x = 0;
    double y = 0;
    // Foot of P on the line through P3 parallel to P1P2.
    KMath::GetParallelPoint(&x, &y, 0, 0, 10, 0, 0, 4, 7, 9);
    EXPECT_NEAR(x, 7, kTight);
    EXPECT_NEAR(y, 4, kTight);
    EXPECT_EQ(KMath::GetParallelPoint(&x, &y, 0, 0, 10, 0, 5, -5, 5, 5, 0, 2), 0x100 | 0x200);
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_NEAR(y, 2, kTight);

    // Through P = (5, 5) horizontally against a zigzag: the nearest crossing.
    const std::vector<double> X = {0, 0, 20, 20};
    const std::vector<double> Y = {0, 10, 10, 0};
    EXPECT_TRUE(KMath::GetParallelPoint(&x, &y, 0, 0, 1, 0, X, Y, 5, 5, 0));
    EXPECT_NEAR(x, 0, kTight);
    EXPECT_TRUE(KMath::GetParallelPoint(&x, &y, 0, 0, 1, 0, X, Y, 5, 5, 1));  // not behind P
    EXPECT_NEAR(x, 20, kTight);
    EXPECT_TRUE(KMath::GetParallelPoint(&x, &y, 0, 0, 1, 0, X, Y, 5, 5, 2));  // not ahead
    EXPECT_NEAR(x, 0, kTight);
    EXPECT_FALSE(KMath::GetParallelPoint(&x, &y, 0, 0, 1, 0, X, Y, 5, 50, 0));

    // GetParallelPoint2 falls back to the extended end segments.
    const std::vector<double> OX = {0, 10};
    const std::vector<double> OY = {0, 10};
    EXPECT_TRUE(KMath::GetParallelPoint2(&x, &y, 0, 0, 1, 0, OX, OY, 0, 5));
    EXPECT_NEAR(x, 5, kTight);
    EXPECT_TRUE(KMath::GetParallelPoint2(&x, &y, 0, 0, 1, 0, OX, OY, 0, -5));  // before the start
    EXPECT_NEAR(x, -5, kTight);
    EXPECT_TRUE(KMath::GetParallelPoint2(&x, &y, 0, 0, 1, 0, OX, OY, 0, 15));  // beyond the end
    EXPECT_NEAR(x, 15, kTight);
    const std::vector<double> one = {3};
    EXPECT_TRUE(KMath::GetParallelPoint2(&x, &y, 0, 0, 1, 0, one, one, 8, 9));
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 9);
}

TEST(KMath, SnapToPrincipalDirections) {
    struct Case { double degrees; int code; bool moved; };
    const Case cases[] = {
        {3, 2, true},      {20, 0x100, false}, {45, 0x40, true},  {60, 0x100, false},
        {88, 4, true},     {135, 0x10, true},  {178, 1, true},    {225, 0x20, true},
        {268, 8, true},    {315, 0x80, true},
    };
    for (const Case& c : cases) {
        const double a = KMath::Radian(c.degrees);
        const double x2 = 10 + 100 * std::cos(a);
        const double y2 = 20 - 100 * std::sin(a);
        double x = 0;
        double y = 0;
        EXPECT_EQ(KMath::GetRelativePositon(&x, &y, 10, 20, x2, y2), c.code) << c.degrees;
        EXPECT_EQ(x != x2 || y != y2, c.moved) << c.degrees;
    }
    // The bands' edges: points whose direction angle comes out at exactly
    // 5, 40, 50 and 85 degrees.
    const Case edges[] = {{5, 2, true}, {40, 0x100, false}, {50, 0x100, false}, {85, 4, true}};
    const double edgeX[] = {99.61946980917692, 76.604444312037685, 64.278760968862315,
                            8.7155742752265066};
    const double edgeY[] = {-8.7155742747387155, -64.278760968487205, -76.604444311722929,
                            -99.619469809134117};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(KMath::Angle(KMath::Angle(0.0, 0.0, edgeX[i], edgeY[i])), edges[i].degrees);
        double x = 0;
        double y = 0;
        EXPECT_EQ(KMath::GetRelativePositon(&x, &y, 0, 0, edgeX[i], edgeY[i]), edges[i].code)
            << edges[i].degrees;
        EXPECT_EQ(x != edgeX[i] || y != edgeY[i], edges[i].moved) << edges[i].degrees;
    }
    double x = 0;
    double y = 0;
    KMath::GetRelativePositon(&x, &y, 0, 0, 100, -99);
    EXPECT_NEAR(x, 0.707 * std::hypot(100, 99), kTight);
    EXPECT_NEAR(y, -0.707 * std::hypot(100, 99), kTight);
    KMath::GetRelativePositon(&x, &y, 0, 0, 100, -3);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 0);
}

TEST(KMath, RectangleCorners) {
    std::vector<double> X;
    std::vector<double> Y;
    KMath::GetRectPoint(X, Y, 10, 10, 8, 3, 0);
    ASSERT_EQ(X.size(), 4u);
    const double ex[] = {6, 6, 14, 14};
    const double ey[] = {7, 13, 13, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(X[i], ex[i], kTight) << i;
        EXPECT_NEAR(Y[i], ey[i], kTight) << i;
    }
    KMath::GetRectPoint(X, Y, 0, 0, 8, 3, kHalfPi);
    EXPECT_NEAR(X[3], -3, 1e-9);
    EXPECT_NEAR(Y[3], -4, 1e-9);
    // No length: the corners still lie h either side across the direction.
    KMath::GetRectPoint(X, Y, 5, 5, 0, 3, 0);
    EXPECT_EQ(X, (std::vector<double>{5, 5, 5, 5}));
    EXPECT_EQ(Y, (std::vector<double>{2, 8, 8, 2}));
}

TEST(KMath, SectorPointTurnsTheBar) {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // Equal moves shift the bar parallel by h along n (up as displayed here).
    KMath::SectorPoint(x1, y1, x2, y2, 0, 0, 10, 0, 2, 2);
    EXPECT_NEAR(x1, 0, kTight);
    EXPECT_NEAR(y1, -2, kTight);
    EXPECT_NEAR(x2, 10, kTight);
    EXPECT_NEAR(y2, -2, kTight);
    // Nearly equal moves approach that shift from either side.
    for (double h2 : {2 - 1e-6, 2 + 1e-6}) {
        KMath::SectorPoint(x1, y1, x2, y2, 0, 0, 10, 0, 2, h2);
        EXPECT_NEAR(y1, -2, 1e-5) << h2;
        EXPECT_NEAR(y2, -2, 1e-5) << h2;
        EXPECT_NEAR(x1, 0, 1e-5) << h2;
    }
    // Opposite moves turn about a point on the bar; each end's arc has its length.
    KMath::SectorPoint(x1, y1, x2, y2, 0, 0, 10, 0, 1, -1);
    EXPECT_NEAR(KMath::Distance(x1, y1, x2, y2), 10, kTight);
    EXPECT_NEAR(KMath::Distance(x1, y1, 5, 0), 5, kTight);
    EXPECT_NEAR(y1, -5 * std::sin(0.2), kTight);
    // One end fixed.
    KMath::SectorPoint(x1, y1, x2, y2, 0, 0, 10, 0, 0, 1);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
    EXPECT_NEAR(y2, -10 * std::sin(0.1), kTight);
    KMath::SectorPoint(x1, y1, x2, y2, 0, 0, 10, 0, 1, 0);
    EXPECT_EQ(x2, 10);
    EXPECT_NEAR(y1, -10 * std::sin(0.1), kTight);
    // A bar of no length stays, even for opposite moves.
    KMath::SectorPoint(x1, y1, x2, y2, 3, 4, 3, 4, 1, -2);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 4);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 4);
}

TEST(KMath, TrimAndKeyPoints) {
    std::vector<double> X = {0, 0, 1, 1, 1, 0};
    std::vector<double> Y = {0, 0, 2, 2, 3, 0};
    KMath::Trim(X, Y);
    EXPECT_EQ(X, (std::vector<double>{0, 1, 1, 0}));
    EXPECT_EQ(Y, (std::vector<double>{0, 2, 3, 0}));

    // MaxDPoint takes the most negative signed distance.
    const std::vector<double> MX = {0, 2, 4, 6, 10};
    const std::vector<double> MY = {0, 3, -1, -5, 0};
    EXPECT_EQ(KMath::MaxDPoint(MX, MY, 0, 4), 1);  // below the line as displayed
    EXPECT_EQ(KMath::MaxDPoint(MX, MY, 0, 1), -1);
    EXPECT_EQ(KMath::MaxDPoint(MX, MY, 2, 9), -1);

    for (int count : {0, 2}) {
        std::vector<double> KX = MX;
        std::vector<double> KY = MY;
        KMath::GetOKeyPoint(KX, KY, count);
        EXPECT_EQ(KX, (std::vector<double>{0, 10})) << count;
    }
    std::vector<double> KX = MX;
    std::vector<double> KY = MY;
    KMath::GetOKeyPoint(KX, KY, 3);
    EXPECT_EQ(KX, (std::vector<double>{0, 6, 10}));
    KX = MX;
    KY = MY;
    KMath::GetOKeyPoint(KX, KY, 4);
    EXPECT_EQ(KX, (std::vector<double>{0, 2, 6, 10}));
    KX = MX;
    KY = MY;
    KMath::GetOKeyPoint(KX, KY, 99);
    EXPECT_EQ(KX, MX);
}

TEST(KMath, FlatLineTolerance) {
    // A point exactly at the tolerance is dropped; just over it survives.
    std::vector<double> X = {0, 5, 10};
    std::vector<double> Y = {0, -0.5, 0};
    KMath::FlatLine(X, Y, 0.5);
    EXPECT_EQ(X, (std::vector<double>{0, 10}));
    X = {0, 5, 10};
    Y = {0, -0.5000001, 0};
    KMath::FlatLine(X, Y, 0.5);
    EXPECT_EQ(X, (std::vector<double>{0, 5, 10}));
    // First and last equal: every interior point is at distance 0.
    X = {0, 10, 10, 0, 0};
    Y = {0, 0, 10, 10, 0};
    KMath::FlatLine(X, Y, 0.08);
    EXPECT_EQ(X, (std::vector<double>{0, 0}));
    X = {1, 2};
    Y = {1, 2};
    KMath::FlatLine(X, Y, 0.08);
    EXPECT_EQ(X.size(), 2u);
}

TEST(KMath, FlatLineOnASampledCurve) {
    // A sine wave sampled every 0.1 mm: the simplified line keeps both ends,
    // keeps points of the original in order, and no original point lies
    // farther from it than the tolerance.
    constexpr double kTolerance = 0.08;
    std::vector<double> X;
    std::vector<double> Y;
    for (int i = 0; i <= 2000; ++i) {
        X.push_back(i * 0.1);
        Y.push_back(20 * std::sin(i * 0.1 / 15));
    }
    std::vector<double> FX = X;
    std::vector<double> FY = Y;
    KMath::FlatLine(FX, FY, kTolerance);
    ASSERT_GE(FX.size(), 3u);
    EXPECT_LT(FX.size(), X.size() / 10);
    EXPECT_EQ(FX.front(), X.front());
    EXPECT_EQ(FX.back(), X.back());
    EXPECT_TRUE(std::is_sorted(FX.begin(), FX.end()));
    for (size_t i = 0; i < X.size(); ++i) {
        EXPECT_LE(DistanceToPolyline(X[i], Y[i], FX, FY), kTolerance + 1e-12) << i;
    }
}

TEST(KMath, CalValueEvaluatesNumericExpressions) {
    double value = -1;
    EXPECT_TRUE(KMath::CalValue("1+2*3", &value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(KMath::CalValue("(10-4)/4", &value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(KMath::CalValue("2+", &value));
    EXPECT_EQ(value, 0);
}

TEST(KMath, ClingPointSaysItIsNotImplemented) {
    KRecordingPrompt prompt;
    double x = 1;
    double y = 2;
    KMath::GetClingPoint(x, y, {0, 1}, {0, 1});
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "没有实现");
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
}
