#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/ktestoutput.h"
#include "core/draw/kdc.h"
#include "core/draw/kdc2.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "platform/surface/ksurface.h"

#include "core/testing/gui_test_application.h"
#include "core/testing/pixel_canvas.h"

namespace {


constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kBlue = KRgb(0, 0, 255);

// Records the polylines that reach it instead of drawing them.
class RecordingDC : public KDC {
public:
    using KDC::KDC;
    void DrawPolyline(const double* x, const double* y, int n, int cap1, int cap2) override {
        xs.assign(x, x + n);
        ys.assign(y, y + n);
        caps = {cap1, cap2};
    }
    std::vector<double> xs, ys;
    std::pair<int, int> caps{-1, -1};
};

// A triangle beside the view rectangle of the hit-testing cases.
constexpr double kBesideX[] = {70, 90, 90};
constexpr double kBesideY[] = {70, 70, 90};

std::string OutputPath(const char* name) {
    return TestOutputDir().string() + "/" + name;
}

}  // namespace

TEST(KDC, WorldMillimetresMapToPixelsAndBack) {
    KSurface surface(100, 100);
    KDC dc(&surface);
    EXPECT_EQ(dc.GetScale(), 0.4);
    EXPECT_EQ(dc.GetRatio(), 0.4);
    // (10, 20) at 0.4 is (4.5, 8.5), truncated to pixel (4, 8) ...
    const double x = 10, y = 20;
    KDevicePoint p;
    dc.LPtoDP(&p, &x, &y, 1);
    EXPECT_EQ(p, (KDevicePoint{4, 8}));
    double dx = 0, dy = 0;
    dc.LPtoDP(&dx, &dy, &x, &y, 1);
    EXPECT_DOUBLE_EQ(dx, 4.5);
    EXPECT_DOUBLE_EQ(dy, 8.5);
    // ... and back without taking the half pixel off: 4 / 0.4, 8 / 0.4.
    KPoint back;
    dc.DPtoLP(&p, &back, 1);
    EXPECT_DOUBLE_EQ(back.x, 10);
    EXPECT_DOUBLE_EQ(back.y, 20);

    // The scale alone does not change the ratio until the next attach.
    dc.SetScale(1.0);
    EXPECT_EQ(dc.GetRatio(), 0.4);
    dc.Attach(&surface);
    EXPECT_EQ(dc.GetRatio(), 1.0);
    // -3.2 at ratio 1 is -2.7, and the integer form truncates toward zero.
    const double negative = -3.2;
    dc.LPtoDP(&dx, &dy, &negative, &negative, 1);
    EXPECT_DOUBLE_EQ(dx, -2.7);
    dc.LPtoDP(&p, &negative, &negative, 1);
    EXPECT_EQ(p, (KDevicePoint{-2, -2}));
}

TEST(KDC, OriginsExtentsAndFrameOffsetsEnterTheTransform) {
    KSurface surface(100, 100);
    surface.SetMapMode(KSurface::kMapAnisotropic);
    surface.SetWindowExt(10, 10);
    surface.SetViewportExt(20, 30);
    surface.SetViewportOrg(-50, 0);  // world units, added before scaling
    surface.SetWindowOrg(3, 0);      // pixels, taken off after
    KDC dc(&surface);
    // The smaller of the extent quotients (2 and 3).
    EXPECT_DOUBLE_EQ(dc.GetRatio(), 0.8);
    dc.Attach(KCoordinate(5, 1));
    const double x = 100, y = 10;
    double dx = 0, dy = 0;
    dc.LPtoDP(&dx, &dy, &x, &y, 1);
    EXPECT_DOUBLE_EQ(dx, (-50 + 100 + 5) * 0.8 - 3 + 0.5);
    EXPECT_DOUBLE_EQ(dy, (10 + 1) * 0.8 + 0.5);
    double wx = 0, wy = 0;
    dc.DPtoLP(&dx, &dy, &wx, &wy, 1);
    EXPECT_NEAR(wx, 100 + 0.5 / 0.8, 1e-9);
    // Drawing leaves the caller's mapping as it was.
    dc.SaveCoord();
    dc.Attach(KCoordinate());
    dc.DrawLine(0, 0, 50, 50, 0, 0);
    dc.RestoreCoord();
    EXPECT_EQ(dc.GetCoordinate().offsetX, 5);
    EXPECT_EQ(surface.GetMapMode(), KSurface::kMapAnisotropic);
    EXPECT_EQ(surface.GetViewportOrg(), (KDevicePoint{-50, 0}));
    EXPECT_EQ(surface.GetWindowOrg(), (KDevicePoint{3, 0}));
}

TEST(KDC, ZoomKeepsThePointOrFitsTheRectangle) {
    KSurface surface(200, 100);
    KDC dc(&surface);
    double scale = 0, ox = 0, oy = 0;
    // Zooming in about a point keeps it on its pixel.
    dc.ZoomPoint(scale, ox, oy, 500, 300, 60, 30, 1, 1.1);
    EXPECT_DOUBLE_EQ(scale, 0.4 * 1.1);
    EXPECT_NEAR((ox + 500) * scale + 0.5, 60, 1e-9);
    EXPECT_NEAR((oy + 300) * scale + 0.5, 30, 1e-9);
    dc.ZoomPoint(scale, ox, oy, 500, 300, 60, 30, -1, 1.1);
    EXPECT_DOUBLE_EQ(scale, 0.4 / 1.1);
    // Refused when an origin component would become positive.
    dc.ZoomPoint(scale, ox, oy, 10, 10, 150, 90, 1, 2);
    EXPECT_EQ(scale, 0.4);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);

    // A wide rectangle takes the x ratio and its top-left lands on (dl, dt).
    dc.ZoomRect(scale, ox, oy, 100, 20, 300, 40, 10, 10, 190, 90);
    EXPECT_DOUBLE_EQ(scale, 180.0 / 200);
    EXPECT_NEAR((ox + 100) * scale + 0.5, 10, 1e-9);
    EXPECT_NEAR((oy + 20) * scale + 0.5, 10, 1e-9);
    // A tall one the y ratio.
    dc.ZoomRect(scale, ox, oy, 0, 0, 10, 400, 0, 0, 200, 100);
    EXPECT_DOUBLE_EQ(scale, 100.0 / 400);
    // A rectangle without extent keeps the view.
    dc.ZoomRect(scale, ox, oy, 5, 5, 5, 5, 0, 0, 200, 100);
    EXPECT_EQ(scale, 0.4);

    // SetParamer truncates toward zero before negating, puts the result in
    // both origins and takes the ratio as given; a refused zoom answers
    // that origin.
    dc.SetParamer(-100.7, 3.9, 0.5);
    EXPECT_EQ(dc.GetRatio(), 0.5);
    const double wx = 0, wy = 0;
    double dx = 0, dy = 0;
    dc.LPtoDP(&dx, &dy, &wx, &wy, 1);
    EXPECT_DOUBLE_EQ(dx, 100 * 0.5 - 100 + 0.5);
    EXPECT_DOUBLE_EQ(dy, -3 * 0.5 + 3 + 0.5);
    dc.ZoomPoint(scale, ox, oy, 0, 0, 60, 30, 1, 1.1);
    EXPECT_EQ(scale, 0.4);
    EXPECT_EQ(ox, 100);
    EXPECT_EQ(oy, -3);
}

TEST(KDC, PointLandsOnItsPixel) {
    KSurface surface(40, 40);
    surface.SelectObject(KBrush{KBrush::kSolid, kColorBlack});
    KDC dc(&surface);
    dc.DrawPoint(10, 20, 0);
    const std::set<Pixel> painted = Painted(surface);
    EXPECT_TRUE(painted.count({4, 8}));
    for (const Pixel& pixel : painted) {
        EXPECT_LE(std::abs(pixel.first - 4), 2);
        EXPECT_LE(std::abs(pixel.second - 8), 2);
    }
}

TEST(KDC, LinesSkipWhatCannotShow) {
    KSurface surface(100, 100);
    KDC dc(&surface);
    // Equal ends draw nothing, not even their caps.
    dc.DrawLine(50, 50, 50, 50, KDC::kCapDot, KDC::kCapArrow);
    EXPECT_TRUE(Painted(surface).empty());
    // Both ends left of the view rectangle: nothing.
    dc.SetViewRect({40, 0, 100, 100});
    EXPECT_EQ(dc.GetHitTest(), 1);
    dc.DrawLine(0, 0, 50, 200, 0, 0);  // pixels x 0..20
    EXPECT_TRUE(Painted(surface).empty());
    dc.DrawLine(0, 0, 200, 200, 0, 0);
    EXPECT_FALSE(Painted(surface).empty());
    // A polyline of one point draws nothing.
    KSurface single(20, 20);
    KDC one(&single);
    const double x = 10, y = 10;
    one.DrawPolyline(&x, &y, 1, KDC::kCapDot, KDC::kCapDot);
    EXPECT_TRUE(Painted(single).empty());
}

TEST(KDC, LongDashedPolylinesShowTheirStartAsShortOnesDo) {
    // A dashed polyline whose segments run billions of pixels past the
    // surface (as a damaged file or a deep zoom gives) draws at once, and
    // what shows is what a short polyline along the same path shows: the
    // pattern keeps its phase from the first point. Both drawing paths.
    const double farX[] = {0, 4e9, 4e9};
    const double farY[] = {10, 10, 1e9};
    const double nearX[] = {0, 150};
    const double nearY[] = {10, 10};
    for (int style : {KPen::kDash, KPen::kDot, KPen::kDashDot}) {
        for (int mode : {0, 1}) {
            KSurface far(48, 12), near(48, 12);
            for (KSurface* surface : {&far, &near}) {
                surface->SelectObject(KPen{style, 1, kColorBlack});
            }
            KDC farDC(&far), nearDC(&near);
            farDC.SetDrawMode(mode);
            nearDC.SetDrawMode(mode);
            farDC.DrawPolyline(farX, farY, 3, KDC::kCapNone, KDC::kCapNone);
            nearDC.DrawPolyline(nearX, nearY, 2, KDC::kCapNone, KDC::kCapNone);
            EXPECT_FALSE(Painted(near).empty());
            EXPECT_EQ(Painted(far), Painted(near)) << style << " " << mode;
        }
    }
}

TEST(KDC, EndCapsMarkTheEnds) {
    // Dots: circles of radius 4 about both ends.
    KSurface dots(120, 40);
    dots.SelectObject(KBrush{KBrush::kSolid, kColorBlack});
    KDC dc(&dots);
    dc.SetScale(1.0);
    dc.Attach(&dots);
    dc.SetDrawMode(0);
    dc.DrawLine(20, 20, 100, 20, KDC::kCapDot, KDC::kCapDot);
    EXPECT_EQ(dots.GetPixel(20, 17), kColorBlack);
    EXPECT_EQ(dots.GetPixel(100, 23), kColorBlack);
    EXPECT_EQ(dots.GetPixel(60, 17), kColorWhite);

    // Arrowheads on a two-point polyline point outwards at both ends: the
    // head widens back along the line, the tip at the end. Head corners sit
    // 6 * cos 30 = 5.2 pixels in from each end, 3 across (truncated: 6 * sin
    // 30 comes out a hair under 3).
    struct Arrow {
        const char* name;
        double xs[2], ys[2];
        std::vector<Pixel> inked, clear;
    };
    const Arrow arrows[] = {
        {"across", {20, 100}, {20, 20},
         {{24, 18}, {24, 21}, {96, 19}, {96, 21}}, {{17, 18}, {103, 22}, {60, 18}}},
        {"down", {20, 20}, {10, 60}, {{18, 14}, {22, 14}, {18, 56}}, {{18, 6}, {18, 64}}},
    };
    for (const Arrow& a : arrows) {
        PixelCanvas c;
        c.dc.SelectObject(KPen{KPen::kSolid, 1, kRed});
        c.dc.DrawPolyline(a.xs, a.ys, 2, KDC::kCapArrow, KDC::kCapArrow);
        for (const Pixel& p : a.inked) {
            EXPECT_EQ(c.surface.GetPixel(p.first, p.second), kRed) << a.name;
        }
        for (const Pixel& p : a.clear) {
            EXPECT_EQ(c.surface.GetPixel(p.first, p.second), kColorWhite) << a.name;
        }
        c.surface.SavePng(OutputPath((std::string("kdc_arrows_") + a.name + ".png").c_str()));
    }
}

TEST(KDC, ArcsStepOneDegreeAndLeaveTheLastFractionOut) {
    KSurface surface(10, 10);
    RecordingDC dc(&surface);
    const double sweep = KMath::Radian(90.5);
    dc.DrawCircle(0, 0, 100, 0, sweep, 1, 2);
    ASSERT_EQ(dc.xs.size(), 91u);  // 0, 1, ..., 90 degrees
    EXPECT_EQ(dc.xs[0], 100);
    EXPECT_NEAR(dc.xs[90], 0, 1e-6);
    EXPECT_NEAR(dc.ys[90], -100, 1e-6);  // a positive turn goes up as displayed
    EXPECT_EQ(dc.caps, (std::pair<int, int>{1, 2}));

    // End-point form: from the end nearer the centre (E on a tie), the
    // shorter way, each cap at its own end.
    dc.DrawCircle(0, 0, 100, 0, 0, 100, 1, 2);
    ASSERT_EQ(dc.xs.size(), 90u);
    EXPECT_NEAR(dc.xs[0], 0, 1e-9);
    EXPECT_NEAR(dc.ys[0], 100, 1e-9);
    EXPECT_NEAR(dc.xs[89], 100 * std::cos(KMath::Radian(1)), 1e-6);
    EXPECT_EQ(dc.caps, (std::pair<int, int>{2, 1}));

    // A sweep under one degree gives a single point, which draws nothing.
    dc.DrawCircle(0, 0, 100, 0, KMath::Radian(0.5), 0, 0);
    EXPECT_EQ(dc.xs.size(), 1u);
    // A huge sweep is bounded.
    dc.DrawCircle(0, 0, 100, 0, 1e9, 0, 0);
    EXPECT_LE(dc.xs.size(), 36001u);
}

TEST(KDC, HatchesFillThePolygonWithParallelLines) {
    // A square of 60 pixels at (20, 20); the brush plays no part.
    const double xs[] = {20, 80, 80, 20};
    const double ys[] = {20, 20, 80, 80};
    const KBrush red{KBrush::kSolid, kRed};

    KSurface vertical(100, 100);
    KDC dc(&vertical);
    dc.SetScale(1.0);
    dc.Attach(&vertical);
    dc.FillPolygon(xs, ys, 4, kHalfPi, &red);
    std::set<int> columns;
    for (const Pixel& pixel : Painted(vertical)) {
        columns.insert(pixel.first);
        EXPECT_EQ(vertical.GetPixel(pixel.first, pixel.second), kColorBlack);
    }
    // Vertical lines 6 pixels apart from the left edge across the box.
    std::set<int> expected;
    for (int i = 0; i < 60 / 6; ++i) {
        expected.insert(20 + 6 * i);
    }
    EXPECT_EQ(columns, expected);

    KSurface horizontal(100, 100);
    KDC hdc(&horizontal);
    hdc.SetScale(1.0);
    hdc.Attach(&horizontal);
    hdc.FillPolygon(xs, ys, 4, kPi, nullptr);
    std::set<int> rows;
    for (const Pixel& pixel : Painted(horizontal)) {
        rows.insert(pixel.second);
    }
    EXPECT_EQ(rows, expected);

    // Slanted hatching stays inside the outline, at any angle.
    const double triangleX[] = {10, 90, 10};
    const double triangleY[] = {10, 90, 90};
    for (const double angle :
         {0.3, 1.2, 2.0, 3.5, 4.0, -0.7, -2.0, 7.0, 1.5707963267948966, 4.71238898038469}) {
        KSurface slanted(100, 100);
        KDC sdc(&slanted);
        sdc.SetScale(1.0);
        sdc.Attach(&slanted);
        sdc.FillPolygon(triangleX, triangleY, 3, angle, nullptr);
        const std::set<Pixel> painted = Painted(slanted);
        EXPECT_GT(painted.size(), 100u) << angle;
        for (const Pixel& pixel : painted) {
            EXPECT_LE(pixel.first, pixel.second + 1) << angle;  // below the diagonal
        }
    }
    // Fewer than three points fill nothing.
    KSurface none(100, 100);
    KDC ndc(&none);
    ndc.FillPolygon(xs, ys, 2, 0.5, nullptr);
    ndc.FillPolygon(xs, ys, 2, &red, KSurface::kAlternate);
    EXPECT_TRUE(Painted(none).empty());
}

namespace {

// Hatches or tiles an outline over a surface whose pixel (0, 0) shows world
// (originX, originY) at scale 1; with a bitmap, tiles it.
std::unique_ptr<KSurface> FillOver(int width, int height, double originX, double originY,
                                   const double* xs, const double* ys, int n, double angle,
                                   const QImage* bitmap = nullptr) {
    auto surface = std::make_unique<KSurface>(width, height);
    KDC dc(surface.get());
    dc.SetScale(1.0);
    dc.Attach(surface.get());
    dc.Attach(KCoordinate(-originX, -originY));
    if (bitmap) {
        dc.FillPolygon(xs, ys, n, bitmap, 0);
    } else {
        dc.FillPolygon(xs, ys, n, angle, nullptr);
    }
    return surface;
}

}  // namespace

TEST(KDC, FillsOfOutlinesBeyondTheSurfaceDrawWhatShows) {
    // An outline several times the surface's size: a window on it shows the
    // pixels a surface holding the whole outline shows there. Corners on
    // whole pixels keep a window inside the outline exact for tiles and
    // level or upright hatches; slanted hatches, whose lines truncate toward
    // zero, are compared through a window at the top-left corner.
    const double xs[] = {2.5, 579.5, 429.5, 19.5};
    const double ys[] = {4.5, 39.5, 469.5, 389.5};
    QImage tile(7, 5, QImage::Format_RGB32);
    tile.fill(qRgb(255, 0, 0));
    tile.setPixel(0, 0, qRgb(0, 255, 0));
    tile.setPixel(6, 4, qRgb(0, 0, 255));
    struct Case {
        double angle;
        const QImage* bitmap;
        double windowX, windowY;
    };
    const Case cases[] = {
        {0, nullptr, 250, 230},   {kHalfPi, nullptr, 250, 230}, {kPi, nullptr, 90, 400},
        {0, &tile, 250, 230},     {0, &tile, 500, 60},          {0.6, nullptr, 0, 0},
        {2.0, nullptr, 0, 0},     {-2.0, nullptr, 0, 0},        {1.5, nullptr, 0, 0},
        {3.5, nullptr, 0, 0},     {5.0, nullptr, 0, 0},         {-0.1, nullptr, 0, 0},
        {1.5707963, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const auto whole = FillOver(600, 500, 0, 0, xs, ys, 4, c.angle, c.bitmap);
        const auto window = FillOver(70, 60, c.windowX, c.windowY, xs, ys, 4, c.angle, c.bitmap);
        int differing = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 70; ++x) {
                differing += window->GetPixel(x, y) !=
                             whole->GetPixel(x + static_cast<int>(c.windowX),
                                             y + static_cast<int>(c.windowY));
            }
        }
        EXPECT_EQ(differing, 0) << c.angle << (c.bitmap ? " tiled" : "");
        EXPECT_FALSE(Painted(*window).empty()) << c.angle;
    }
    // Corners beyond the int range of pixels (a damaged file, a deep zoom):
    // the sums stay defined, and filling costs what the surface holds.
    const double farX[] = {-1e12, 1e12, 1e12, -1e12};
    const double farY[] = {-1e12, -1e12, 1e12, 1e12};
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(qRgb(0, 0, 255));
    for (const double angle : {0.0, kHalfPi, 0.6, 1.5707963267948966, 1e-300}) {
        EXPECT_FALSE(Painted(*FillOver(40, 30, 0, 0, farX, farY, 4, angle)).empty()) << angle;
    }
    EXPECT_EQ(FillOver(40, 30, 0, 0, farX, farY, 4, 0, &dot)->GetPixel(20, 20), kBlue);
    // A slanted outline that high would make a clip of billions of scan
    // lines; cut to the surface's reach, the one near the surface is kept.
    const double slantX[] = {-1e12, 1e12, 7};
    const double slantY[] = {-3e11, 5, 1e12};
    EXPECT_EQ(FillOver(40, 30, 0, 0, slantX, slantY, 3, 0, &dot)->GetPixel(20, 20), kBlue);
    EXPECT_FALSE(Painted(*FillOver(40, 30, 0, 0, slantX, slantY, 3, 0.6)).empty());
}

TEST(KDC, FillsWithBrushesAndBitmaps) {
    KSurface surface(100, 100);
    KDC dc(&surface);
    dc.SetScale(1.0);
    dc.Attach(&surface);
    const double xs[] = {10, 50, 50, 10};
    const double ys[] = {10, 10, 50, 50};
    const KBrush blue{KBrush::kSolid, kBlue};
    dc.FillPolygon(xs, ys, 4, &blue, KSurface::kWinding);
    EXPECT_EQ(surface.GetPixel(30, 30), kBlue);
    EXPECT_EQ(surface.GetPixel(60, 30), kColorWhite);

    // A 4x4 tile repeated over the outline's box, clipped to it.
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(qRgb(255, 0, 0));
    tile.setPixel(0, 0, qRgb(0, 255, 0));
    const double tx[] = {60, 90, 60};
    const double ty[] = {60, 90, 90};
    dc.FillPolygon(tx, ty, 3, &tile, 0);
    EXPECT_EQ(surface.GetPixel(64, 88), KRgb(0, 255, 0));
    EXPECT_EQ(surface.GetPixel(65, 88), kRed);
    EXPECT_EQ(surface.GetPixel(88, 62), kColorWhite);  // outside the triangle
    // Once: only the bitmap's top-left corner, at the box's corner.
    PixelCanvas once;
    const double bx[] = {10, 30, 30, 10};
    const double by[] = {10, 10, 30, 30};
    once.dc.FillPolygon(bx, by, 4, &tile, 1);
    EXPECT_EQ(once.surface.GetPixel(10, 10), KRgb(0, 255, 0));
    EXPECT_EQ(once.surface.GetPixel(13, 13), kRed);
    EXPECT_EQ(once.surface.GetPixel(14, 10), kColorWhite);
    EXPECT_EQ(once.surface.GetPixel(10, 14), kColorWhite);

    // FillRect skips a box beyond the view; a null brush fills nothing.
    dc.SetViewRect({0, 0, 100, 100});
    dc.FillRect(110, 10, 150, 50, &blue);
    dc.FillRect(60, 10, 90, 40, nullptr);
    EXPECT_EQ(surface.GetPixel(70, 20), kColorWhite);
    dc.FillRect(60, 10, 90, 40, &blue);
    EXPECT_EQ(surface.GetPixel(70, 20), kBlue);
}

TEST(KDC, TextOutputAnswersOneAndMarksDraw) {
    KSurface surface(60, 60);
    KDC dc(&surface);
    EXPECT_EQ(dc.TextOut(10, 10, "A"), 1);
    EXPECT_EQ(dc.ExtTextOut(10, 10, 0, 0, 0, 50, 50, "A"), 1);
    EXPECT_EQ(dc.GetTextExtent(""), (KDeviceSize{0, 0}));
    // The delete mark: a diagonal cross of 4 pixels about the point.
    dc.SetScale(1.0);
    dc.Attach(&surface);
    dc.DrawDelete(30, 30, 0);
    EXPECT_EQ(surface.GetPixel(27, 27), kColorBlack);
    EXPECT_EQ(surface.GetPixel(33, 27), kColorBlack);
    EXPECT_EQ(surface.GetPixel(30, 27), kColorWhite);
    dc.DrawCross(10, 10);
    EXPECT_EQ(surface.GetPixel(6, 10), kColorBlack);
    EXPECT_EQ(surface.GetPixel(10, 14), kColorBlack);
}

TEST(KDC, TextsCentreOnTheirPointAndMeasureInWorldUnits) {
    EnsureGuiApplication();
    KSurface surface(200, 100);
    surface.SetBkMode(KSurface::kTransparent);
    KDC dc(&surface);
    dc.SetTextColor(kRed);
    // World (250, 125) is pixel (100, 50) at the default scale.
    dc.DrawText("HHHH", 250, 125);
    int left = 200, right = 0, top = 100, bottom = 0;
    for (const Pixel& pixel : Painted(surface)) {
        left = std::min(left, pixel.first);
        right = std::max(right, pixel.first);
        top = std::min(top, pixel.second);
        bottom = std::max(bottom, pixel.second);
    }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2.0, 100, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 4);
    // The extent is in world units: pixels over the ratio, truncated.
    const KDeviceSize pixels = surface.GetTextExtent("HHHH");
    const KDeviceSize world = dc.GetTextExtent("HHHH");
    EXPECT_EQ(world.cx, static_cast<int>(pixels.cx / 0.4));
    EXPECT_EQ(world.cy, static_cast<int>(pixels.cy / 0.4));
}

TEST(KDC, HitTestingSkipsOnlyWhatTestsVisibility) {
    // The view is pixels 20..59 both ways; world millimetres are pixels.
    QImage icon(4, 4, QImage::Format_RGB32);
    icon.fill(qRgb(0, 0, 0));
    const KBrush black{KBrush::kSolid, kColorBlack};
    using Draw = void (*)(KDC&, const QImage&, const KBrush&);
    struct Case {
        const char* name;
        Draw draw;
        bool drawn;
    };
    const Case cases[] = {
        {"point inside", [](KDC& dc, const QImage&, const KBrush&) { dc.DrawPoint(40, 40, 0); },
         true},
        {"point on the excluded right edge",
         [](KDC& dc, const QImage&, const KBrush&) { dc.DrawPoint(60, 40, 0); }, false},
        {"cross outside", [](KDC& dc, const QImage&, const KBrush&) { dc.DrawCross(80, 80); },
         false},
        {"icon inside",
         [](KDC& dc, const QImage& i, const KBrush&) { dc.DrawIcon(40, 40, &i, 2); }, true},
        {"icon outside",
         [](KDC& dc, const QImage& i, const KBrush&) { dc.DrawIcon(80, 80, &i, 2); }, false},
        {"fill around the whole view",
         [](KDC& dc, const QImage&, const KBrush& b) {
             const double x[] = {-100, 300, 300, -100};
             const double y[] = {-100, -100, 300, 300};
             dc.FillPolygon(x, y, 4, &b, KSurface::kAlternate);
         },
         true},
        {"fill beside the view",
         [](KDC& dc, const QImage&, const KBrush& b) {
             dc.FillPolygon(kBesideX, kBesideY, 3, &b, KSurface::kAlternate);
         },
         false},
        {"fill with only its closing edge across the view",
         [](KDC& dc, const QImage&, const KBrush& b) {
             const double x[] = {0, 10, 90};
             const double y[] = {90, 0, 0};
             dc.FillPolygon(x, y, 3, &b, KSurface::kAlternate);
         },
         true},
        {"hatch beside the view",
         [](KDC& dc, const QImage&, const KBrush&) {
             dc.FillPolygon(kBesideX, kBesideY, 3, 0.0, nullptr);
         },
         false},
        {"box below the view",
         [](KDC& dc, const QImage&, const KBrush& b) { dc.FillRect(30, 70, 50, 90, &b); }, false},
        {"box reaching into the view",
         [](KDC& dc, const QImage&, const KBrush& b) { dc.FillRect(30, 50, 50, 90, &b); }, true},
        {"polygon outline beside the view",
         [](KDC& dc, const QImage&, const KBrush&) { dc.DrawPolygon(kBesideX, kBesideY, 3); },
         false},
        {"delete mark outside, never tested",
         [](KDC& dc, const QImage&, const KBrush&) { dc.DrawDelete(80, 80, 0); }, true},
        {"rectangle outside, never tested",
         [](KDC& dc, const QImage&, const KBrush&) { dc.Rectangle(70, 70, 90, 90); }, true},
    };
    for (const Case& c : cases) {
        PixelCanvas p;
        p.dc.SelectObject(black);
        p.dc.SetViewRect({20, 20, 60, 60});
        c.draw(p.dc, icon, black);
        EXPECT_EQ(!Painted(p.surface).empty(), c.drawn) << c.name;
    }
}

TEST(KDC, PassThroughsReachTheSurface) {
    KSurface surface(20, 20);
    KDC dc(&surface);
    EXPECT_EQ(dc.SetROP2(KSurface::kRopXorPen), KSurface::kRopCopyPen);
    EXPECT_EQ(dc.GetROP2(), KSurface::kRopXorPen);
    EXPECT_EQ(dc.SaveDC(), 1);
    EXPECT_TRUE(dc.SelectStockObject(KSurface::kNullBrush));
    EXPECT_EQ(dc.GetCurrentBrush().style, KBrush::kNull);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentBrush(), KBrush{});
    EXPECT_EQ(dc.SetDrawMode(0), 1);
    // A copy draws on the same surface.
    KDC copy = dc;
    EXPECT_EQ(copy.GetDC(), &surface);

    // A selected bitmap is drawn on, and comes back with the drawing.
    QImage bitmap(30, 30, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 255, 255));
    dc.SetROP2(KSurface::kRopCopyPen);
    const QImage screen = dc.SelectObject(bitmap);
    dc.DrawLine(0, 50, 70, 50, 0, 0);  // pixel row 20
    const QImage drawn = dc.SelectObject(screen);
    EXPECT_EQ(drawn.size(), QSize(30, 30));
    EXPECT_EQ(drawn.pixel(10, 20) & 0xFFFFFF, 0u);
    EXPECT_TRUE(Painted(surface).empty());

    // Without a surface nothing is reached and nothing breaks.
    KDC detached;
    EXPECT_EQ(detached.GetDC(), nullptr);
    EXPECT_TRUE(detached.SelectObject(bitmap).isNull());
    EXPECT_FALSE(detached.RestoreDC(-1));
    detached.DrawLine(0, 0, 10, 10, KDC::kCapArrow, KDC::kCapDot);
}

TEST(KDC, SecondContextScalesAndOffsetsPlainly) {
    KSurface surface(100, 100);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(10.7, -3.2, 2);
    dc.SetDrawMode(0);
    const double x = 1.3, y = 4;
    double dx = 0, dy = 0;
    dc.LPtoDP(&dx, &dy, &x, &y, 1);
    EXPECT_EQ(dx, 12);  // trunc(2.6 + 10)
    EXPECT_EQ(dy, 5);   // trunc(8 - 3)
    EXPECT_EQ(dc.LToDLen(3), 6);
    KDevicePoint p{12, 5};
    double wx = 0, wy = 0;
    dc.DPtoLP(&p, &wx, &wy, 1);
    EXPECT_EQ(wx, 1);
    EXPECT_EQ(wy, 4);
    // Primitives go through the second context's transform.
    dc.DrawLine(0, 10, 20, 10, 0, 0);
    EXPECT_EQ(surface.GetPixel(30, 17), kColorBlack);
}

TEST(KDC, WritesAReferenceDrawing) {
    // For a person to look at: points, crosses, lines with caps, an arc,
    // dashed outlines, a filled and a hatched polygon at the default scale.
    KSurface surface(320, 240);
    surface.SelectObject(KBrush{KBrush::kSolid, kColorBlack});
    KDC dc(&surface);
    for (int i = 0; i < 5; ++i) {
        dc.DrawPoint(40 + 40 * i, 30, 0);
        dc.DrawCross(40 + 40 * i, 60);
    }
    dc.SelectObject(KPen{KPen::kSolid, 1, kBlue});
    dc.DrawLine(30, 100, 330, 130, KDC::kCapArrow, KDC::kCapDot);
    dc.DrawCircle(500, 150, 450, 150, KMath::Radian(200), KDC::kCapNone, KDC::kCapArrow);
    dc.SelectObject(KPen{KPen::kDashDot, 3, kRed});
    const double ox[] = {50, 250, 200, 60};
    const double oy[] = {300, 320, 500, 470};
    dc.DrawPolygon(ox, oy, 4);
    dc.SelectObject(KPen{KPen::kSolid, 1, KRgb(0, 128, 0)});
    const double hx[] = {400, 700, 650, 450};
    const double hy[] = {330, 350, 550, 520};
    dc.FillPolygon(hx, hy, 4, 0.6, nullptr);
    EXPECT_FALSE(Painted(surface).empty());
    EXPECT_TRUE(surface.SavePng(OutputPath("kdc_reference.png")));
}
