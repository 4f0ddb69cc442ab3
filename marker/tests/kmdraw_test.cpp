/*
 * Draws marker pieces and beds onto an in-memory KSurface through KDC2, then checks chosen pixels
 * so that each expectation ties a colour or an inked box to a spot in millimetres. The plain tests
 * cover the kmdraw helpers, piece labels, grain arrows, the fill blender and piece bitmaps. The
 * fixture tests draw a 200 by 100 mm bed with placed groups, stripes, split lines and a back bed.
 * Switches builds the on/off control passed to each draw, and several tests save PNGs to the test
 * output folder for a person to inspect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc2.h"
#include "core/testing/gui_test_application.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/view/kfillblender.h"
#include "marker/view/kmdraw.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"

namespace {

// The bed tests expect red for the selection outline and the used-length line, and blue for the
// split lines.
constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kBlue = KRgb(0, 0, 255);

// Counts non-white pixels in a box given in pixels, with both ends included.
int Inked(const KSurface& surface, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) count += surface.GetPixel(x, y) != kColorWhite;
    }
    return count;
}

KPutOutControl Switches(std::initializer_list<int> on) {
    KPutOutControl switches;
    // Every switch starts off, so only the listed indices are on.
    switches.m_switches.fill(0);
    for (const int i : on) switches.SetAt(i, 1);
    return switches;
}

// A 200 by 100 mm bed drawn at 2 pixels a millimetre with its origin on
// pixel (10, 10), under a controller whose program folder has no settings.
class KMBedDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        m_controller = std::make_unique<KMTestMaker>("vzlay-draw");
        m_maker = m_controller->maker.get();
        Bed().GetBedInfo().SetLength(200);
        Bed().GetMaterial().SetMatWidth(100);
        Bed().GetMaterial().SetStrip(0, 0);
        // 430 by 250 pixels hold the bed drawn at 2 pixels a millimetre from (10, 10): 200 mm ends
        // at pixel 410 and 100 mm at pixel 210.
        m_surface = std::make_unique<KSurface>(430, 250);
        m_dc = std::make_unique<KDC2>(m_surface.get());
        m_dc->SetKDC2Paramer(10, 10, 2);
        m_dc->SetDrawMode(0);
    }
    void TearDown() override {
        m_dc.reset();
        m_controller.reset();
    }

    KMBed& Bed() { return *m_maker->GetLayer()->GetSelBed(); }
    KColorRef At(double x, double y) const {
        // Converts millimetres to pixels the same way the context maps them: At(150, 20) reads
        // pixel (310, 50).
        return m_surface->GetPixel(static_cast<int>(x * 2 + 10), static_cast<int>(y * 2 + 10));
    }
    // Pixels other than white in the box from (l, t) to (r, b) mm.
    int Ink(double l, double t, double r, double b) const {
        int count = 0;
        for (int y = static_cast<int>(t * 2 + 10); y <= static_cast<int>(b * 2 + 10); ++y) {
            for (int x = static_cast<int>(l * 2 + 10); x <= static_cast<int>(r * 2 + 10); ++x) {
                count += m_surface->GetPixel(x, y) != kColorWhite;
            }
        }
        return count;
    }
    // Pixels of the colour in the column of x across the fabric.
    int Column(double x, KColorRef color) const {
        int count = 0;
        // Rows 10 to 209 are the 200 pixels of the 100 mm fabric width.
        for (int y = 10; y < 210; ++y) {
            count += m_surface->GetPixel(static_cast<int>(x * 2 + 10), y) == color;
        }
        return count;
    }
    KColorRef Ground() const {
        return static_cast<KColorRef>(m_maker->GetSystemVar()->GetGroundColor());
    }
    // A group of one w by h mm piece at (x, y) mm on the bed.
    KMArrange* Place(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto group = std::make_unique<KMArrange>();
        group->Add(kmsample::Piece("片", x * 1000, y * 1000, w * 1000, h * 1000));
        // A green fill lets the pixel checks tell a piece from the ground.
        group->GetAt(0)->SetFillColor(static_cast<int32_t>(KRgb(0, 200, 0)));
        group->_InitRect();
        group->_InitArea();
        KMArrange* raw = group.get();
        EXPECT_TRUE(m_maker->PushMarkEnding(group));
        return raw;
    }
    void Draw(const KPutOutControl& switches, bool fill = true) {
        // Clearing to white first lets Ink count only what this draw left.
        m_surface->Fill(kColorWhite);
        Bed().Draw(m_dc.get(), fill, false, switches);
    }
    void Save(const std::string& name) const {
        EXPECT_TRUE(m_surface->SavePng((TestOutputDir() / name).string()));
    }

    std::unique_ptr<KMTestMaker> m_controller;
    KMaker* m_maker = nullptr;
    std::unique_ptr<KSurface> m_surface;
    std::unique_ptr<KDC2> m_dc;
};

TEST(KMDrawTest, DirectionOfAnAngleBySectors) {
    struct Case {
        double degrees, u, v;
    };
    // -400 lies outside one turn and is expected to give (0, -1), which none of the angles inside
    // the turn give here.
    const Case cases[] = {{-30, 0, 1}, {0, 0, 1},    {60, 1, 0},  {100, -1, 0}, {180, 0, 1},
                          {250, 1, 0}, {300, -1, 0}, {330, 0, 1}, {-400, 0, -1}};
    for (const Case& c : cases) {
        // Both outputs start at 9, so a value the call fails to set shows up.
        double u = 9, v = 9;
        kmdraw::DirectionOf(c.degrees, u, v);
        EXPECT_EQ(u, c.u) << c.degrees;
        EXPECT_EQ(v, c.v) << c.degrees;
    }
}

TEST(KMDrawTest, LabelTextsFollowTheSwitches) {
    auto piece = kmsample::Piece("袖", 0, 0, 40000, 20000);
    piece->SetSuitNumber(3);
    piece->SetLDouble(2);
    piece->SetRDouble(0);
    struct Case {
        std::initializer_list<int> on;
        std::string names, count, shrink;
    };
    const Case cases[] = {
        {{2, 4}, "M:3", "", ""},
        {{4}, "", "", ""},
        {{0, 1, 2}, "款式  面  M", "", ""},
        {{5}, "", "2", ""},
        {{3, 5}, "", "袖 * 2", ""},
        {{16}, "", "", "缩水:X1.5% Y2%"},
    };
    for (const Case& c : cases) {
        std::string names, count, shrink;
        piece->GetLabelTexts(Switches(c.on), names, count, shrink);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(shrink, c.shrink);
    }
    // With no shrink, the shrink text stays empty even though switch 16 is on.
    piece->SetShrink(0, 0);
    std::string names, count, shrink;
    piece->GetLabelTexts(Switches({16}), names, count, shrink);
    EXPECT_EQ(shrink, "");
}

// The label of a grain line toward -x reads level and sits on the +y side
// like that of one toward +x: names above the line, count below.
TEST(KMDrawTest, LabelTurnsToReadLevel) {
    EnsureGuiApplication();
    for (const bool backwards : {false, true}) {
        KMMarkEnding piece;
        // A 100 mm grain line at y 100 mm, drawn at one pixel a millimetre, so it lies on pixel
        // row 100. The two runs point it toward +x and then toward -x.
        piece.GetSiliuLine().AddPoint(backwards ? 150000 : 50000, 100000);
        piece.GetSiliuLine().AddPoint(backwards ? 50000 : 150000, 100000);
        piece.SetName("COUNT");
        piece.SetStyleName("NAMES");
        for (const int which : {0, 3}) {
            KSurface surface(200, 200);
            KDC2 dc(&surface);
            dc.SetKDC2Paramer(0, 0, 1);
            piece.Draw(&dc, 0, 0, 0, 0, false, Switches({which}));
            double sum = 0;
            int count = 0;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 200; ++x) {
                    if (surface.GetPixel(x, y) != kColorWhite) sum += y, ++count;
                }
            }
            ASSERT_GT(count, 0);
            // The mean row of the inked pixels must be below 100 (above the line) for switch 0 and
            // above 100 (below the line) for switch 3, whichever way the line points.
            if (which == 0) {
                EXPECT_LT(sum / count, 100) << backwards;
            } else {
                EXPECT_GT(sum / count, 100) << backwards;
            }
        }
    }
}

TEST(KMDrawTest, GrainArrowWings) {
    KMComline grain;
    grain.AddPoint(20000, 50000);
    grain.AddPoint(80000, 50000);
    for (const bool oneWay : {true, false}) {
        KSurface surface(100, 100);
        KDC2 dc(&surface);
        dc.SetKDC2Paramer(0, 0, 1);
        dc.SetDrawMode(0);
        // At one pixel a millimetre the line runs along row 50 from x 20 to x 80. The boxes above
        // the far end and below the near end catch the wings.
        kmdraw::DrawGrainArrow(&dc, grain, oneWay, {});
        // The wing at the far end turns up, the one at the near end down,
        // both 5 mm off the line (10 mm at 30 degrees).
        EXPECT_GT(Inked(surface, 65, 42, 79, 48), 4);
        // The near-end wing is drawn only when the arrow is not one way.
        EXPECT_EQ(Inked(surface, 21, 52, 35, 58) > 4, !oneWay);
    }
    KMComline single;
    single.AddPoint(1000, 1000);
    KSurface surface(20, 20);
    KDC2 dc(&surface);
    // A line of a single point leaves the surface untouched.
    kmdraw::DrawGrainArrow(&dc, single, false, {});
    EXPECT_EQ(surface.GetPixel(1, 1), kColorWhite);
}

TEST(KMDrawTest, BlenderMixesInsideTheRegionOnly) {
    KSurface surface(20, 20, KRgb(100, 150, 200));
    KDC2 dc(&surface);
    KFillBlender blender;
    EXPECT_FALSE(blender.IsReady());
    blender.TakeCopy(&dc);
    ASSERT_TRUE(blender.IsReady());
    // A square wholly left of the surface changes no pixel.
    blender.Blend({{-30, 0}, {-10, 0}, {-10, 10}, {-30, 10}}, kColorBlack, 0.4);
    blender.Blend({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kColorBlack, 0.4);
    blender.WriteBack();
    // Black at 0.4 keeps 0.4 of the colour below, so 100, 150, 200 become 40, 60, 80. (15, 15)
    // lies outside the square and keeps its colour.
    EXPECT_EQ(surface.GetPixel(5, 5), KRgb(40, 60, 80));
    EXPECT_EQ(surface.GetPixel(15, 15), KRgb(100, 150, 200));
    blender.Discard();
    EXPECT_FALSE(blender.IsReady());
    KDC none;
    // A plain context with no surface gives nothing to copy, so the blender stays not ready.
    blender.TakeCopy(&none);
    EXPECT_FALSE(blender.IsReady());
}

TEST(KMDrawTest, PieceBitmap) {
    auto piece = kmsample::Piece("片", 0, 0, 40000, 20000);
    // A picture 4 pixels wide is refused.
    EXPECT_EQ(piece->_CreateBitmap(4, 24), nullptr);
    std::unique_ptr<KSurface> bitmap = piece->_CreateBitmap(24, 24);
    ASSERT_NE(bitmap, nullptr);
    // (12, 20) lies on the piece's fill, and (2, 2) in the margin.
    EXPECT_EQ(bitmap->GetPixel(12, 20), static_cast<KColorRef>(piece->GetFillColor()));
    EXPECT_NE(bitmap->GetPixel(2, 2), static_cast<KColorRef>(piece->GetFillColor()));
    // Smaller than the picture in thousandths: drawn one pixel a thousandth.
    auto tiny = kmsample::Piece("片", 0, 0, 10, 10);
    bitmap = tiny->_CreateBitmap(24, 24);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_NE(bitmap->GetPixel(12, 2), static_cast<KColorRef>(tiny->GetFillColor()));
}

TEST_F(KMBedDrawTest, BackgroundPiecesSelectionSplitsAndUsedLength) {
    KMArrange* first = Place(10, 10, 40, 30);
    Place(60, 50, 30, 30);
    // The first group is selected, so its outline is drawn in red.
    m_maker->AddSelect(first);
    Bed().GetSplitGrid().AddXSplit(120);
    Draw(Switches({6}));
    Save("marker_bed_plain.png");
    EXPECT_EQ(At(150, 20), Ground());
    EXPECT_EQ(At(75, 65), KRgb(0, 200, 0));  // the second piece's fill
    // The first piece spans 10..50 by 10..40 mm, so (30, 10) is on its top edge and (10, 25) on
    // its left edge.
    EXPECT_EQ(At(30, 10), kRed);              // the selected piece's top edge
    EXPECT_EQ(At(10, 25), kRed);
    // Dotted lines across the fabric: some of the pixels of their column.
    EXPECT_GT(Column(120, kBlue), 60);
    // The used length is the second piece's right edge, 60 + 30 = 90 mm; a red line stands at 90
    // mm and none at 100 mm.
    const double used = Bed().ComputerLenA();
    EXPECT_DOUBLE_EQ(used, 90);
    EXPECT_GT(Column(used, kRed), 60);
    EXPECT_EQ(Column(100, kRed), 0);
}

TEST_F(KMBedDrawTest, StripesAtTheirRepeat) {
    KMaterial& fabric = Bed().GetMaterial();
    const KColorRef grid = static_cast<KColorRef>(m_maker->GetSystemVar()->GetStripGridColor());
    // No repeats: nothing of the stripes whatever switch 14 says.
    fabric.AddXSubStrip(10);
    fabric.AddXSubColor(static_cast<long>(KRgb(200, 0, 200)));
    Draw(Switches({14}));
    EXPECT_EQ(At(10, 50), Ground());
    EXPECT_EQ(At(5, 50), Ground());

    // Repeat every 50 mm from an offset of 5 mm, so for k = 1 the grid line is at 55 mm. The white
    // 10 mm band draws as ground at x + 5, and the coloured 20 mm band after it shows at x + 17.
    fabric.SetStrip(50, 0);
    fabric.SetOffset(5, 0);
    fabric.RmoveAllXSubStrip();
    // A white band, then a coloured one: the white one moves the boundary.
    fabric.AddXSubStrip(10);
    fabric.AddXSubColor(static_cast<long>(kColorWhite));
    fabric.AddXSubStrip(20);
    fabric.AddXSubColor(static_cast<long>(KRgb(200, 0, 200)));
    Draw(Switches({14}));
    Save("marker_bed_stripes.png");
    for (int k = 0; k < 4; ++k) {
        const double x = k * 50 + 5;
        EXPECT_EQ(At(x, 50), grid) << k;
        EXPECT_EQ(At(x + 5, 50), Ground()) << k;                // the white band
        EXPECT_EQ(At(x + 17, 50), KRgb(200, 0, 200)) << k;     // the coloured band
        EXPECT_EQ(At(x + 30, 50), Ground()) << k;
    }
    // With no switches on, no stripes are drawn, and 22 mm, coloured above, shows ground.
    Draw(Switches({}));
    EXPECT_EQ(At(22, 50), Ground());
}

TEST_F(KMBedDrawTest, MarkingModeDrawsPiecesPerSetAsLeftCopies) {
    KMArrange* group = Place(20, 20, 80, 40);
    KMMarkEnding* piece = group->GetAt(0);
    piece->SetLDouble(2);
    piece->SetRDouble(1);
    piece->SetLRVDouble(1);
    Bed().SetMarkMode(1);
    Draw(Switches({5}));
    const QImage marked = m_surface->GetImage().copy();
    // Drawing leaves the piece's copy counts as they were.
    EXPECT_EQ(piece->GetLDouble(), 2);
    EXPECT_EQ(piece->GetRDouble(), 1);

    Bed().SetMarkMode(0);
    piece->SetLDouble(1);
    piece->SetRDouble(0);
    Draw(Switches({5}));
    // Plain mode with one left copy and no right copy gives the same picture as marking mode; two
    // left copies change it.
    EXPECT_EQ(m_surface->GetImage(), marked);
    piece->SetLDouble(2);
    Draw(Switches({5}));
    EXPECT_NE(m_surface->GetImage(), marked);
}

TEST_F(KMBedDrawTest, BlendedFillsMixWithWhatLiesBelow) {
    Place(10, 10, 40, 30);
    // The alpha setting is static on KMaker, so it is set back to 0 below for the tests that
    // follow.
    KMaker::SetAlphaDraw(1);
    Draw(Switches({6}));
    Save("marker_bed_blended.png");
    // 0.4 of the ground and 0.6 of the piece's green.
    const KColorRef ground = Ground();
    // Each ground channel times 0.4, plus 0.6 of the green 200, which is 120, on the green
    // channel.
    const KColorRef mixed = KRgb(static_cast<int>(0.4 * KRedOf(ground)),
                                 static_cast<int>(0.4 * KGreenOf(ground) + 120),
                                 static_cast<int>(0.4 * KBlueOf(ground)));
    EXPECT_EQ(At(40, 30), mixed);
    KMaker::SetAlphaDraw(0);
    Draw(Switches({6}));
    EXPECT_EQ(At(40, 30), KRgb(0, 200, 0));
}

TEST_F(KMBedDrawTest, SplitDimensionLinesAreDrawnAndHit) {
    // With no splits, nothing is hit.
    EXPECT_EQ(Bed().FindSplitxMLine(m_dc.get(), 50, 105), -1);
    Bed().GetSplitGrid().AddXSplit(80);
    Bed().GetSplitGrid().AddXSplit(150);
    m_surface->Fill(kColorWhite);
    Bed().DrawSplitMLine(m_dc.get(), -1);
    Save("marker_bed_split_marks.png");
    // 10 pixels beyond the fabric: 5 mm at 2 pixels a millimetre.
    EXPECT_NE(At(40, 105), kColorWhite);
    EXPECT_NE(At(110, 105), kColorWhite);
    // Each length over the middle of its line, the unit name after the last.
    EXPECT_GT(Ink(36, 101, 44, 104), 0);
    EXPECT_GT(Ink(111, 101, 119, 104), 0);
    EXPECT_GT(Ink(152, 100, 156, 102), 0);
    struct Case {
        double x, y;
        int index;
    };
    // 4 pixels are 2 mm.
    const Case cases[] = {
        {40, 105, 0}, {110, 106.5, 1}, {110, 108, -1}, {170, 105, -1}, {40, 90, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Bed().FindSplitxMLine(m_dc.get(), c.x, c.y), c.index) << c.x << ", " << c.y;
    }
    m_surface->Fill(kColorWhite);
    // With 1, the first line and its length are left out, while the second line and the unit name
    // remain.
    Bed().DrawSplitMLine(m_dc.get(), 1);
    EXPECT_EQ(At(40, 105), kColorWhite);
    EXPECT_NE(At(110, 105), kColorWhite);
    EXPECT_EQ(Ink(36, 101, 44, 104), 0);
    EXPECT_GT(Ink(111, 101, 119, 104), 0);
    EXPECT_GT(Ink(152, 100, 156, 102), 0);
}

TEST_F(KMBedDrawTest, PicturesOfTheMarker) {
    // With nothing placed, neither form makes a picture.
    EXPECT_EQ(Bed()._CreateBitmap(100, 100), nullptr);  // nothing placed
    EXPECT_EQ(Bed()._CreateBitmap(2.0, true, Switches({6})), nullptr);
    Place(10, 10, 40, 30);
    Place(60, 50, 30, 30);
    // A side of 4 or 3 pixels is refused.
    EXPECT_EQ(Bed()._CreateBitmap(4, 100), nullptr);
    EXPECT_EQ(Bed()._CreateBitmap(100, 3), nullptr);

    std::unique_ptr<KSurface> full = Bed()._CreateBitmap(2.0, true, Switches({6, 3}));
    ASSERT_NE(full, nullptr);
    // At 2 pixels a millimetre, the used length of 90 mm gives 180 pixels and the 100 mm width
    // gives 200.
    EXPECT_EQ(full->GetWidth(), 180);
    EXPECT_EQ(full->GetHeight(), 200);
    // Pixel (150, 130) is (75, 65) mm, inside the second piece.
    EXPECT_EQ(full->GetPixel(150, 130), KRgb(0, 200, 0));
    EXPECT_EQ(full->GetPixel(1, 100), kColorBlack);  // the frame
    EXPECT_TRUE(full->SavePng((TestOutputDir() / "marker_bed_picture.png").string()));

    std::unique_ptr<KSurface> thumb = Bed()._CreateBitmap(94, 104);
    ASSERT_NE(thumb, nullptr);
    // 90 by 100 mm into 90 by 100 pixels: one pixel a millimetre, 2 pixels in.
    EXPECT_EQ(thumb->GetPixel(2, 50), kColorBlack);
    // (30, 12) is 28 mm along and 10 mm down, on the first piece's top edge. (30, 30) lies inside
    // that piece and is expected white, so this picture draws no fill.
    EXPECT_EQ(thumb->GetPixel(30, 12), kColorBlack);  // the first piece's top
    EXPECT_EQ(thumb->GetPixel(30, 30), kColorWhite);
    EXPECT_TRUE(thumb->SavePng((TestOutputDir() / "marker_bed_thumbnail.png").string()));
}

}  // namespace

namespace {

// Everything at once, for a person to look at: stripes with sub-stripes, a
// back bed, split lines with their dimension marks, a selection and labels,
// plain and blended.
TEST_F(KMBedDrawTest, WholeBedPictures) {
    KMaterial& fabric = Bed().GetMaterial();
    fabric.SetStrip(40, 30);
    fabric.AddXSubStrip(8);
    fabric.AddXSubColor(static_cast<long>(KRgb(250, 200, 200)));
    fabric.AddYSubStrip(6);
    fabric.AddYSubColor(static_cast<long>(KRgb(200, 200, 250)));
    // A back bed holding one piece at 120..180 by 20..70 mm, handed over to the bed.
    auto back = std::make_unique<KMBed>();
    auto backGroup = std::make_unique<KMArrange>();
    backGroup->Add(kmsample::Piece("底", 120000, 20000, 60000, 50000));
    back->AddArrange(std::move(backGroup));
    Bed().SetBackBed(std::move(back));
    KMArrange* first = Place(10, 10, 50, 30);
    Place(70, 45, 40, 40);
    Place(10, 55, 45, 35);
    m_maker->AddSelect(first);
    Bed().GetSplitGrid().AddXSplit(65);
    Bed().GetSplitGrid().AddXSplit(115);
    const KPutOutControl shown = Switches({0, 2, 3, 5, 6, 7, 8, 9, 13, 14, 15, 21});
    // Draws both plain and blended; the static alpha setting is set back to 0 after the loop.
    for (const int alpha : {0, 1}) {
        KMaker::SetAlphaDraw(alpha);
        Draw(shown);
        Bed().DrawSplitMLine(m_dc.get(), -1);
        Save(alpha ? "marker_bed_whole_blended.png" : "marker_bed_whole.png");
        // The back bed's piece in its own pen, beyond the placed ones.
        EXPECT_EQ(At(150, 20), KRgb(128, 0, 0)) << alpha;
    }
    KMaker::SetAlphaDraw(0);
}

}  // namespace
