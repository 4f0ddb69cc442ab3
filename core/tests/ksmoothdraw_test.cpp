#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

#include "platform/testing/ktestoutput.h"
#include "core/draw/ksmoothdraw.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kGray = KRgb(128, 128, 128);

class BlackBackground : public KSMOOTHDRAW {
public:
    KColorRef _GetBkColor() override { return kColorBlack; }
};

// Counts the calls that reach it, then draws as the base does.
class Counting : public KSMOOTHDRAW {
public:
    void _DrawLine(KSurface* dc, double x1, double y1, double x2, double y2, bool smooth) override {
        ++lines;
        KSMOOTHDRAW::_DrawLine(dc, x1, y1, x2, y2, smooth);
    }
    void _DrawPolyline(KSurface* dc, const double* xs, const double* ys, int count,
                       bool smooth) override {
        ++polylines;
        KSMOOTHDRAW::_DrawPolyline(dc, xs, ys, count, smooth);
    }
    void _DrawPolylineW(KSurface* dc, const double* xs, const double* ys, int count) override {
        ++polylinesW;
        KSMOOTHDRAW::_DrawPolylineW(dc, xs, ys, count);
    }
    int lines = 0;
    int polylines = 0;
    int polylinesW = 0;
};

// Row y of the surface as a string: '#' for the pen colour, '.' otherwise.
std::string Row(const KSurface& surface, int y, int width, KColorRef pen = kColorBlack) {
    std::string row;
    for (int x = 0; x < width; ++x) {
        row += surface.GetPixel(x, y) == pen ? '#' : '.';
    }
    return row;
}

// The row of a horizontal line split into the given inclusive pixel runs.
std::string Runs(std::initializer_list<std::pair<int, int>> runs, int width) {
    std::string row(static_cast<size_t>(width), '.');
    for (const auto& [from, to] : runs) {
        for (int x = from; x <= to; ++x) {
            row[static_cast<size_t>(x)] = '#';
        }
    }
    return row;
}

}  // namespace

TEST(KSmoothDraw, BlendsAgainstWhiteWithoutASubclass) {
    KSurface surface(20, 8);
    KSMOOTHDRAW::DrawLine(&surface, 10, 1, 10, 5, true);
    // 255 * (1 - 0.85f) = 38.2..., 255 * (1 - 0.15f) = 216.7...
    EXPECT_EQ(surface.GetPixel(10, 3), KRgb(38, 38, 38));
    EXPECT_EQ(surface.GetPixel(11, 3), KRgb(216, 216, 216));
    // Without smoothing one plain pixel per row.
    KSurface plain(20, 8);
    KSMOOTHDRAW::DrawLine(&plain, 10, 1, 10, 5, false);
    EXPECT_EQ(plain.GetPixel(10, 3), kColorBlack);
    EXPECT_EQ(plain.GetPixel(11, 3), kColorWhite);
}

TEST(KSmoothDraw, NewestLiveInstanceReceivesTheCallsUntilItDies) {
    KSurface surface(40, 20);
    surface.SelectObject(KPen{KPen::kSolid, 1, kRed});
    {
        Counting first;
        {
            BlackBackground second;
            KSMOOTHDRAW::DrawLine(&surface, 10, 1, 10, 5, true);
            // Blended against black: red 255 * 0.85f and 255 * 0.15f.
            EXPECT_EQ(surface.GetPixel(10, 3), KRgb(216, 0, 0));
            EXPECT_EQ(surface.GetPixel(11, 3), KRgb(38, 0, 0));
            // A dashed line first paints its whole path in the background.
            surface.SelectObject(KPen{KPen::kDash, 1, kRed});
            KSMOOTHDRAW::DrawLine(&surface, 0, 15, 39, 15, false);
            EXPECT_EQ(surface.GetPixel(3, 15), kRed);
            EXPECT_EQ(surface.GetPixel(12, 15), kColorBlack);
            EXPECT_EQ(first.lines, 0);
        }
        // The destroyed instance no longer receives calls: the one before does.
        KSMOOTHDRAW::DrawLine(&surface, 20, 1, 20, 5, true);
        EXPECT_EQ(first.lines, 1);
    }
    // With every instance gone the built-in drawing blends against white again.
    KSurface white(20, 8);
    KSMOOTHDRAW::DrawLine(&white, 10, 1, 10, 5, true);
    EXPECT_EQ(white.GetPixel(10, 3), KRgb(38, 38, 38));
}

TEST(KSmoothDraw, DashPiecesOfEachStyle) {
    constexpr int kWidth = 44;
    struct Case {
        const char* name;
        int style;
        bool polyline;
        std::string row;
    };
    const Case cases[] = {
        // Lines: dashes 8 on, 8 off; each piece includes both end pixels.
        {"line dash 8/8", KPen::kDash, false, Runs({{0, 8}, {16, 24}, {32, 40}}, kWidth)},
        {"polyline dash 6/6", KPen::kDash, true,
         Runs({{0, 6}, {12, 18}, {24, 30}, {36, 40}}, kWidth)},
        {"line dot 4/4", KPen::kDot, false,
         Runs({{0, 4}, {8, 12}, {16, 20}, {24, 28}, {32, 36}, {40, 40}}, kWidth)},
        {"polyline dot 4/4", KPen::kDot, true,
         Runs({{0, 4}, {8, 12}, {16, 20}, {24, 28}, {32, 36}, {40, 40}}, kWidth)},
        // Dash 7, gap 3, dot 3, gap 3; the last cell (32..40) keeps 7:3:3.
        {"line dash-dot 7/3/3/3", KPen::kDashDot, false,
         Runs({{0, 7}, {10, 13}, {16, 23}, {26, 29}, {32, 36}, {38, 40}}, kWidth)},
        {"dash-dot-dot draws as dash-dot", KPen::kDashDotDot, true,
         Runs({{0, 7}, {10, 13}, {16, 23}, {26, 29}, {32, 36}, {38, 40}}, kWidth)},
        {"null style draws solid", KPen::kNull, false, Runs({{0, 40}}, kWidth)},
    };
    for (const Case& c : cases) {
        KSurface surface(kWidth, 10);
        surface.SelectObject(KPen{c.style, 1, kColorBlack});
        const double xs[] = {0, 40};
        const double ys[] = {5, 5};
        if (c.polyline) {
            KSMOOTHDRAW::DrawPolyline(&surface, xs, ys, 2, false);
        } else {
            KSMOOTHDRAW::DrawLine(&surface, 0, 5, 40, 5, false);
        }
        EXPECT_EQ(Row(surface, 5, kWidth), c.row) << c.name;
        EXPECT_EQ(Row(surface, 4, kWidth), std::string(kWidth, '.')) << c.name;
    }
}

TEST(KSmoothDraw, PenWidthAppliesToPolylinesNotToSingleDashedLines) {
    // Width 0 counts as 1.
    KSurface thin(20, 20), zero(20, 20);
    const double xs[] = {2, 17, 17};
    const double ys[] = {3, 3, 15};
    thin.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    zero.SelectObject(KPen{KPen::kSolid, 0, kColorBlack});
    KSMOOTHDRAW::DrawPolyline(&thin, xs, ys, 3, false);
    KSMOOTHDRAW::DrawPolyline(&zero, xs, ys, 3, false);
    EXPECT_EQ(thin.GetImage(), zero.GetImage());

    // A dashed single line is one pixel wide whatever the pen.
    KSurface line(40, 20, kGray);
    line.SelectObject(KPen{KPen::kDash, 5, kColorBlack});
    KSMOOTHDRAW::DrawLine(&line, 0, 10, 39, 10, false);
    EXPECT_EQ(line.GetPixel(3, 9), kGray);
    EXPECT_EQ(line.GetPixel(3, 10), kColorBlack);
    EXPECT_EQ(line.GetPixel(12, 10), kColorWhite);

    // A dashed polyline clears a band of the pen's width (+2 and -3 about
    // the line for width 5), then draws one-pixel dashes over it.
    KSurface band(40, 20, kGray);
    band.SelectObject(KPen{KPen::kDash, 5, kColorBlack});
    const double bx[] = {0, 39};
    const double by[] = {10, 10};
    KSMOOTHDRAW::DrawPolyline(&band, bx, by, 2, false);
    for (int y = 8; y <= 13; ++y) {
        EXPECT_NE(band.GetPixel(20, y), kGray) << y;
    }
    EXPECT_EQ(band.GetPixel(20, 7), kGray);
    EXPECT_EQ(band.GetPixel(20, 14), kGray);
    EXPECT_EQ(band.GetPixel(3, 10), kColorBlack);
    EXPECT_EQ(band.GetPixel(3, 9), kColorWhite);
    EXPECT_EQ(band.GetPixel(8, 10), kColorWhite);
}

TEST(KSmoothDraw, PolygonIsTheOpenPolylineOfItsPoints) {
    const double xs[] = {2, 17, 2, 2};
    const double ys[] = {2, 2, 17, 2};
    KSurface open(20, 20), closed(20, 20);
    KSMOOTHDRAW::DrawPolygon(&open, xs, ys, 3, false);
    KSMOOTHDRAW::DrawPolygon(&closed, xs, ys, 4, false);
    // The left side (x = 2) appears only when the first point is repeated.
    EXPECT_EQ(open.GetPixel(2, 10), kColorWhite);
    EXPECT_EQ(closed.GetPixel(2, 10), kColorBlack);
    EXPECT_EQ(open.GetPixel(9, 10), kColorBlack);
}

TEST(KSmoothDraw, PolygonsGoThroughTheSubclassPolylineOperations) {
    Counting counting;
    KSurface surface(20, 20);
    const double xs[] = {2, 17, 2, 2};
    const double ys[] = {2, 2, 17, 2};
    KSMOOTHDRAW::DrawPolygon(&surface, xs, ys, 4, false);
    KSMOOTHDRAW::DrawPolygonW(&surface, xs, ys, 4);
    EXPECT_EQ(counting.polylines, 1);
    EXPECT_EQ(counting.polylinesW, 1);
    EXPECT_EQ(surface.GetPixel(2, 10), kColorBlack);
    // The hook no base operation reads is the empty rectangle.
    EXPECT_EQ(counting._GetVRect(), KDeviceRect{});
}

TEST(KSmoothDraw, PlatformLinesUseThePenAndCutDashes) {
    KSurface surface(40, 20);
    const double xs[] = {5};
    const double ys[] = {5};
    KSMOOTHDRAW::DrawPolylineW(&surface, xs, ys, 1);
    const KSurface blank(40, 20);
    EXPECT_EQ(surface.GetImage(), blank.GetImage());

    // A wide dashed pen: 8-pixel dashes of the pen's width, no blending.
    surface.SelectObject(KPen{KPen::kDash, 3, kRed});
    KSMOOTHDRAW::DrawLineW(&surface, 0, 10, 39, 10);
    EXPECT_EQ(surface.GetPixel(4, 10), kRed);
    EXPECT_EQ(surface.GetPixel(4, 11), kRed);
    EXPECT_EQ(surface.GetPixel(12, 10), kColorWhite);
    EXPECT_EQ(surface.GetCurrentPen().style, KPen::kDash);
}

TEST(KSmoothDraw, WritesAReferenceImageOfTheStyles) {
    // For a person to look at: each pen style, thin and wide, plain and
    // blended, as lines and as a polyline with a corner.
    KSurface surface(260, 200);
    const int styles[] = {KPen::kSolid, KPen::kDash, KPen::kDot, KPen::kDashDot};
    for (int i = 0; i < 4; ++i) {
        const double y = 15 + 45 * i;
        surface.SelectObject(KPen{styles[i], 1, KRgb(0, 0, 160)});
        KSMOOTHDRAW::DrawLine(&surface, 10, y, 120, y + 20.5, true);
        surface.SelectObject(KPen{styles[i], 5, KRgb(160, 0, 0)});
        const double xs[] = {140, 200, 250};
        const double ys[] = {y, y + 25, y + 5};
        KSMOOTHDRAW::DrawPolyline(&surface, xs, ys, 3, true);
    }
    EXPECT_TRUE(surface.SavePng(TestOutputDir().string() + "/smoothdraw_styles.png"));
}
