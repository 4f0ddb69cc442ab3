#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/kspline.h"

namespace {

using Coords = std::vector<double>;

KSpline Spline(const Coords& x, const Coords& y, const Coords& kind) {
    KSpline spline;
    spline.m_x = x;
    spline.m_y = y;
    spline.m_kind = kind;
    return spline;
}

// Whether the output holds the point (x, y) exactly.
bool Holds(const KPolyline& line, double x, double y) {
    for (size_t i = 0; i < line.m_x.size(); ++i) {
        if (line.m_x[i] == x && line.m_y[i] == y) return true;
    }
    return false;
}

// Points of the input (given by x / 10) that the curve must hold and must
// not hold.
void ExpectPoints(const KPolyline& out, const Coords& x, const Coords& y, const Coords& holds,
                  const Coords& lacks, const char* why) {
    for (double px : holds) {
        const size_t i = static_cast<size_t>(px / 10);
        EXPECT_TRUE(Holds(out, x[i], y[i])) << why << ": point " << i;
    }
    for (double px : lacks) {
        const size_t i = static_cast<size_t>(px / 10);
        EXPECT_FALSE(Holds(out, x[i], y[i])) << why << ": point " << i;
    }
}

}  // namespace

TEST(KSpline, ArcsEveryTwoDegrees) {
    struct Case { double a0, a1; size_t points; const char* why; };
    const Case cases[] = {
        {0, 1.0, 30, "0 to 56 degrees, then the end"},
        {0, kPi, 91, "the 91st sum of steps is not below the end"},
        {0.5, 0.5, 0, "equal angles: nothing"},
        {1.0, 0.5, 1, "backwards: only the end"},
    };
    for (const Case& c : cases) {
        KPolyline arc;
        EXPECT_EQ(KSpline::CreateCircle(arc, 100, 50, 10, c.a0, c.a1), 1);
        ASSERT_EQ(arc.m_x.size(), c.points) << c.why;
        for (size_t i = 0; i < arc.m_x.size(); ++i) {
            EXPECT_NEAR(KMath::Distance(100, 50, arc.m_x[i], arc.m_y[i]), 10, 1e-12) << c.why;
        }
        if (c.points > 0) {
            EXPECT_EQ(arc.m_x.back(), 100 + 10 * std::cos(c.a1)) << c.why;
            EXPECT_EQ(arc.m_y.back(), 50 - 10 * std::sin(c.a1)) << c.why;
        }
    }
    // Counterclockwise as displayed: the second point lies above the first.
    KPolyline arc;
    KSpline::CreateCircle(arc, 0, 0, 10, 0, 1.0);
    EXPECT_EQ(arc.m_x[0], 10);
    EXPECT_LT(arc.m_y[1], 0);
    EXPECT_NEAR(KMath::Angle(0.0, 0.0, arc.m_x[1], arc.m_y[1]), KMath::Radian(2), 1e-12);

    // Appended to what the output holds; radii taken without sign.
    KPolyline ellipse;
    ellipse.m_x = {-1};
    ellipse.m_y = {-1};
    EXPECT_EQ(KSpline::CreateEllipse(ellipse, 0, 0, -20, -10, 0, kHalfPi), 1);
    ASSERT_EQ(ellipse.m_x.size(), 1u + 46);
    EXPECT_EQ(ellipse.m_x[1], 20);
    EXPECT_EQ(ellipse.m_y[1], 0);
    EXPECT_NEAR(ellipse.m_x.back(), 0, 1e-9);
    EXPECT_NEAR(ellipse.m_y.back(), -10, 1e-9);

    Coords X;
    Coords Y;
    KSpline::CreateCircle(1, 2, 3, 4, 5, 6, X, Y);
    EXPECT_EQ(X, (Coords{3, 5}));
    EXPECT_EQ(Y, (Coords{4, 6}));
}

TEST(KSpline, EvenResampling) {
    struct Case { Coords px, py; int step; Coords x; const char* why; };
    const Case cases[] = {
        {{0, 10}, {0, 0}, 4, {0, 4, 8, 10}, "one segment"},
        {{0, 5, 10}, {0, 0, 0}, 4, {0, 4, 8, 10}, "the length carried across a vertex"},
        {{0, 8}, {0, 0}, 4, {0, 4, 8}, "an exact multiple emits the end once"},
        {{0, 4, 8}, {0, 0, 0}, 4, {0, 4, 8}, "ends of segments on the step"},
        {{0, 3}, {0, 0}, 4, {0, 3}, "shorter than a step"},
        {{0}, {0}, 4, {}, "a single point"},
        {{0, 10}, {0, 0}, 0, {}, "no step"},
        {{0, 10}, {0, 0}, -2, {}, "a negative step"},
    };
    for (const Case& c : cases) {
        Coords X;
        Coords Y;
        KSpline::CreateFlatPoint(X, Y, c.px.data(), c.py.data(), static_cast<int>(c.px.size()),
                                 c.step);
        EXPECT_EQ(X, c.x) << c.why;
        EXPECT_EQ(Y, Coords(c.x.size(), 0)) << c.why;
    }
    // Along a diagonal the points keep the step apart.
    const Coords px = {0, 30};
    const Coords py = {0, 40};
    Coords X = {99};
    Coords Y = {99};
    KSpline::CreateFlatPoint(X, Y, px.data(), py.data(), 2, 20);
    EXPECT_EQ(X.front(), 99);  // appended
    ASSERT_EQ(X.size(), 1u + 4);
    EXPECT_NEAR(X[2], 12, 1e-12);
    EXPECT_NEAR(Y[2], 16, 1e-12);
    EXPECT_NEAR(X[3], 24, 1e-12);
    EXPECT_EQ(X[4], 30);
}

TEST(KSpline, TwoPointsAndTooFew) {
    KPolyline out;
    KSpline two = Spline({0, 10}, {0, 5}, {0, 0});
    EXPECT_EQ(two.Create(out), 1);
    EXPECT_EQ(out.m_x, (Coords{0, 10}));
    EXPECT_EQ(out.m_y, (Coords{0, 5}));

    KPolyline none;
    KSpline same = Spline({3, 3, 3}, {4, 4, 4}, {0, -1, 0});
    EXPECT_EQ(same.Create(none), 0);
    EXPECT_TRUE(none.m_x.empty());
    EXPECT_EQ(same.m_x.size(), 1u);  // trimmed
}

TEST(KSpline, SplinesMatchIndependentCoefficients) {
    // Splines through (0, 0), (30, -40), (70, -10), both chords 50 long. The
    // cubic coefficients (a + b s + c s^2 + d s^3 per coordinate and chord)
    // were computed independently with python3 from the second-derivative
    // form of the spline, in exact fractions.
    struct Cubic { double a, b, c, d; };
    struct Case { Coords x, y, kind; Cubic segments[2][2]; const char* why; };
    const Case cases[] = {
        {{0, 30, 70}, {0, -40, -10}, {0, -1, 0},
         {{{0.0, 0.55, 0.0, 2e-05}, {0.0, -1.15, 0.0, 0.00014}},
          {{30.0, 0.7, 0.003, -2e-05}, {-40.0, -0.1, 0.021, -0.00014}}},
         "free ends"},
        // After a Bezier stretch from (-60, 40) over (-30, 40): the spline
        // starts along the unit vector (0.6, -0.8) from (-30, 40) to (0, 0).
        {{-60, -30, 0, 30, 70}, {40, 40, 0, -40, -10}, {0, 1, -1, -1, 0},
         {{{0.0, 0.6, -0.0017142857142857142, 3.4285714285714284e-05},
           {0.0, -0.8, -0.012, 0.00024}},
          {{30.0, 0.6857142857142857, 0.0034285714285714284, -2.2857142857142858e-05},
           {-40.0, -0.2, 0.024, -0.00016}}},
         "given start tangent"},
    };
    const auto at = [](const Cubic& k, double s) { return k.a + s * (k.b + s * (k.c + s * k.d)); };
    for (const Case& c : cases) {
        KSpline spline = Spline(c.x, c.y, c.kind);
        KPolyline out;
        ASSERT_EQ(spline.Create(out), 1);
        EXPECT_EQ(out.m_x.back(), 70) << c.why;
        EXPECT_EQ(out.m_y.back(), -10) << c.why;
        // From the spline's start on, every point is one of the samples taken
        // every 2 units of chord length; flattening leaves out most of them.
        size_t first = 0;
        while (first < out.m_x.size() && !(out.m_x[first] == 0 && out.m_y[first] == 0)) ++first;
        ASSERT_LT(first, out.m_x.size()) << c.why;
        EXPECT_GT(out.m_x.size() - first, 3u) << c.why;
        EXPECT_LT(out.m_x.size() - first, 52u) << c.why;
        for (size_t i = first; i < out.m_x.size(); ++i) {
            bool sampled = false;
            for (const auto& segment : c.segments) {
                for (double s = 0; s <= 50; s += 2) {
                    sampled = sampled || (std::fabs(at(segment[0], s) - out.m_x[i]) < 1e-9 &&
                                          std::fabs(at(segment[1], s) - out.m_y[i]) < 1e-9);
                }
            }
            EXPECT_TRUE(sampled) << c.why << ", point " << i << ": " << out.m_x[i] << ", "
                                 << out.m_y[i];
        }
    }
}

TEST(KSpline, ClosedSplineEndsHalfAUnitAway) {
    KSpline spline = Spline({0, 40, 40, 0}, {0, 0, 40, 0}, {-1, -1, -1, -1});
    KPolyline out;
    ASSERT_EQ(spline.Create(out), 1);
    EXPECT_EQ(out.m_x.front(), 0);
    EXPECT_EQ(out.m_y.front(), 0);
    EXPECT_EQ(out.m_x.back(), 0.5);
    EXPECT_EQ(out.m_y.back(), 0.5);
}

TEST(KSpline, BezierStretchBetweenCorners) {
    // Weight 1 is the plain quadratic: x = 20t, y = -20t(1 - t).
    KSpline spline = Spline({0, 10, 20}, {0, -10, 0}, {0, 1, 0});
    KPolyline out;
    ASSERT_EQ(spline.Create(out), 1);
    ASSERT_GE(out.m_x.size(), 4u);
    EXPECT_EQ(out.m_x.front(), 0);
    EXPECT_EQ(out.m_x.back(), 20);
    EXPECT_EQ(out.m_y.back(), 0);
    for (size_t i = 0; i < out.m_x.size(); ++i) {
        const double x = out.m_x[i];
        EXPECT_NEAR(out.m_y[i], -x * (20 - x) / 20, 1e-9) << i;
    }
    // The samples stop at t = 0.95; the corner supplies the end.
    const size_t last = out.m_x.size() - 2;
    EXPECT_NEAR(out.m_x[last], 19, 1e-9);
    EXPECT_NEAR(out.m_y[last], -0.95, 1e-9);
}

TEST(KSpline, RunsOfKinds) {
    const Coords x = {0, 10, 20, 30, 40, 50};
    const Coords y = {0, -10, 5, -10, 0, 10};
    struct Case { Coords kind; Coords holds; Coords lacks; const char* why; };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 10, 20, 30, 40, 50}, {}, "all corners: the points themselves"},
        {{0, 1, -1, 1, 0, 0}, {0, 20, 40, 50}, {}, "one spline point between Bezier stretches"},
        {{0, 1, -1, 0, 0, 0}, {0, 20, 30, 40}, {}, "one point after a Bezier: its chord"},
        {{0, 0, -1, 1, 0, 0}, {0, 10, 20, 40}, {}, "one point before a Bezier: its chord"},
        {{0, 1, -1, -1, 1, 0}, {0, 30, 50}, {20}, "two spline points between Bezier stretches"},
        {{0, -1, 0, 0, -1, 0}, {0, 20, 30, 50}, {}, "spline runs between corners"},
    };
    for (const Case& c : cases) {
        KSpline spline = Spline(x, y, c.kind);
        KPolyline out;
        ASSERT_EQ(spline.Create(out), 1) << c.why;
        EXPECT_EQ(out.m_x.front(), 0) << c.why;
        EXPECT_EQ(out.m_x.back(), 50) << c.why;
        ExpectPoints(out, x, y, c.holds, c.lacks, c.why);
        for (size_t i = 1; i < out.m_x.size(); ++i) {
            EXPECT_FALSE(out.m_x[i] == out.m_x[i - 1] && out.m_y[i] == out.m_y[i - 1])
                << c.why << ": repeated point at " << i;
        }
    }
    // All corners: exactly the input.
    KSpline corners = Spline(x, y, Coords(6, 0));
    KPolyline out;
    corners.Create(out);
    EXPECT_EQ(out.m_x, x);
}

TEST(KSpline, TrimKeepsKindsWithTheirPoints) {
    // The repeated first point goes with its kind, so the weight stays on
    // (10, -10) and the stretch is still the Bezier.
    KSpline spline = Spline({0, 0, 10, 20}, {0, 0, -10, 0}, {0, 0, 1, 0});
    spline.Trim();
    EXPECT_EQ(spline.m_kind, (Coords{0, 1, 0}));
    KPolyline out;
    ASSERT_EQ(spline.Create(out), 1);
    EXPECT_GT(out.m_x.size(), 3u);
    for (size_t i = 0; i < out.m_x.size(); ++i) {
        EXPECT_NEAR(out.m_y[i], -out.m_x[i] * (20 - out.m_x[i]) / 20, 1e-9) << i;
    }
    // Missing kinds count as corners.
    KSpline shortKinds = Spline({0, 10, 20}, {0, 5, 0}, {});
    KPolyline corners;
    ASSERT_EQ(shortKinds.Create(corners), 1);
    EXPECT_EQ(corners.m_x, (Coords{0, 10, 20}));
}

TEST(KSpline, SplineRunsNextToBezierStretches) {
    // A spline run ends where a Bezier stretch takes over with its end
    // control leg, so the run's own ends are on the curve and the Bezier
    // control points beside it are not.
    const Coords x = {0, 10, 20, 30, 40, 50, 60};
    const Coords y = {0, -10, 5, -10, 5, -10, 0};
    struct Case { Coords kind; Coords holds; Coords lacks; const char* why; };
    const Case cases[] = {
        {{0, -1, -1, 1, 0, 0, 0}, {0, 20, 40, 50, 60}, {30},
         "two spline points before a Bezier: through points 0 to 2, then the stretch"},
        {{0, 1, -1, -1, -1, 1, 0}, {0, 20, 40, 60}, {10, 50},
         "three spline points between Bezier stretches: through points 2 to 4"},
    };
    for (const Case& c : cases) {
        KSpline spline = Spline(x, y, c.kind);
        KPolyline out;
        ASSERT_EQ(spline.Create(out), 1) << c.why;
        ExpectPoints(out, x, y, c.holds, c.lacks, c.why);
    }
}

TEST(KSpline, CreateAppendsAndSetsTheEndKindsOnlyOnTheRunPath) {
    // The run path makes the first and last points corners in the kind list.
    KSpline runs = Spline({0, 10, 20}, {0, -10, 0}, {2, 1, 3});
    KPolyline out;
    out.m_x = {-5};
    out.m_y = {-5};
    ASSERT_EQ(runs.Create(out), 1);
    EXPECT_EQ(runs.m_kind, (Coords{0, 1, 0}));
    EXPECT_EQ(out.m_x.front(), -5);  // appended to what the output held
    EXPECT_EQ(out.m_x[1], 0);
    // One spline through every point leaves the kinds as they were.
    KSpline single = Spline({0, 10, 20}, {0, -10, 0}, {2, -1, 3});
    KPolyline curve;
    ASSERT_EQ(single.Create(curve), 1);
    EXPECT_EQ(single.m_kind, (Coords{2, -1, 3}));
}
