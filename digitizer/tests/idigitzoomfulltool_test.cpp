/*
 * Tests IDigitZoomFullTool on a KDigitSession's fake view. A left-button box wider than 4 mm zooms
 * so that the box fills the client area. Each right click restores the view saved before the last
 * box, or, with none left, halves the scale about the view's centre. The static ZoomFull fits the
 * board into the client area; the fixture registers the tool at construction and reads scale and
 * scroll back from the view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "digitizer/device/kdigitmanager.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/tools/idigitzoomfulltool.h"
#include "digitizer/tools/kbasewnd.h"

namespace {

class IDigitZoomFullToolTest : public ::testing::Test {
protected:
    KDigitSession session{"zoom"};
    IDigitZoomFullTool& tool = static_cast<IDigitZoomFullTool&>(
        session.Use(1, std::make_unique<IDigitZoomFullTool>()));

    void Box(double x1, double y1, double x2, double y2) {
        session.LeftDown(x1, y1);
        session.MouseMove(x2, y2);
        session.LeftUp(x2, y2);
    }
    int ScrollX() { return session.View().GetScrollPos(KBaseWnd::kHorz); }
    int ScrollY() { return session.View().GetScrollPos(KBaseWnd::kVert); }
    KFakeDigitView& View() { return session.View(); }
};

}  // namespace

// A 200 x 120 box gives scale 5, which is both 1000/200 and 600/120 for the 1000 x 600 client
// area, and the scroll positions take the box's corner (100,100).
TEST_F(IDigitZoomFullToolTest, ZoomsIntoBoxesLargerThanFourMillimetres) {
    Box(100, 100, 104, 200);  // 4 mm wide: nothing
    EXPECT_EQ(View().GetScale(), 1.0);
    EXPECT_FALSE(tool.HasHistory());
    Box(100, 100, 300, 220);
    EXPECT_DOUBLE_EQ(View().GetScale(), 5.0);
    EXPECT_EQ(ScrollX(), 100);
    EXPECT_EQ(ScrollY(), 100);
    // The box's corner now sits on the client's corner.
    EXPECT_EQ(View().ToDevice(100, 100), (KDevicePoint{0, 0}));
    EXPECT_EQ(View().ToDevice(300, 220), (KDevicePoint{1000, 600}));
}

TEST_F(IDigitZoomFullToolTest, RightClicksGoBackThenOutByHalf) {
    Box(100, 100, 300, 220);
    session.RightDown(0, 0);
    EXPECT_DOUBLE_EQ(View().GetScale(), 1.0);
    EXPECT_EQ(ScrollX(), 0);
    EXPECT_FALSE(tool.HasHistory());
    session.RightDown(0, 0);
    EXPECT_DOUBLE_EQ(View().GetScale(), 0.5);
    // The view's centre stays where it was.
    EXPECT_EQ(View().ToDevice(500, 300), (KDevicePoint{500, 300}));
}

// The second box, 20 x 12, gives scale 50 (1000/20); the right click restores the scale and scroll
// that the first zoom left.
TEST_F(IDigitZoomFullToolTest, TwoZoomInsGoBackToTheViewBeforeTheSecond) {
    Box(100, 100, 300, 220);
    const int x = ScrollX(), y = ScrollY();
    Box(150, 150, 170, 162);
    EXPECT_DOUBLE_EQ(View().GetScale(), 50.0);
    session.RightDown(0, 0);
    EXPECT_DOUBLE_EQ(View().GetScale(), 5.0);
    EXPECT_EQ(ScrollX(), x);
    EXPECT_EQ(ScrollY(), y);
}

TEST_F(IDigitZoomFullToolTest, RefusesToZoomOutBelowAHundredth) {
    View().GetDC().SetScale(0.015);
    View().SetScrollPos(KBaseWnd::kHorz, 7, true);
    // Halving 0.015 would give 0.0075, under 0.01, so the right click changes neither scale nor
    // scroll.
    session.RightDown(0, 0);
    EXPECT_DOUBLE_EQ(View().GetScale(), 0.015);
    EXPECT_EQ(ScrollX(), 7);
    // A box being dragged is cancelled by a right click.
    session.LeftDown(10, 10);
    session.MouseMove(200, 200);
    // The right click during the drag cancels the box, so the release that follows zooms nothing.
    session.RightDown(200, 200);
    session.LeftUp(200, 200);
    EXPECT_DOUBLE_EQ(View().GetScale(), 0.015);
}

TEST_F(IDigitZoomFullToolTest, ZoomFullFitsTheBoard) {
    // A target of 600 x 400 pixels right of and below the origin's (10, 10),
    // with 20 pixels to spare: 1200 / 600 is not larger than 1000 / 400, so
    // the length decides.
    View().SetClientRect({0, 0, 630, 430});
    View().SetScrollPos(KBaseWnd::kVert, 40, true);
    IDigitZoomFullTool::ZoomFull();
    // 0.4 is the smaller of 600/1200 and 400/1000, and the vertical scroll goes back to 0.
    EXPECT_DOUBLE_EQ(View().GetScale(), 0.4);
    EXPECT_EQ(ScrollY(), 0);
    EXPECT_EQ(View().refreshes.back(), 1);
    // A target without room, or a board without size, changes nothing.
    View().SetClientRect({0, 0, 25, 25});
    IDigitZoomFullTool::ZoomFull();
    EXPECT_DOUBLE_EQ(View().GetScale(), 0.4);
    View().SetClientRect({0, 0, 630, 430});
    session.Manager().GetSelDigit()->SetWidth(0);
    IDigitZoomFullTool::ZoomFull();
    EXPECT_DOUBLE_EQ(View().GetScale(), 0.4);
}

TEST_F(IDigitZoomFullToolTest, TheSlipBoxLeavesTheShownViewAsItWas) {
    View().SetShown(true);
    View().GetSurface().Fill(kColorWhite);
    const QImage before = View().GetSurface().GetImage().copy();
    Box(100, 100, 300, 220);
    EXPECT_DOUBLE_EQ(View().GetScale(), 5.0);
    // The surface after the zoom equals the white fill taken before the drag, so whatever the drag
    // drew has been erased.
    EXPECT_EQ(View().GetSurface().GetImage(), before);
}
