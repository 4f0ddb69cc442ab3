/*
 * Checks what KScrollView draws for pieces by redrawing the whole view and reading pixels of the
 * shown image. The fixture builds three pieces in three pattern groups, selects A and switches to
 * the all-pieces view. Tests then change the colour settings held by colours, group colours,
 * visibility, the custom mode or the view state, and draw again. View state and custom mode are
 * static KFrame settings, so the destructor restores them. The last test saves a design picture
 * and a pieces picture to the test output directory for a person to look at.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "frame/testing/kprobetool.h"
#include "frame/testing/ktoolharness.h"
#include "frame/tests/piecescene.h"
#include "frame/view/kscrollview.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"

namespace {

constexpr KColorRef kWhite = 0xFFFFFF;

// Three pieces at one pixel a millimetre, the view scrolled to the origin:
// A (first in the list, current) 100..200, B 160..260 overlapping it, and C
// at 400..500.
class KScrollViewDrawTest : public testing::Test {
protected:
    KScrollViewDrawTest() {
        harness.View().ScrollToPosition({0, 0});
        KLayer& layer = harness.Layer();
        // The fourth argument puts A, B and C into pattern groups 0, 1 and 2, whose colours
        // SetGroupColours sets in that order.
        a = AddPiece(layer, 100, 100, 100, 0);
        b = AddPiece(layer, 160, 160, 100, 1);
        c = AddPiece(layer, 400, 100, 100, 2);
        layer.SetSelFrame(a);
        KFrame::SetViewState(kViewAllPieces);
    }
    ~KScrollViewDrawTest() override {
        KFrame::SetViewState(kViewDesign);
        KFrame::SetViewCustomMode(0);
    }

    QImage Draw() {
        // A full erase redraws everything, unlike a partial repaint that reuses the cached image.
        harness.View().EraseBkgnd();
        // copy() detaches the result, so a later Draw cannot change an image already taken.
        return harness.View().GetShownImage().GetImage().copy();
    }
    void SetGroupColours(long first, long second, long third) {
        harness.Layer().GetAtPatternGroup(0)->SetColor(first);
        harness.Layer().GetAtPatternGroup(1)->SetColor(second);
        harness.Layer().GetAtPatternGroup(2)->SetColor(third);
    }

    // Declared before harness, so it is destroyed after the view the harness built.
    ColourScope colours;
    KToolHarness harness;
    KPattern* a = nullptr;
    KPattern* b = nullptr;
    KPattern* c = nullptr;
};

}  // namespace

TEST_F(KScrollViewDrawTest, TheCurrentPieceIsDrawnLastWithItsOwnGrainColour) {
    colours.setting.FillByGroup = 1;
    SetGroupColours(0x80FF80, 0xFF8080, 0x8080FF);
    const QImage image = Draw();
    // Where A and B overlap, A's fill lies on top though B comes later.
    EXPECT_TRUE(ColourNear(image, 180, 180, 0x80FF80, 0));
    // 240, 240 lies in B only, past A's edge at 200.
    EXPECT_TRUE(ColourNear(image, 240, 240, 0xFF8080, 0));
    EXPECT_TRUE(ColourNear(image, 420, 120, 0x8080FF, 0));
    // Grain lines: the current piece's in the selection colour, the others'
    // in the grain-line colour.
    EXPECT_TRUE(ColourNear(image, 150, 130, colours.setting.SelectColor));
    EXPECT_TRUE(ColourNear(image, 210, 240, colours.setting.GrainLineColor));
    EXPECT_TRUE(ColourNear(image, 450, 130, colours.setting.GrainLineColor));
    EXPECT_FALSE(ColourNear(image, 150, 130, colours.setting.GrainLineColor));
    // Outlines in their colours: clean on the edge, coarse 10 mm outside.
    EXPECT_TRUE(ColourNear(image, 450, 100, colours.setting.CleanOutlineColor));
    EXPECT_TRUE(ColourNear(image, 450, 90, colours.setting.CoarseOutlineColor));
}

TEST_F(KScrollViewDrawTest, PiecesAreFilledAsTheSettingSays) {
    struct Case {
        const char* what;
        int fillByGroup;
        KColorRef fill;
        long groupColour;  // of C's group
        KColorRef expected;
    };
    const Case cases[] = {
        {"defaults: fill colour is the background", 0, kWhite, 0x8080FF, kWhite},
        {"fill colour", 0, 0x40A0A0, 0x8080FF, 0x40A0A0},
        {"group colour", 1, 0x40A0A0, 0x8080FF, 0x8080FF},
        {"group colour equal to the background", 1, 0x40A0A0, 0xFFFFFF, kWhite},
    };
    for (const Case& k : cases) {
        colours.setting.FillByGroup = k.fillByGroup;
        colours.setting.FillColor = k.fill;
        SetGroupColours(0x80FF80, 0xFF8080, k.groupColour);
        // C's inside at 420, 120 decides each case.
        EXPECT_TRUE(ColourNear(Draw(), 420, 120, k.expected, 0)) << k.what;
    }
    // A piece in no group is not filled by group.
    colours.setting.FillByGroup = 1;
    harness.Layer().GetAtPatternGroup(2)->RemovePattern(c);
    // FillColor is still 0x40A0A0 from the last case, yet C shows white, so a piece in no group
    // gets neither colour.
    EXPECT_TRUE(ColourNear(Draw(), 420, 120, kWhite, 0));
}

TEST_F(KScrollViewDrawTest, InvisiblePiecesAndCustomModeShowLess) {
    c->SetVisible(0);
    EXPECT_FALSE(ColourNear(Draw(), 450, 100, colours.setting.CleanOutlineColor, 2));
    c->SetVisible(1);

    // Custom mode 1 changes how every piece is drawn in the all-pieces view.
    KFrame::SetViewCustomMode(1);
    const QImage image = Draw();
    // The others: their two outlines only.
    EXPECT_TRUE(ColourNear(image, 450, 100, colours.setting.CleanOutlineColor));
    EXPECT_TRUE(ColourNear(image, 450, 90, colours.setting.CoarseOutlineColor));
    EXPECT_FALSE(ColourNear(image, 450, 130, colours.setting.GrainLineColor, 2));
    // The current piece: nothing but the tool and the selection.
    EXPECT_FALSE(ColourNear(image, 150, 100, colours.setting.CleanOutlineColor, 2));
    EXPECT_FALSE(ColourNear(image, 150, 130, colours.setting.SelectColor, 2));
}

TEST_F(KScrollViewDrawTest, TheViewStateDecidesWhatIsDrawn) {
    auto blank = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    return false;
                }
            }
        }
        return true;
    };
    // The drafting view of a piece, and the one-piece view of a frame.
    KFrame::SetViewState(kViewDesign);
    // A is selected and is a piece, and the design view draws nothing for it.
    EXPECT_TRUE(blank(Draw()));
    harness.Layer().SetSelFrame(harness.Layer().GetAtFrame(0));
    harness.AddPoint(300, 300);
    KFrame::SetViewState(kViewOnePiece);
    EXPECT_TRUE(blank(Draw()));
    // Printing draws nothing.
    KFrame::SetViewState(kViewDesign);
    KSurface printed(200, 200);
    // true marks the call as printing; the surface stays white.
    harness.View().OnDraw(&printed, true);
    EXPECT_TRUE(blank(printed.GetImage()));
    // The same frame does draw in the design view, so the blanks above are not for lack of
    // content.
    EXPECT_FALSE(blank(Draw()));
}

TEST_F(KScrollViewDrawTest, TheOnePieceViewDrawsThePieceInItsTopFramesPlace) {
    KFrame& top = *harness.Layer().GetAtFrame(0);
    top.SetCoordinate(KCoordinate(300, 0));
    a->SetTopFrame(&top);
    a->SetCoordinate(KCoordinate(-50, 0));
    KFrame::SetViewState(kViewOnePiece);
    const QImage image = Draw();
    // With the top frame at x 300, A's top edge point at x 150 is looked for at 450, and its old
    // place must be empty.
    EXPECT_TRUE(ColourNear(image, 450, 100, colours.setting.CleanOutlineColor));
    EXPECT_FALSE(ColourNear(image, 150, 100, colours.setting.CleanOutlineColor, 2));
    // B is not shown in the one-piece view.
    EXPECT_FALSE(ColourNear(image, 210, 260, colours.setting.CleanOutlineColor, 2));
}

TEST_F(KScrollViewDrawTest, ThePictureForAPerson) {
    colours.setting.FillByGroup = 1;
    SetGroupColours(0xB1D8FE, 0xB5FFFF, 0xC1FDC1);
    // The drafting frame: points, lines and a curve.
    KFrame& frame = *harness.Layer().GetAtFrame(0);
    harness.Layer().SetSelFrame(&frame);
    KPoint* p1 = harness.AddPoint(600, 320);
    KPoint* p2 = harness.AddPoint(900, 320);
    harness.AddPoint(900, 560);
    harness.AddLine(p1->x, p1->y, p2->x, p2->y);
    harness.AddLine(900, 320, 900, 560);
    auto curve = std::make_unique<KPolyline>();
    // Thirty-one points from x 600 to 900, forming an arch that rises 120 mm from y 560 and falls
    // back.
    for (int i = 0; i <= 30; ++i) {
        curve->m_x.push_back(600 + i * 10);
        curve->m_y.push_back(560 - 120 * std::sin(i / 30.0 * 3.14159));
    }
    frame.AddPolyline(curve.release());
    KFrame::SetViewState(kViewDesign);
    const QImage design = Draw();
    // 750, 320 is the middle of the line from p1 to p2.
    EXPECT_TRUE(ColourNear(design, 750, 320, colours.setting.ObjectColor));

    harness.Layer().SetSelFrame(a);
    KFrame::SetViewState(kViewAllPieces);
    const QImage pieces = Draw();
    // save returns false if the file cannot be written, which fails the test.
    EXPECT_TRUE(design.save(QString::fromStdString((TestOutputDir() / "frame_design_view.png").string())));
    EXPECT_TRUE(pieces.save(QString::fromStdString((TestOutputDir() / "frame_pieces_view.png").string())));
}
