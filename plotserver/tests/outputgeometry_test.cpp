#include <gtest/gtest.h>

#include <cmath>

#include "plotserver/output/dashline.h"
#include "plotserver/output/gpolyline.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

GPolyline Line(std::initializer_list<std::pair<double, double>> points) {
    GPolyline line;
    for (const auto& [x, y] : points) line.AddPoint(x, y);
    return line;
}

}  // namespace

TEST(GPolyline, MoveRotateAndBounds) {
    GPolyline line = Line({{1, 0}, {3, 2}});
    line.Move(0, 5);
    EXPECT_EQ(line.X, (std::vector<double>{1, 3}));
    EXPECT_EQ(line.Y, (std::vector<double>{5, 7}));

    GPolyline turned = Line({{1, 0}});
    turned.Rotate(0, 0, kQuarterTurn);  // turns by minus the angle
    EXPECT_NEAR(turned.X[0], 0, 1e-12);
    EXPECT_NEAR(turned.Y[0], -1, 1e-12);

    double l = 7, t = 7, r = 7, b = 7;
    GPolyline().GetRect(l, t, r, b);  // no points: outputs kept
    EXPECT_EQ(l + t + r + b, 28);
    line.GetRect(l, t, r, b);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(b, 7);

    EXPECT_EQ(line.IsInside(1, 5, 3, 7), 1);  // bounds included
    EXPECT_EQ(line.IsInside(1.5, 5, 3, 7), 0);
    EXPECT_EQ(GPolyline().IsInside(0, 0, 0, 0), 1);

    GComLine copy;
    copy.Assign(line);
    static_cast<GPolyline&>(copy) = line;
    copy.X[0] = 99;
    EXPECT_EQ(line.X[0], 1);
    EXPECT_STREQ(copy.GetRuntimeClass(), "GComLine");
}

TEST(DashLine, StraightLineAlternatesAndEndsWithTheUnfinishedPiece) {
    const double x[] = {0, 20};
    const double y[] = {0, 0};
    GComLine first, second;
    DashLine::DashPolyline(first, second, x, y, 2, 4, 4);
    EXPECT_EQ(first.X, (std::vector<double>{0, 4, 8, 12, 16, 20}));
    EXPECT_EQ(second.X, (std::vector<double>{4, 8, 12, 16, 20, 20}));
}

TEST(DashLine, PieceRunsOnAcrossAVertex) {
    const double x[] = {0, 5, 5};
    const double y[] = {0, 0, 5};
    GComLine first, second;
    DashLine::DashPolyline(first, second, x, y, 3, 4, 4);
    // Second list: 4..5 on the first leg, then 3 mm up the second leg.
    ASSERT_GE(second.GetCount(), 4);
    EXPECT_EQ(second.X[1], 5);
    EXPECT_EQ(second.X[2], 5);
    EXPECT_DOUBLE_EQ(second.Y[3], 3);
}

TEST(DashLine, FinelySampledCurveStillDashes) {
    // A 20 mm line sampled every 0.5 mm: dashes as on the straight line.
    std::vector<double> x, y;
    for (int i = 0; i <= 40; ++i) {
        x.push_back(i * 0.5);
        y.push_back(0);
    }
    GComLine first, second;
    DashLine::DashPolyline(first, second, x.data(), y.data(), 41, 4, 4);
    double drawn = 0;
    for (int i = 0; i < first.GetCount(); i += 2) drawn += first.X[i + 1] - first.X[i];
    EXPECT_NEAR(drawn, 12, 1e-9);
    EXPECT_GT(second.GetCount(), 0);
}

TEST(DashLine, NoPieceWithoutLength) {
    const double one[] = {3};
    const double same[] = {3, 3};
    GComLine first, second;
    DashLine::DashPolyline(first, second, one, one, 1, 4, 4);
    DashLine::DashPolyline(first, second, same, same, 2, 4, 4);
    EXPECT_EQ(first.GetCount() + second.GetCount(), 0);
}

TEST(DashLine, DashDotDrawsTheDotOfEveryCompletePiece) {
    const double x[] = {0, 24};
    const double y[] = {0, 0};
    GComLine dashes, dots, gaps;
    DashLine::DashDotPolyline(dashes, dots, gaps, x, y, 2, 5, 2, 2);
    // Pieces of 9 at 0 and 11, gaps 9..11 and 20..22, then the rest 22..24
    // with a dash in proportion and no dot.
    EXPECT_EQ(dashes.X, (std::vector<double>{0, 5, 11, 16, 22, 22 + 2.0 * 5 / 9}));
    EXPECT_EQ(gaps.X, (std::vector<double>{9, 11, 20, 22}));
    EXPECT_EQ(dots.X, (std::vector<double>{7, 9, 18, 20}));
}

TEST(DashLine, AbsurdLengthsAreDrawnSolid) {
    const double x[] = {0, 1e12, 1e12};
    const double y[] = {0, 0, 1};
    GComLine first, second;
    DashLine::DashPolyline(first, second, x, y, 3, 4, 4);
    EXPECT_EQ(first.X, (std::vector<double>{0, 1e12, 1e12, 1e12}));
    EXPECT_EQ(second.GetCount(), 0);

    // Every piece becomes an object of the plot file: a 40 m stroke of 4 mm
    // dashes is the most that is still dashed, so a few bytes with huge
    // coordinates stay cheap.
    for (const auto& [length, dashed] : {std::pair{40000.0, true}, std::pair{40004.0, false}}) {
        const double lx[] = {0, length};
        const double ly[] = {0, 0};
        GComLine on, off;
        DashLine::DashPolyline(on, off, lx, ly, 2, 4, 4);
        EXPECT_EQ(on.GetCount() > 2, dashed) << length;
    }
}
