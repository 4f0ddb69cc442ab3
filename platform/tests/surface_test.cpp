/*
 * Exercises KSurface, a pixel surface with device-context style state. The tests cover pixel
 * access and colour byte order, window and viewport origins and extents, numbered save and restore
 * levels, line end rules, the sixteen raster operations, bitmap selection, polygon clipping,
 * exclusive shape edges, the null pen, image blits, text, PNG saving and dash patterns. Each test
 * builds its own small surface, white unless a background colour is given. Results are read back
 * through GetPixel, which returns kColorInvalid outside the surface. SetPixel returns
 * kColorInvalid outside the surface or the clip.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QDir>

#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kBlue = KRgb(0, 0, 255);


// Counts exact matches over the whole surface, to check how many pixels a fill or an outline
// touched.
int CountPixels(const KSurface& surface, KColorRef color) {
    int count = 0;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            count += surface.GetPixel(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST(KSurface, PixelsKeepTheColourByteOrderAndStayInside) {
    KSurface surface(4, 3);
    EXPECT_EQ(surface.GetPixel(0, 0), kColorWhite);
    // SetPixel returns the colour it set.
    EXPECT_EQ(surface.SetPixel(1, 2, KRgb(10, 20, 30)), KRgb(10, 20, 30));
    EXPECT_EQ(surface.GetPixel(1, 2), KRgb(10, 20, 30));
    // Red is the low byte of a colour, and the image holds it as red.
    EXPECT_EQ(qRed(surface.GetImage().pixel(1, 2)), 10);
    EXPECT_EQ(qBlue(surface.GetImage().pixel(1, 2)), 30);
    // x = 4 is one past the last column of a 4-wide surface.
    EXPECT_EQ(surface.SetPixel(4, 0, kRed), kColorInvalid);
    EXPECT_EQ(surface.SetPixel(-1, 0, kRed), kColorInvalid);
    // y = 3 is one past the last row.
    EXPECT_EQ(surface.GetPixel(0, 3), kColorInvalid);
}

TEST(KSurface, OriginsMoveLogicalPixelsAndSaveRestoreBringThemBack) {
    KSurface surface(10, 10);
    // SaveDC returns the new level, counting from 1 for the first save.
    const int level = surface.SaveDC();
    EXPECT_EQ(level, 1);
    surface.SetViewportOrg(3, 4);
    surface.SetWindowOrg(1, 1);
    // Device = logical - window origin + viewport origin: (0 - 1 + 3, 0 - 1 + 4) = (2, 3).
    surface.SetPixel(0, 0, kRed);  // device (2, 3)
    EXPECT_EQ(surface.LPtoDP({0, 0}), (KDevicePoint{2, 3}));
    EXPECT_EQ(surface.DPtoLP({2, 3}), (KDevicePoint{0, 0}));
    // -1 restores the latest save. The mapping goes back, but the drawn pixel stays.
    EXPECT_TRUE(surface.RestoreDC(-1));
    EXPECT_EQ(surface.GetViewportOrg(), (KDevicePoint{0, 0}));
    EXPECT_EQ(surface.GetPixel(2, 3), kRed);
    // With no saved level left, restoring fails.
    EXPECT_FALSE(surface.RestoreDC(-1));

    // Anisotropic mapping scales by viewport over window extents.
    surface.SetMapMode(KSurface::kMapAnisotropic);
    surface.SetWindowExt(10, 10);
    surface.SetViewportExt(20, 30);
    // (2 * 20 / 10, 2 * 30 / 10) = (4, 6).
    EXPECT_EQ(surface.LPtoDP({2, 2}), (KDevicePoint{4, 6}));
    // SetMapMode returns the previous mode. kMapText resets the window extent to 1 by 1.
    EXPECT_EQ(surface.SetMapMode(KSurface::kMapText), KSurface::kMapAnisotropic);
    EXPECT_EQ(surface.GetWindowExt(), (KDeviceSize{1, 1}));
}

TEST(KSurface, RestoreToNumberedLevelDropsLaterLevels) {
    KSurface surface(4, 4);
    surface.SaveDC();
    surface.SelectObject(KPen{KPen::kDash, 3, kRed});
    surface.SaveDC();
    surface.SelectObject(KPen{KPen::kDot, 1, kBlue});
    // Level 2 holds the state saved after the dash pen was selected. Restoring to it also drops
    // level 3 with the dot pen.
    EXPECT_EQ(surface.SaveDC(), 3);
    EXPECT_TRUE(surface.RestoreDC(2));
    EXPECT_EQ(surface.GetCurrentPen(), (KPen{KPen::kDash, 3, kRed}));
    // The previous restore removed level 2.
    EXPECT_FALSE(surface.RestoreDC(2));
    EXPECT_TRUE(surface.RestoreDC(1));
    EXPECT_EQ(surface.GetCurrentPen(), KPen{});
    // After level 1 is restored no level remains, and RestoreDC(0) returns false.
    EXPECT_FALSE(surface.RestoreDC(0));
}

TEST(KSurface, LineToInksItsStartAndLeavesOutItsEndInEveryDirection) {
    struct Case { KDevicePoint from, to; std::vector<KDevicePoint> inked; };
    // The start pixel is always inked and the end pixel never is. So (2, 2) to (2, 2) inks
    // nothing, and a one-step diagonal inks only its start.
    const Case cases[] = {
        {{1, 1}, {6, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {{4, 0}, {0, 0}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {{0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}}},
        {{1, 1}, {0, 2}, {{1, 1}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        KSurface surface(10, 5);
        surface.SelectObject(KPen{KPen::kSolid, 1, kRed});
        surface.MoveTo(c.from.x, c.from.y);
        surface.LineTo(c.to.x, c.to.y);
        // The current position moves to the end point even though that pixel stays blank.
        EXPECT_EQ(surface.GetCurrentPosition(), c.to);
        int red = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 10; ++x) {
                red += surface.GetPixel(x, y) == kRed;
            }
        }
        // Counting every red pixel catches strays beyond the listed ones.
        EXPECT_EQ(red, static_cast<int>(c.inked.size())) << c.from.x << "," << c.from.y;
        for (const KDevicePoint& p : c.inked) {
            EXPECT_EQ(surface.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
        }
    }
}

TEST(KSurface, XorDrawingTwiceRestoresThePicture) {
    KSurface surface(20, 20);
    surface.SetPixel(5, 5, kBlue);
    // copy() takes a deep copy, so the drawing that follows cannot alter the snapshot.
    const QImage before = surface.GetImage().copy();
    surface.SetROP2(KSurface::kRopXorPen);
    surface.SelectObject(KPen{KPen::kSolid, 1, kRed});
    // Both passes draw the same line, outline and pixel, so each touched pixel is xored twice and
    // returns to its colour.
    for (int pass = 0; pass < 2; ++pass) {
        surface.MoveTo(0, 5);
        surface.LineTo(19, 5);
        surface.Rectangle(2, 2, 12, 12);
        surface.SetPixel(5, 5, kRed);
        if (pass == 0) {
            EXPECT_NE(surface.GetImage(), before);
            // White xor red is cyan.
            EXPECT_EQ(surface.GetPixel(15, 5), KRgb(0, 255, 255));
        }
    }
    EXPECT_EQ(surface.GetImage().convertToFormat(QImage::Format_RGB32), before);
}

TEST(KSurface, EveryRasterOperationCombinesPenAndDestination) {
    using Combine = KColorRef (*)(KColorRef pen, KColorRef target);
    struct Case {
        int rop;
        Combine expected;
    };
    const Case cases[] = {
        {KSurface::kRopBlack, [](KColorRef, KColorRef) -> KColorRef { return 0; }},
        {KSurface::kRopNotMergePen, [](KColorRef p, KColorRef d) { return ~(p | d); }},
        {KSurface::kRopMaskNotPen, [](KColorRef p, KColorRef d) { return ~p & d; }},
        {KSurface::kRopNotCopyPen, [](KColorRef p, KColorRef) { return ~p; }},
        {KSurface::kRopMaskPenNot, [](KColorRef p, KColorRef d) { return p & ~d; }},
        {KSurface::kRopNot, [](KColorRef, KColorRef d) { return ~d; }},
        {KSurface::kRopXorPen, [](KColorRef p, KColorRef d) { return p ^ d; }},
        {KSurface::kRopNotMaskPen, [](KColorRef p, KColorRef d) { return ~(p & d); }},
        {KSurface::kRopMaskPen, [](KColorRef p, KColorRef d) { return p & d; }},
        {KSurface::kRopNotXorPen, [](KColorRef p, KColorRef d) { return ~(p ^ d); }},
        {KSurface::kRopNop, [](KColorRef, KColorRef d) { return d; }},
        {KSurface::kRopMergeNotPen, [](KColorRef p, KColorRef d) { return ~p | d; }},
        {KSurface::kRopCopyPen, [](KColorRef p, KColorRef) { return p; }},
        {KSurface::kRopMergePenNot, [](KColorRef p, KColorRef d) { return p | ~d; }},
        {KSurface::kRopMergePen, [](KColorRef p, KColorRef d) { return p | d; }},
        {KSurface::kRopWhite, [](KColorRef, KColorRef) -> KColorRef { return 0xFFFFFF; }},
    };
    const KColorRef pen = KRgb(0x35, 0x0F, 0xF0);
    const KColorRef background = KRgb(0x0F, 0x33, 0x55);
    for (const Case& c : cases) {
        // The mask drops the top byte that ~ sets, so only the 24 colour bits take part in the
        // comparison.
        const KColorRef expected = c.expected(pen, background) & 0xFFFFFF;
        KSurface surface(8, 8, background);
        surface.SetROP2(c.rop);
        // Pixel by pixel: a one-pixel line and a single pixel.
        surface.SelectObject(KPen{KPen::kSolid, 1, pen});
        surface.MoveTo(0, 0);
        surface.LineTo(4, 0);
        // SetPixel with the pen colour also goes through the raster operation.
        surface.SetPixel(0, 2, pen);
        // Through the painter: a filled box.
        surface.FillRect({4, 4, 8, 8}, KBrush{KBrush::kSolid, pen});
        EXPECT_EQ(surface.GetPixel(2, 0), expected) << c.rop;
        EXPECT_EQ(surface.GetPixel(0, 2), expected) << c.rop;
        EXPECT_EQ(surface.GetPixel(5, 5), expected) << c.rop;
        // (2, 5) lies outside the line, the pixel and the box, so every operation leaves it at the
        // background.
        EXPECT_EQ(surface.GetPixel(2, 5), background) << c.rop;
    }
}

TEST(KSurface, SelectedBitmapIsDrawnOnAndHandedBack) {
    KSurface surface(10, 10);
    surface.SetPixel(1, 1, kBlue);
    QImage bitmap(4, 3, QImage::Format_RGB32);
    bitmap.fill(qRgb(0, 255, 0));
    // The bitmap becomes the drawing target, taking its size of 4 by 3. SelectBitmap returns the
    // image it replaces, here the 10 by 10 screen.
    const QImage screen = surface.SelectBitmap(bitmap);
    EXPECT_EQ(screen.size(), QSize(10, 10));
    EXPECT_EQ(surface.GetWidth(), 4);
    EXPECT_EQ(surface.GetPixel(1, 1), KRgb(0, 255, 0));
    surface.SetPixel(2, 2, kRed);
    // Selecting the screen back hands out the bitmap with the drawing.
    const QImage drawn = surface.SelectBitmap(screen);
    EXPECT_EQ(drawn.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bitmap.pixel(2, 2) & 0xFFFFFF, 0x00FF00u);  // the caller's copy is untouched
    EXPECT_EQ(surface.GetPixel(1, 1), kBlue);
    // A null image is not selected: it comes back null and the screen stays, 10 wide.
    EXPECT_TRUE(surface.SelectBitmap(QImage()).isNull());
    EXPECT_EQ(surface.GetWidth(), 10);
}

TEST(KSurface, ClipPolygonLimitsPixelsAndFills) {
    KSurface surface(10, 10);
    // A rectangle gives a simple region. Its clip box runs from 0 to 5 with right and bottom
    // exclusive.
    EXPECT_EQ(surface.SelectClipPolygon({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, KSurface::kWinding),
              KSurface::kRegionSimple);
    EXPECT_EQ(surface.GetClipBox(), (KDeviceRect{0, 0, 5, 5}));
    EXPECT_EQ(surface.SetPixel(7, 7, kRed), kColorInvalid);
    EXPECT_EQ(surface.SetPixel(2, 2, kRed), kRed);
    surface.FillRect({0, 0, 10, 10}, KBrush{KBrush::kSolid, kBlue});
    // Only the 5 by 5 = 25 pixels inside the clip turn blue, including (2, 2), which was red
    // before.
    EXPECT_EQ(CountPixels(surface, kBlue), 25);
    surface.RemoveClip();
    EXPECT_EQ(surface.SetPixel(7, 7, kRed), kRed);
    EXPECT_EQ(surface.GetClipBox(), (KDeviceRect{0, 0, 10, 10}));
}

TEST(KSurface, ShapesUseExclusiveRightAndBottomEdges) {
    KSurface surface(12, 12);
    surface.SelectObject(KPen{KPen::kSolid, 1, kRed});
    surface.SelectObject(KBrush{KBrush::kSolid, kBlue});
    surface.Rectangle(2, 2, 6, 6);
    // Outline on columns and rows 2..5, interior 3..4.
    EXPECT_EQ(surface.GetPixel(2, 2), kRed);
    EXPECT_EQ(surface.GetPixel(5, 5), kRed);
    EXPECT_EQ(surface.GetPixel(6, 6), kColorWhite);
    EXPECT_EQ(surface.GetPixel(3, 4), kBlue);
    // A 4 by 4 ring holds 4 * 4 - 2 * 2 = 12 pixels.
    EXPECT_EQ(CountPixels(surface, kRed), 12);

    KSurface fill(12, 12);
    fill.FillPolygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}, KSurface::kAlternate,
                     KBrush{KBrush::kSolid, kBlue});
    // 8 by 8 = 64 pixels: the polygon's right and bottom edges at 8 are not filled.
    EXPECT_EQ(CountPixels(fill, kBlue), 64);
    fill.FillRect({10, 10, 8, 8}, KBrush{KBrush::kSolid, kRed});  // corners in either order
    // The corners normalise to 8..10, giving the 2 by 2 pixels at 8 and 9.
    EXPECT_EQ(CountPixels(fill, kRed), 4);
}

TEST(KSurface, NullPenAndNopDrawNothing) {
    KSurface surface(8, 8);
    surface.SelectStockObject(KSurface::kNullPen);
    surface.MoveTo(0, 0);
    surface.LineTo(7, 7);
    surface.SelectStockObject(KSurface::kBlackPen);
    surface.SetROP2(KSurface::kRopNop);
    surface.MoveTo(0, 0);
    surface.LineTo(7, 7);
    surface.SetPixel(1, 1, kRed);
    // All 64 pixels stay white: the null pen draws no line, and kRopNop leaves both the line and
    // the set pixel unchanged.
    EXPECT_EQ(CountPixels(surface, kColorWhite), 64);
}

TEST(KSurface, BitBltCopiesAndDrawImageBlends) {
    KSurface surface(8, 8);
    QImage tile(2, 2, QImage::Format_ARGB32);
    // Fully transparent blue, except the opaque red pixel at the top left.
    tile.fill(qRgba(0, 0, 255, 0));
    tile.setPixel(0, 0, qRgba(255, 0, 0, 255));
    surface.DrawImage(1, 1, tile);
    EXPECT_EQ(surface.GetPixel(1, 1), kRed);
    EXPECT_EQ(surface.GetPixel(2, 2), kColorWhite);  // transparent pixel left alone
    // The RGB32 copy is opaque, so BitBlt writes all four pixels, including the blue that
    // DrawImage left out.
    surface.BitBlt(4, 4, 2, 2, tile.convertToFormat(QImage::Format_RGB32), 0, 0);
    EXPECT_EQ(surface.GetPixel(4, 4), kRed);
    EXPECT_EQ(surface.GetPixel(5, 5), kBlue);
}

TEST(KSurface, TextsDrawInTheTextColourAndMeasure) {
    // Fonts need a running application: the one the widget tests of this
    // program share, so that neither kind keeps the other out.
    VZ_REQUIRE_WIDGET_APPLICATION();
    KSurface surface(120, 40);
    // An empty string measures 0 by 0.
    EXPECT_EQ(surface.GetTextExtent(""), (KDeviceSize{0, 0}));
    const KDeviceSize size = surface.GetTextExtent("HHHH");
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    // With a transparent background nothing but the glyphs is painted, so any reddish pixel
    // belongs to the text.
    surface.SetBkMode(KSurface::kTransparent);
    surface.SetTextColor(kRed);
    EXPECT_TRUE(surface.TextOut(5, 5, "HHHH"));
    const QImage image = surface.GetImage();
    bool reddish = false;
    for (int y = 0; y < 40 && !reddish; ++y) {
        for (int x = 0; x < 120 && !reddish; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Thresholds of 200 and 100 accept glyph pixels that are not pure red.
            reddish = qRed(pixel) > 200 && qGreen(pixel) < 100;
            // Nothing left of or above the text's top-left corner.
            if (reddish) {
                EXPECT_GE(x, 5);
                EXPECT_GE(y, 5);
            }
        }
    }
    EXPECT_TRUE(reddish);
}

TEST(KSurface, SavesPng) {
    KSurface surface(3, 2);
    surface.SetPixel(0, 0, kRed);
    const std::string path = TestOutputDir().string() + "/surface_pixel.png";
    ASSERT_TRUE(surface.SavePng(path));
    QImage loaded(QString::fromStdString(path));
    ASSERT_EQ(loaded.size(), QSize(3, 2));
    // Pure red read back as 0xFF0000 in QRgb order shows that the saved file turns the low-byte
    // red of a KColorRef into red.
    EXPECT_EQ(loaded.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST(KSurface, ThinPensDrawTheirDashesWidePensDrawSolid) {
    // Counts white pixels on the line's row from x = 5 to 49, away from both ends.
    auto gaps = [](int width) {
        KSurface surface(60, 9);
        surface.SelectObject(KPen{KPen::kDash, width, kRed});
        surface.MoveTo(2, 4);
        surface.LineTo(55, 4);
        int white = 0;
        for (int x = 5; x < 50; ++x) {
            white += surface.GetPixel(x, 4) == kColorWhite ? 1 : 0;
        }
        return white;
    };
    EXPECT_GT(gaps(1), 0);
    // A pen 3 wide leaves no gap, so the dash pattern shows only on the thin pen.
    EXPECT_EQ(gaps(3), 0);
}
