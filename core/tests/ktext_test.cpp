/*
 * Tests KText, a text shape that is saved as a record of fixed size, turns about its own centre
 * and gets a size only through a drawing context. It then checks how KRect and KSize convert to
 * device integers and through a context's scale. Text tests start from Sample() or from a new
 * object. Drawing tests call EnsureGuiApplication before building a PixelCanvas, then read pixels
 * from its surface. Saved bytes are reloaded through KFile, and every cut-short prefix must fail
 * the load and leave the object at its defaults.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <cstring>
#include <string>

#include "core/testing/pixel_canvas.h"
#include "core/testing/gui_test_application.h"
#include "core/testing/rules_test_support.h"

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/krect.h"
#include "core/model/geometry/ksize.h"

namespace {

// Sets every stored field to a value other than its default, and also sets a name, so a round trip
// shows which fields survive and that the name does not.
KText Sample() {
    KText text;
    text.SetCenter(50, 40);
    text.SetAngle(30);
    text.SetText("ABC 文字");
    text.SetTxtColor(static_cast<int32_t>(KRgb(0, 0, 255)));
    text.SetName("not stored");
    return text;
}

TEST(KText, RecordHasNoBasePartAndTheWholeFont) {
    const KText text = Sample();
    KFile file;
    ASSERT_TRUE(text.Save(&file, nullptr));
    const size_t textBytes = 4 + 4;  // "ABC " and two GBK characters
    // With the 8 text bytes the sum is 8+8+8+4+8+4+60 = 100 bytes for Sample, so any change to the
    // record layout must change this sum.
    EXPECT_EQ(file.Bytes().size(), 8 + 8 + 8 + 4 + textBytes + 4 + 60);

    KText loaded;
    KFile in(file.Bytes());
    ASSERT_TRUE(loaded.Load(&in, nullptr));
    // A Remaining() of zero shows that Load used exactly the saved bytes, no more and no fewer.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetText(), "ABC 文字");
    EXPECT_EQ(loaded.GetAngle(), 30);
    EXPECT_EQ(loaded.GetTxtColor(), static_cast<int32_t>(KRgb(0, 0, 255)));
    // The name was set before saving but comes back empty, so the record does not hold it.
    EXPECT_EQ(loaded.GetName(), "");
    EXPECT_EQ(std::memcmp(loaded.GetFont(), text.GetFont(), sizeof(KLogFont)), 0);
    double x = 0, y = 0;
    loaded.GetCenter(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 40);

    // Cuts at 0, 7, 14 and so on up to 98 cover prefixes all through the 100-byte record. Each
    // must fail and leave text and angle at their defaults, so Load must not keep fields it read
    // before the failure.
    for (size_t cut = 0; cut < file.Bytes().size(); cut += 7) {
        KText damaged;
        KFile part(file.Bytes().substr(0, cut));
        EXPECT_FALSE(damaged.Load(&part, nullptr)) << cut;
        EXPECT_EQ(damaged.GetText(), "") << cut;
        EXPECT_EQ(damaged.GetAngle(), 0) << cut;
    }
}

TEST(KText, UndecodableFaceNameFailsTheLoad) {
    KText text = Sample();
    KLogFont font = *text.GetFont();
    // Clearing the whole face name leaves only the two bytes set below as non-zero.
    font.faceName.fill('\0');
    font.faceName[0] = 'A';
    font.faceName[1] = '\x81';  // a lead byte with a zero after it
    text.SetFont(font);
    KFile file;
    ASSERT_TRUE(text.Save(&file, nullptr));
    KText loaded;
    KFile in(file.Bytes());
    // Save accepts this font, but Load rejects it, leaves the file not ok and leaves the text
    // empty.
    EXPECT_FALSE(loaded.Load(&in, nullptr));
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(loaded.GetText(), "");
}

TEST(KText, TurnsWithoutMovingAndHasNoExtent) {
    KText text = Sample();
    // A quarter turn about the origin adds 90 degrees to Sample's 30 but leaves the centre x at
    // 50, so the text turns in place and does not orbit the pivot.
    text.Rotate(0, 0, kHalfPi);
    EXPECT_NEAR(text.GetAngle(), 120, 1e-6);
    double x = 0, y = 0;
    text.GetCenter(&x, &y);
    EXPECT_EQ(x, 50);
    double l = 1, t = 1, r = 1, b = 1;
    // Without a drawing context the text has no size: Rect reports all zeros, and neither PtInRect
    // nor PtIsIn hits it, not even at its own centre.
    text.Rect(l, t, r, b);
    EXPECT_EQ(l + t + r + b, 0);
    EXPECT_FALSE(text.PtInRect(0, 0, 100, 100));
    EXPECT_EQ(text.PtIsIn(50, 40), 0);

    // Copy construction drops the name but keeps the text, and assignment keeps the target's own
    // name. Only Copy brings the name across, so code that needs the name to survive must use
    // Copy.
    KText copy(text);
    EXPECT_EQ(copy.GetName(), "");
    EXPECT_EQ(copy.GetText(), text.GetText());
    KText other;
    other.SetName("keeps");
    other = text;
    EXPECT_EQ(other.GetName(), "keeps");
    other.Copy(text);
    EXPECT_EQ(other.GetName(), "not stored");
}

TEST(KText, BoxCornersTurnWithTheText) {
    EnsureGuiApplication();
    PixelCanvas canvas(200, 200, 1.0);
    const KSurface& surface = canvas.surface;
    KDC& dc = canvas.dc;

    KText text;
    text.SetCenter(100, 100);
    std::array<KPoint, 4> corners;
    text.GetPositon(&dc, corners);  // empty: no extent
    for (const KPoint& corner : corners) {
        EXPECT_EQ(corner.x, 100);
        EXPECT_EQ(corner.y, 100);
    }

    text.SetText("WWWWW");
    text.GetPositon(&dc, corners);
    // Half width and half height come from corner 0's offset from the centre. The checks below
    // show that corner 1 lies on the right edge and corner 2 on the bottom edge.
    const double hw = 100 - corners[0].x;
    const double hh = 100 - corners[0].y;
    EXPECT_GT(hw, 5);
    EXPECT_GT(hh, 2);
    EXPECT_EQ(hw, static_cast<int>(hw));  // whole units, halves truncated
    EXPECT_EQ(corners[1].x, 100 + hw);
    EXPECT_EQ(corners[2].y, 100 + hh);
    // With a context, PtIsIn tests the measured box: one unit inside the right edge hits and one
    // unit outside misses. PtIsOn accepts a point within 4.0 of an edge.
    EXPECT_TRUE(text.PtIsIn(&dc, 100 + hw - 1, 100));
    EXPECT_FALSE(text.PtIsIn(&dc, 100 + hw + 1, 100));
    EXPECT_TRUE(text.PtIsOn(&dc, corners[2].x + 1, corners[2].y, 4.0));

    // Turned a quarter: the top-left corner goes to the bottom left.
    text.SetAngle(90);
    std::array<KPoint, 4> turned;
    text.GetPositon(&dc, turned);
    // At 90 degrees corner 0 moves from (100-hw, 100-hh) to (100-hh, 100+hw). For example, hw=20
    // and hh=8 give (92, 120).
    EXPECT_NEAR(turned[0].x, 100 - hh, 1e-9);
    EXPECT_NEAR(turned[0].y, 100 + hw, 1e-9);

    text.SetAngle(0);
    text.SetTxtColor(static_cast<int32_t>(KRgb(0, 0, 255)));
    text.Draw(&dc);
    int blue = 0;
    // Counts strongly blue pixels, and requires every pixel whose red channel is below 100 to lie
    // within two pixels of the measured horizontal extent.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const KColorRef pixel = surface.GetPixel(x, y);
            blue += KBlueOf(pixel) > 150 && KRedOf(pixel) < 100 ? 1 : 0;
            if (KRedOf(pixel) < 100) {
                EXPECT_TRUE(x >= 100 - hw - 2 && x <= 100 + hw + 2) << x;
            }
        }
    }
    EXPECT_GT(blue, 20);

    // Selected, the text shows its box: the bottom-right corner, which no
    // glyph reaches, is inked.
    EXPECT_EQ(surface.GetPixel(static_cast<int>(100 + hw), static_cast<int>(100 + hh)),
              kColorWhite);
    // The box shows as black only after a black pen is selected, so DrawSelect draws with the
    // context's current pen.
    dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    text.DrawSelect(&dc);
    EXPECT_EQ(surface.GetPixel(static_cast<int>(100 + hw), static_cast<int>(100 + hh)),
              kColorBlack);
}

// One expected KRect: the four stored edges and the IsRectEmpty result as an int.
struct RectCase {
    KRect rect;
    double left, top, right, bottom;
    int empty;
};

TEST(KText, PositionsAndAnglesBeyondTheIntRangeDrawDefined) {
    EnsureGuiApplication();
    // A million turns and 280 degrees, beyond an int in tenths of a degree,
    // turn the font as 280 degrees do: the same pixels.
    PixelCanvas turned(120, 120, 1.0), wound(120, 120, 1.0);
    KText text;
    text.SetCenter(60, 60);
    text.SetText("WW");
    text.SetAngle(280);
    text.Draw(&turned.dc);
    // 360 * 1e6 is a double, so the angle is 360000280 degrees. The drawing must still match the
    // one at 280 degrees pixel for pixel.
    text.SetAngle(280 + 360 * 1e6);
    text.Draw(&wound.dc);
    EXPECT_EQ(turned.surface.GetImage(), wound.surface.GetImage());
    EXPECT_GT(turned.Count(kColorBlack), 0);

    // Positions and angles no int holds, or no number at all (the sanitizer
    // build checks the conversions); a text far away leaves no trace.
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, angle;
        bool farAway;
    };
    // The first three cases put the centre far outside the 60-pixel canvas and must leave all 3600
    // pixels white. The cases with infinity and NaN only need to draw without an undefined
    // conversion.
    const Case cases[] = {
        {1e300, 5, 0, true}, {3e9, -3e9, 45, true}, {-1e19, 1e19, -1e300, true},
        {20, 20, inf, false}, {20, 20, nan, false}, {nan, nan, nan, false},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(60, 60, 1.0);
        text.SetCenter(c.x, c.y);
        text.SetAngle(c.angle);
        text.Draw(&canvas.dc);
        text.DrawSelect(&canvas.dc);
        if (c.farAway) {
            EXPECT_EQ(canvas.Count(kColorWhite), 60 * 60) << c.x;
        }
    }
}

TEST(KRect, NormalisesOnlyWhenBuiltFromFourValues) {
    // Four numbers are swapped so that left <= right and top <= bottom, as KRect(5,1,2,3) becoming
    // 2,1,5,3 shows. A point plus a size keeps a negative width, so (4,4) with width -2 gives
    // right 2.
    const RectCase cases[] = {
        {KRect(5, 1, 2, 3), 2, 1, 5, 3, 0},
        {KRect(5.0, 1.0, 2.0, 3.0), 2, 1, 5, 3, 0},
        {KRect(KPoint(4, 4), KSize(-2.0, 3.0)), 4, 4, 2, 7, 0},
        {KRect(KDevicePoint{1, 2}, KDeviceSize{0, 4}), 1, 2, 1, 6, 0},
        {KRect(3, 3, 3, 3), 3, 3, 3, 3, 1},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(c.rect.left, c.left);
        EXPECT_EQ(c.rect.top, c.top);
        EXPECT_EQ(c.rect.right, c.right);
        EXPECT_EQ(c.rect.bottom, c.bottom);
        EXPECT_EQ(c.rect.IsRectEmpty(), c.empty);
    }
    KRect kept;
    EXPECT_EQ(kept.IsRectNull(), 1);
    // SetRect stores the values as given: left stays 5, Width is 2-5 = -3, and such a rect is
    // neither empty nor null.
    kept.SetRect(5, 1, 2, 3);
    EXPECT_EQ(kept.left, 5);
    EXPECT_EQ(kept.Width(), -3);
    EXPECT_EQ(kept.IsRectEmpty(), 0);
    EXPECT_EQ(kept.IsRectNull(), 0);

    const KRect box(0, 0, 10, 10);
    EXPECT_EQ(box.PtInRect(KPoint(10, 0)), 1);  // edges inside
    EXPECT_EQ(box.PtInRect(KDevicePoint{11, 5}), 0);
    // Conversion to KDeviceRect truncates toward zero: -2.7 becomes -2 and 1.9 becomes 1.
    const KDeviceRect truncated = KRect(-2.7, 1.9, 3.5, 4.2);
    EXPECT_EQ(truncated, (KDeviceRect{-2, 1, 3, 4}));
    // Beyond what a pixel position holds, or not a number: held at 2^30.
    KRect far;
    far.SetRect(-1e300, std::nan(""), 5e9, -std::numeric_limits<double>::infinity());
    // Values out of range clamp by sign to plus or minus 2^30, and NaN becomes 0.
    EXPECT_EQ(static_cast<KDeviceRect>(far), (KDeviceRect{-(1 << 30), 0, 1 << 30, -(1 << 30)}));
    KRect assigned;
    // Assigning a device rect copies its edges without reordering them.
    assigned = KDeviceRect{4, 3, 2, 1};
    EXPECT_EQ(assigned.left, 4);
    EXPECT_EQ(assigned.bottom, 1);
}

TEST(KSize, ConvertsThroughTheDrawingContext) {
    // Truncates toward zero as KRect does: 2.7 gives 2 and -2.7 gives -2. The value 1e20 clamps to
    // 2^30 and NaN gives 0.
    const KDeviceSize size = KSize(2.7, -2.7);
    EXPECT_EQ(size, (KDeviceSize{2, -2}));
    EXPECT_EQ(static_cast<KDeviceSize>(KSize(1e20, std::nan(""))), (KDeviceSize{1 << 30, 0}));
    KSize sum(1, 2);
    sum += KSize(0.5, 0.5);
    sum -= KSize(1, 1);
    // 1+0.5-1 = 0.5 and 2+0.5-1 = 1.5.
    EXPECT_EQ(sum, KSize(0.5, 1.5));
    EXPECT_NE(sum, KSize());

    PixelCanvas canvas(10, 10, KDC::kDefaultScale);  // plus half a pixel
    const KDC& dc = canvas.dc;
    KSize mapped(10.0, 20.0);
    // At this scale 10 maps to 4.5 and 20 to 8.5, which fits a factor of 0.4 plus half a pixel
    // (4+0.5, 8+0.5).
    mapped.LPToDP(&dc);
    EXPECT_DOUBLE_EQ(mapped.cx, 4.5);
    EXPECT_DOUBLE_EQ(mapped.cy, 8.5);
    KSize back(4, 8);
    back.DPToLP(&dc);
    EXPECT_DOUBLE_EQ(back.cx, 10);
    KRect rect(10.0, 20.0, 30.0, 40.0);
    rect.LPToDP(&dc);
    EXPECT_DOUBLE_EQ(rect.right, 12.5);
    // DPToLP divides by 0.4 without taking off the half pixel, so 4 gives 10 but 12.5 gives 31.25
    // rather than 30.
    rect.DPToLP(&dc);
    EXPECT_DOUBLE_EQ(rect.right, 31.25);
}

}  // namespace
