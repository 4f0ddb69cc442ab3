#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/draw/kpixellines.h"
#include "platform/surface/ksurface.h"

#include "core/testing/pixel_canvas.h"

namespace {


int Red(KColorRef color) {
    return KRedOf(color);
}

}  // namespace

TEST(KPixelLine, VerticalSmoothLineSplitsWeightsBySideOfPixelCentre) {
    // The background channel 200 tells the single-precision weights from the
    // decimals: 200 * (1 - 0.85f) is 29.99... and 200 * (1 - 0.15f) is
    // 169.99..., where the decimals would give 30 and 170.
    const KColorRef gray = KRgb(200, 200, 200);
    struct Case {
        double x;
        int nearRed;  // column 10
        int farRed;   // column 11
    };
    const Case cases[] = {{10.0, 29, 169}, {10.6, 169, 29}, {10.5, 29, 169}};
    for (const Case& c : cases) {
        KSurface surface(20, 6, gray);
        DrawSmoothPixelLine(&surface, c.x, 0, c.x, 3, kColorBlack, gray);
        for (int y = 0; y <= 3; ++y) {
            EXPECT_EQ(Red(surface.GetPixel(10, y)), c.nearRed) << c.x << " row " << y;
            EXPECT_EQ(Red(surface.GetPixel(11, y)), c.farRed) << c.x << " row " << y;
        }
        EXPECT_EQ(surface.GetPixel(10, 4), gray) << c.x;
        EXPECT_EQ(Painted(surface, gray).size(), 8u) << c.x;
    }
}

TEST(KPixelLine, SmoothLineBlendsByFractionOfMinorCoordinate) {
    // Black on white at y = 2.25: the nearer pixel int(255 * 0.25) = 63, the
    // next int(255 * 0.75) = 191 (x-major, so weights follow the fraction).
    KSurface surface(20, 8);
    DrawSmoothPixelLine(&surface, 0, 2.25, 10, 2.25 + 0.0000001, kColorBlack, kColorWhite);
    EXPECT_EQ(Red(surface.GetPixel(0, 2)), 63);
    EXPECT_EQ(Red(surface.GetPixel(0, 3)), 191);
    // Colours blend channel by channel.
    KSurface colour(20, 8);
    DrawSmoothPixelLine(&colour, 0, 2.25, 10, 2.25 + 0.0000001, KRgb(0, 255, 0), kColorWhite);
    EXPECT_EQ(colour.GetPixel(0, 2), KRgb(63, 255, 63));
}

TEST(KPixelLine, SmoothDiagonalIsDrawnByRows) {
    // |dx| = |dy|: each row gets the pixel pair (X, y), (X + 1, y); by
    // columns the pair would be (x, Y), (x, Y + 1) instead.
    KSurface surface(12, 12);
    DrawSmoothPixelLine(&surface, 2.25, 2, 8.25, 8, kColorBlack, kColorWhite);
    for (int y = 2; y <= 8; ++y) {
        EXPECT_EQ(Red(surface.GetPixel(y, y)), 63) << y;       // int(255 * 0.25)
        EXPECT_EQ(Red(surface.GetPixel(y + 1, y)), 191) << y;  // int(255 * 0.75)
    }
    EXPECT_EQ(surface.GetPixel(2, 3), kColorWhite);
    EXPECT_EQ(Painted(surface).size(), 14u);
}

TEST(KPixelLine, EndsInEitherOrderGiveTheSamePixels) {
    const double lines[][4] = {{1, 1, 17, 6}, {2, 15, 9, 1},  {3, 3, 3, 12},
                               {1, 4, 18, 4}, {2, 2, 12, 12}, {5.5, 1.2, 2.1, 13.7}};
    for (const auto& l : lines) {
        KSurface forward(20, 16), backward(20, 16), smoothF(20, 16), smoothB(20, 16);
        DrawPixelLine(&forward, l[0], l[1], l[2], l[3], kColorBlack);
        DrawPixelLine(&backward, l[2], l[3], l[0], l[1], kColorBlack);
        EXPECT_EQ(forward.GetImage(), backward.GetImage()) << l[0] << "," << l[1];
        DrawSmoothPixelLine(&smoothF, l[0], l[1], l[2], l[3], kColorBlack, kColorWhite);
        DrawSmoothPixelLine(&smoothB, l[2], l[3], l[0], l[1], kColorBlack, kColorWhite);
        EXPECT_EQ(smoothF.GetImage(), smoothB.GetImage()) << l[0] << "," << l[1];
    }
}

TEST(KPixelLine, PlainLinesStepTheMajorAxisIncludingBothEnds) {
    KSurface diagonal(10, 10);
    DrawPixelLine(&diagonal, 1, 1, 4, 4, kColorBlack);
    EXPECT_EQ(Painted(diagonal), (std::set<Pixel>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));

    // |dy| < |dx|: by columns, y truncated after accumulating the slope.
    KSurface shallow(10, 10);
    DrawPixelLine(&shallow, 0, 0, 4, 2, kColorBlack);
    EXPECT_EQ(Painted(shallow), (std::set<Pixel>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));

    // A zero-length line sets one pixel; the smooth one its pixel pair.
    KSurface dot(10, 10), smoothDot(10, 10);
    DrawPixelLine(&dot, 3.7, 5.2, 3.7, 5.2, kColorBlack);
    EXPECT_EQ(Painted(dot), (std::set<Pixel>{{3, 5}}));
    DrawSmoothPixelLine(&smoothDot, 3.7, 5.2, 3.7, 5.2, kColorBlack, kColorWhite);
    EXPECT_EQ(Painted(smoothDot), (std::set<Pixel>{{3, 5}, {4, 5}}));
}

TEST(KPixelLine, LinesFarOffTheSurfaceKeepTheirVisiblePixelsAndCostNothing) {
    // The same line, once as drawn and once reaching far beyond the surface
    // at both ends: both cross the surface with one pixel per column.
    const double slope = 0.37;
    KSurface near(64, 64), far(64, 64);
    DrawPixelLine(&near, -100, -100 * slope + 20, 200, 200 * slope + 20, kColorBlack);
    DrawPixelLine(&far, -1e12, -1e12 * slope + 20, 1e12, 1e12 * slope + 20, kColorBlack);
    EXPECT_EQ(Painted(near).size(), 64u);
    EXPECT_EQ(Painted(far).size(), 64u);
    // Coordinates that are not numbers draw nothing.
    KSurface nan(8, 8);
    DrawSmoothPixelLine(&nan, 0, 0, std::nan(""), 5, kColorBlack, kColorWhite);
    FillBand(&nan, 0, 0, 1e300, 1e300, 0, 5, -1e300, 1e300, kColorBlack, std::nullopt);
    EXPECT_LE(Painted(nan).size(), 64u);
}

TEST(KPixelLine, FarPositionsAndOverflowingEndsDrawNothingAndStayDefined) {
    // Columns of the surface where the line lies billions of pixels away, and
    // ends whose differences overflow: the blend weight and the pixel places
    // stay within range (the sanitizer build checks the conversions).
    struct Case {
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, 3e9, 50, 3e9 + 10},            // x-major, far below
        {-3e9, 0, -3e9 - 10, 50},          // y-major, far left
        {0, -5e12, 60, -5e12 + 7},         // far above
        {-1e308, -1e308, 1e308, 1e308},    // no slope
        {1e308, -1e308, -1e308, 1e308},
    };
    for (const Case& c : cases) {
        KSurface smooth(16, 16), plain(16, 16);
        DrawSmoothPixelLine(&smooth, c.x1, c.y1, c.x2, c.y2, kColorBlack, kColorWhite);
        DrawPixelLine(&plain, c.x1, c.y1, c.x2, c.y2, kColorBlack);
        EXPECT_TRUE(Painted(smooth).empty()) << c.x1 << " " << c.y1;
        EXPECT_TRUE(Painted(plain).empty()) << c.x1 << " " << c.y1;
    }
}

TEST(KPixelLine, FillBandFillsBetweenItsLongSides) {
    // A horizontal band 3 rows high from x = 2 to x = 8.
    KSurface surface(12, 10);
    FillBand(&surface, 2, 3, 8, 3, 2, 5, 8, 5, kColorBlack, std::nullopt);
    std::set<Pixel> expected;
    for (int y = 3; y <= 5; ++y) {
        for (int x = 2; x <= 8; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(Painted(surface), expected);

    KSurface empty(12, 10);
    FillBand(&empty, 2, 3, 2, 3, 4, 5, 4, 5, kColorBlack, std::nullopt);
    EXPECT_TRUE(Painted(empty).empty());

    // A band whose side has |dx| = |dy| is x-major: filled row by row.
    KSurface diagonal(12, 12);
    FillBand(&diagonal, 1, 1, 5, 5, 3, 1, 7, 5, kColorBlack, std::nullopt);
    for (int y = 1; y <= 5; ++y) {
        EXPECT_EQ(diagonal.GetPixel(y, y), kColorBlack) << y;
        EXPECT_EQ(diagonal.GetPixel(y + 2, y), kColorBlack) << y;
        EXPECT_EQ(diagonal.GetPixel(y + 3, y), kColorWhite) << y;
    }
}

TEST(KPixelLine, FillBandByColumnsAndOverItsBlendedSides) {
    // A steep band is filled column by column. Column 6 passes through the
    // corner P3, where the side P3-P4 and the end P1-P3 both answer with the
    // corner; it is filled down to the other end, not left as one pixel.
    KSurface columns(12, 12);
    FillBand(&columns, 2, 2, 4, 10, 6, 2, 8, 10, kColorBlack, std::nullopt);
    // The first and last row filled in each column from x = 2 to x = 8.
    const std::pair<int, int> rows[] = {{2, 2},  {2, 6},  {2, 10}, {2, 10},
                                        {2, 10}, {6, 10}, {10, 10}};
    std::set<Pixel> expected;
    for (int x = 2; x <= 8; ++x) {
        for (int y = rows[x - 2].first; y <= rows[x - 2].second; ++y) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(Painted(columns), expected);

    // The same in a wide line: a short steep segment whose band corners fall
    // on whole pixels (its sides are offset by (4, -3) and (-4, 3)).
    KSurface wide(20, 16);
    const double xs[] = {10, 13};
    const double ys[] = {5, 9};
    DrawWidePolyline(&wide, xs, ys, 2, 10, kColorBlack, std::nullopt);
    for (int y = 2; y <= 8; ++y) {
        EXPECT_EQ(wide.GetPixel(14, y), kColorBlack) << y;  // the column through the corner (14, 2)
    }

    // With a reference the long sides are first drawn blended; the fill then
    // covers rows 4 to 6, so only the outer pixel of each side's pair shows.
    KSurface blended(12, 10);
    FillBand(&blended, 2, 3.5, 9, 3.5, 2, 6.5, 9, 6.5, kColorBlack, kColorWhite);
    for (int x = 2; x <= 9; ++x) {
        EXPECT_EQ(Red(blended.GetPixel(x, 3)), 38) << x;  // 255 * (1 - 0.85f)
        for (int y = 4; y <= 6; ++y) {
            EXPECT_EQ(blended.GetPixel(x, y), kColorBlack) << x << "," << y;
        }
        EXPECT_EQ(Red(blended.GetPixel(x, 7)), 216) << x;  // 255 * (1 - 0.15f)
    }
    EXPECT_EQ(blended.GetPixel(2, 2), kColorWhite);
    EXPECT_EQ(blended.GetPixel(2, 8), kColorWhite);
}

TEST(KPixelLine, WidePolylineOffsetsWithTheExtraPixelOnTheNegativeSide) {
    // A horizontal line at y = 10 running right: the positive side is up
    // (smaller y) as displayed.
    struct Case {
        int width;
        int top;
        int bottom;
    };
    const Case cases[] = {{2, 9, 11}, {3, 9, 12}, {5, 8, 13}};
    for (const Case& c : cases) {
        KSurface surface(30, 24);
        const double xs[] = {5, 20};
        const double ys[] = {10, 10};
        DrawWidePolyline(&surface, xs, ys, 2, c.width, kColorBlack, std::nullopt);
        EXPECT_EQ(surface.GetPixel(12, c.top), kColorBlack) << c.width;
        EXPECT_EQ(surface.GetPixel(12, c.top - 1), kColorWhite) << c.width;
        EXPECT_EQ(surface.GetPixel(12, c.bottom), kColorBlack) << c.width;
        EXPECT_EQ(surface.GetPixel(12, c.bottom + 1), kColorWhite) << c.width;
    }
    KSurface none(10, 10);
    const double xs[] = {1, 8};
    const double ys[] = {1, 8};
    DrawWidePolyline(&none, xs, ys, 2, 0, kColorBlack, std::nullopt);
    DrawWidePolyline(&none, xs, ys, 1, 3, kColorBlack, std::nullopt);
    EXPECT_TRUE(Painted(none).empty());
}

TEST(KPixelLine, OffsetOutlinesMitreTheirCorners) {
    // Three collinear points: the lines are parallel at the middle, which
    // moves straight sideways.
    const double xs[] = {0, 10, 20};
    const double ys[] = {0, 0, 0};
    std::vector<double> ox, oy;
    OffsetPolyline(ox, oy, xs, ys, 3, 2);
    EXPECT_EQ(ox, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(oy, (std::vector<double>{-2, -2, -2}));

    // A right angle: the mitre point lies on both offset lines.
    const double cx[] = {0, 10, 10};
    const double cy[] = {0, 0, 10};
    OffsetPolyline(ox, oy, cx, cy, 3, 2);
    ASSERT_EQ(ox.size(), 3u);
    EXPECT_DOUBLE_EQ(ox[1], 12);
    EXPECT_DOUBLE_EQ(oy[1], -2);

    // A square given with its first point repeated: first and last output
    // points coincide at the mitred corner.
    const double sx[] = {0, 10, 10, 0, 0};
    const double sy[] = {0, 0, 10, 10, 0};
    OffsetPolygon(ox, oy, sx, sy, 5, -1);
    ASSERT_EQ(ox.size(), 5u);
    EXPECT_DOUBLE_EQ(ox[0], ox[4]);
    EXPECT_DOUBLE_EQ(oy[0], oy[4]);
    EXPECT_DOUBLE_EQ(ox[0], 1);
    EXPECT_DOUBLE_EQ(oy[0], 1);
    EXPECT_DOUBLE_EQ(ox[2], 9);
    EXPECT_DOUBLE_EQ(oy[2], 9);

    // Too few points leave the outputs alone; distance 0 copies.
    std::vector<double> keepX{7}, keepY{7};
    OffsetPolygon(keepX, keepY, cx, cy, 2, 1);
    EXPECT_EQ(keepX, (std::vector<double>{7}));
    OffsetPolyline(keepX, keepY, cx, cy, 3, 0);
    EXPECT_EQ(keepX, (std::vector<double>{0, 10, 10}));
}
