/*
 * Exercises KScrollView, the view core between raw input and the current tool. Mouse handlers map
 * pixels to world millimetres by the view's scale and scroll and hand them, with their flags, to
 * the current tool, here a KProbeTool that records each event. Keys take the same route unless the
 * space bar is spent switching piece views. Further tests cover wheel and full-frame zoom, which
 * change scale and scroll together, the split between a partial repaint from a cached image and a
 * full one, tool navigation, the static current-view pointer and scroll clamping. KFrame's view
 * settings are static, so ViewStateScope restores them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/testing/kpendingrepaintcheck.h"
#include "frame/testing/kprobetool.h"
#include "frame/testing/ktoolharness.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"

namespace {

// Id under which the probe tool is installed; the navigation test links it to the next id.
constexpr unsigned kProbeId = 5001;

// Keeps the process-wide view state of one test from the next.
class ViewStateScope {
public:
    ~ViewStateScope() {
        KFrame::SetViewState(kViewDesign);
        KFrame::SetViewPState(kViewAllPieces);
        KFrame::SetViewCustomMode(0);
    }
};

class KScrollViewTest : public testing::Test {
protected:
    // Declared first, so it is destroyed last, after the harness and its view are gone.
    ViewStateScope state;
    KToolHarness harness;
    // Initialised from harness, which is declared above and so already built.
    KScrollView& view = harness.View();
    // Install returns the tool it took ownership of, so the probe's recorded events can still be
    // read.
    KProbeTool* probe = harness.Install(kProbeId, std::make_unique<KProbeTool>());
};

// The world point of a client pixel as a context of its own makes it.
KPoint ExpectedWorld(double scale, KDevicePoint scroll, KDevicePoint device) {
    KSurface surface(10, 10);
    // Shifting the origin by minus the scroll gives a mapping built without KScrollView, to
    // compare the view against.
    surface.SetViewportOrg(-scroll.x, -scroll.y);
    KDC dc;
    dc.SetScale(scale);
    dc.Attach(&surface);
    KPoint world;
    dc.DPtoLP(&device, &world, 1);
    return world;
}

// Whether anything but the white ground shows within 6 pixels of the
// client pixel.
bool DrawnAround(KScrollView& view, int cx, int cy) {
    const QImage& image = view.GetShownImage().GetImage();
    for (int y = cy - 6; y <= cy + 6; ++y) {
        for (int x = cx - 6; x <= cx + 6; ++x) {
            // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared with
            // white.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST_F(KScrollViewTest, MouseInputReachesTheToolInMillimetres) {
    struct Case {
        double scale;
        KDevicePoint scroll;
        KDevicePoint device;
    };
    // The fourth scroll is 16383 less 1000 and less 600, the limits the clamping test below gives
    // for a 1000 by 600 client.
    const Case cases[] = {
        {1.0, {0, 0}, {10, 20}},
        {1.0, {8191, 6553}, {999, 599}},
        {0.4, {120, 40}, {333, 77}},
        {2.5, {15383, 15783}, {1, 598}},  // the furthest a scroll bar goes
        {3.7, {5, 9}, {0, 0}},
    };
    for (const Case& c : cases) {
        view.GetKDC()->SetScale(c.scale);
        view.ScrollToPosition(c.scroll);
        // Asserted so that a clamped scroll cannot leave the mapping checks comparing against the
        // wrong origin.
        ASSERT_EQ(view.GetScrollPosition(), c.scroll);
        probe->events.clear();
        view.OnLButtonDown(KScrollView::kFlagLButton | KScrollView::kFlagShift, c.device);
        view.OnRButtonDblClk(KScrollView::kFlagRButton, c.device);
        ASSERT_EQ(probe->events.size(), 2u);
        const KPoint expected = ExpectedWorld(c.scale, c.scroll, c.device);
        for (const KProbeTool::Event& e : probe->events) {
            EXPECT_EQ(e.device, c.device);
            // Exact equality shows the view maps pixels with the same arithmetic as a fresh
            // context.
            EXPECT_DOUBLE_EQ(e.x, expected.x) << c.scale;
            EXPECT_DOUBLE_EQ(e.y, expected.y) << c.scale;
            // d = (world - scroll) * scale, so world = d / scale + scroll.
            EXPECT_NEAR(e.x, c.device.x / c.scale + c.scroll.x, 1 / c.scale);
        }
        EXPECT_EQ(probe->events[0].kind, "ldown");
        // 5 is the left button 1 plus shift 4, the same values the widget test expects.
        EXPECT_EQ(probe->events[0].flags, 5u);
        EXPECT_EQ(probe->events[1].kind, "rdbl");
    }
}

TEST_F(KScrollViewTest, TheHarnessClicksInWorldMillimetres) {
    // The harness takes world millimetres and turns them into pixels itself, so the probe gets the
    // same numbers back.
    harness.click(8300, 6700);
    harness.dblclick(8200, 6600);
    harness.rclick(8250, 6650);
    harness.move(8260, 6660, KScrollView::kFlagControl);
    const auto downs = probe->Of("ldown");
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_DOUBLE_EQ(downs[0].x, 8300);
    EXPECT_DOUBLE_EQ(downs[0].y, 6700);
    ASSERT_EQ(probe->Of("ldbl").size(), 1u);
    EXPECT_EQ(probe->Of("lup").size(), 3u);
    EXPECT_DOUBLE_EQ(probe->Of("rdown")[0].x, 8250);
    EXPECT_EQ(probe->Of("move")[0].flags, KScrollView::kFlagControl);
    // One key stroke gives keydown, char and keyup, each with the same code.
    harness.key('A');
    EXPECT_EQ(probe->Of("keydown")[0].key, 'A');
    EXPECT_EQ(probe->Of("char")[0].key, 'A');
    EXPECT_EQ(probe->Of("keyup")[0].key, 'A');
}

TEST_F(KScrollViewTest, WithoutACurrentToolInputGoesNowhere) {
    EXPECT_EQ(view.OnSetCursor(), 1);
    // With nullptr swapped in there is no current tool; the probe stays installed but receives
    // nothing.
    view.GetToolCommands().SwapCurrTool(nullptr);
    probe->events.clear();
    harness.click(8300, 6700);
    harness.key('B');
    // In the design view a space would otherwise reach the tool, as the next test shows.
    view.OnChar(' ', 1, 0);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(view.OnSetCursor(), 0);
}

TEST_F(KScrollViewTest, TheSpaceBarSwitchesThePieceViews) {
    struct Case {
        KViewStateEnum state;
        KViewStateEnum remembered;
        KViewStateEnum after;
        bool reachesTool;
    };
    // The new state is the opposite of the remembered one, not of the current one: all-pieces with
    // one-piece remembered stays all-pieces. Both settings then hold the result, while the design
    // view leaves the key to the tool.
    const Case cases[] = {
        {kViewAllPieces, kViewAllPieces, kViewOnePiece, false},
        {kViewAllPieces, kViewOnePiece, kViewAllPieces, false},
        {kViewOnePiece, kViewOnePiece, kViewAllPieces, false},
        {kViewOnePiece, kViewAllPieces, kViewOnePiece, false},
        {kViewDesign, kViewOnePiece, kViewDesign, true},
    };
    for (const Case& c : cases) {
        KFrame::SetViewState(c.state);
        KFrame::SetViewPState(c.remembered);
        probe->events.clear();
        view.OnChar(KScrollView::kSpaceKey, 1, 0);
        EXPECT_EQ(KFrame::GetViewState(), c.after);
        if (!c.reachesTool) {
            EXPECT_EQ(KFrame::GetViewPState(), c.after);
        }
        EXPECT_EQ(probe->Of("char").size(), c.reachesTool ? 1u : 0u) << c.state;
    }
}

TEST_F(KScrollViewTest, AWheelNotchZoomsByATenthAboutTheCursor) {
    // The wheel zooms only over a document with something in it, as the next test shows.
    harness.AddPoint(8300, 6700);
    const KDevicePoint cursor{400, 300};
    struct Case {
        int delta;
        double factor;
    };
    // Only the delta's sign counts: 480 still zooms by one tenth and -1 still zooms out. Each pass
    // starts from the scale the last one left, so the four notches 1.1, 1/1.1, 1.1, 1/1.1 end at
    // the starting scale.
    for (const Case c : {Case{120, 1.1}, Case{-120, 1 / 1.1}, Case{480, 1.1}, Case{-1, 1 / 1.1}}) {
        KPoint before;
        // The world point under the cursor before the zoom, mapped back to pixels after it.
        view.ViewDPtoLP(&cursor, &before, 1);
        const double scale = view.GetKDC()->GetScale();
        probe->events.clear();
        EXPECT_EQ(view.OnMouseWheel(0, c.delta, cursor), 0);
        EXPECT_NEAR(view.GetKDC()->GetScale(), scale * c.factor, 1e-12) << c.delta;
        KDevicePoint after;
        view.ViewLPtoDP(&after, &before, 1);
        const double ratio = view.GetKDC()->GetRatio();
        // One pixel plus the context's ratio is allowed for rounding; the point under the cursor
        // must stay there while the scale changes.
        EXPECT_LE(std::abs(after.x - cursor.x), ratio + 1) << c.delta;
        EXPECT_LE(std::abs(after.y - cursor.y), ratio + 1) << c.delta;
        // Repainted at once without the tool; the next erase lays it over.
        EXPECT_TRUE(probe->Of("draw").empty());
        EXPECT_EQ(view.GetEraseAll(), 0);
        EXPECT_EQ(view.GetToolCommands().GetCurrTool(), probe);
        EXPECT_TRUE(harness.Paint());
        EXPECT_EQ(probe->Of("draw").size(), 1u);
    }
}

TEST_F(KScrollViewTest, AWheelNotchOverAnEmptyDocumentChangesNothing) {
    const double scale = view.GetKDC()->GetScale();
    const KDevicePoint scroll = view.GetScrollPosition();
    // Counting invalidations shows that no repaint was even requested.
    const int invalidations = harness.Host().Invalidations();
    view.OnMouseWheel(0, 120, {400, 300});
    EXPECT_EQ(view.GetKDC()->GetScale(), scale);
    EXPECT_EQ(view.GetScrollPosition(), scroll);
    EXPECT_EQ(harness.Host().Invalidations(), invalidations);
}

TEST_F(KScrollViewTest, ZoomFullFitsTheFrameIntoTheTarget) {
    // A box of 360 by 216 mm has the target's own shape (720 by 432).
    harness.AddPoint(100, 100);
    harness.AddPoint(460, 316);
    KScrollView::ZoomFull();
    // ZoomFull asks the host for a repaint rather than painting at once.
    EXPECT_TRUE(harness.Host().Pending());
    // 720 / 360 = 2, and 216 * 2 = 432, so both sides fit exactly.
    EXPECT_DOUBLE_EQ(view.GetKDC()->GetScale(), 2.0);
    const KDevicePoint topLeft = harness.ToDevice(100, 100);
    const KDevicePoint bottomRight = harness.ToDevice(460, 316);
    EXPECT_EQ(topLeft, (KDevicePoint{100, 60}));
    EXPECT_EQ(bottomRight, (KDevicePoint{820, 492}));

}

TEST_F(KScrollViewTest, ZoomFullWidensAWideBoxAboutItsCentre) {
    harness.AddPoint(1000, 1000);
    harness.AddPoint(2080, 1216);
    KScrollView::ZoomFull();
    // The box is 1080 by 216, wider than the target's shape, so the width decides: 720 / 1080. Its
    // height then takes 144 of the 432 pixels and is centred, so the middle row 1108 lands at 276,
    // half way between 60 and 492.
    EXPECT_DOUBLE_EQ(view.GetKDC()->GetScale(), 720.0 / 1080.0);
    EXPECT_EQ(harness.ToDevice(1000, 1108).x, 100);
    EXPECT_EQ(harness.ToDevice(2080, 1108).x, 820);
    EXPECT_NEAR(harness.ToDevice(1000, 1108).y, 276, 1);
}

TEST_F(KScrollViewTest, ZoomFullWithNothingToFitChangesNothing) {
    const double scale = view.GetKDC()->GetScale();
    const KDevicePoint scroll = view.GetScrollPosition();
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(view.GetKDC()->GetScale(), scale) << what;
        EXPECT_EQ(view.GetScrollPosition(), scroll) << what;
        EXPECT_FALSE(harness.Host().Pending()) << what;
    };
    KScrollView::ZoomFull();
    unchanged("empty frame");

    harness.AddPoint(100, 100);
    unchanged("one point");
    KScrollView::ZoomFull();
    // A single point has no width or height, so there is no scale to fit.
    unchanged("a box without extent");

    harness.AddPoint(200, 300);
    KFrame::SetViewState(kViewOnePiece);
    KScrollView::ZoomFull();
    // A plain frame is not a piece, so the one-piece view has nothing to fit.
    unchanged("plain frame in the one-piece view");

    KFrame::SetViewState(kViewDesign);
    harness.Host().SetHasWindow(false);
    KScrollView::ZoomFull();
    unchanged("no window");

    harness.Host().SetHasWindow(true);
    // With no client area only the scale is checked.
    view.SetClientSize(0, 0);
    KScrollView::ZoomFull();
    EXPECT_EQ(view.GetKDC()->GetScale(), scale) << "no client area";
}

TEST_F(KScrollViewTest, ZoomFullInTheAllPiecesViewTakesVisiblePiecesAtTheirOrigins) {
    KLayer& layer = harness.Layer();
    // Each piece is a 200 by 120 box from its two points, shifted by ox along x.
    auto add = [&](double x, double y, double ox, bool visible) {
        auto piece = std::make_unique<KPattern>();
        piece->SetDataFrame(layer.GetDataFrame());
        piece->AddPoint(std::make_unique<KPoint>(x, y).release());
        piece->AddPoint(std::make_unique<KPoint>(x + 200, y + 120).release());
        piece->SetCoordinate(KCoordinate(ox, 0));
        piece->SetVisible(visible ? 1 : 0);
        layer.AddPattern(std::move(piece));
    };
    add(0, 100, 100, true);      // 100..300 by 100..220 once shifted
    add(260, 196, 0, true);      // 260..460 by 196..316
    add(5000, 5000, 0, false);   // hidden: left out
    KFrame::SetViewState(kViewAllPieces);
    // The visible pieces together span 100..460 by 100..316, the box of the first ZoomFull test,
    // hence the same scale and corners.
    KScrollView::ZoomFull();
    EXPECT_DOUBLE_EQ(view.GetKDC()->GetScale(), 2.0);
    EXPECT_EQ(harness.ToDevice(100, 100), (KDevicePoint{100, 60}));
    EXPECT_EQ(harness.ToDevice(460, 316), (KDevicePoint{820, 492}));
}

TEST_F(KScrollViewTest, APartialRepaintShowsTheCacheAndTheToolOnlyOnce) {
    view.ScrollToPosition({0, 0});
    // A full erase first, so the cached image exists before the point is added.
    view.EraseBkgnd();
    ASSERT_NE(view.GetCachedImage(), nullptr);
    // A point the cache does not hold yet.
    harness.AddPoint(50, 50);
    auto pointShown = [&] { return DrawnAround(view, 50, 50); };

    // 0 asks for a partial repaint, which shows the cached image with the tool over it.
    view.DelayEraseBkgnd(0);
    probe->events.clear();
    ASSERT_TRUE(harness.Paint());
    EXPECT_FALSE(pointShown()) << "partial: cached image only";
    EXPECT_EQ(probe->Of("draw").size(), 1u);
    EXPECT_EQ(view.GetEraseAll(), 1);

    // 1 asks for a full redraw, which draws the document again and so shows the new point.
    view.DelayEraseBkgnd(1);
    ASSERT_TRUE(harness.Paint());
    EXPECT_TRUE(pointShown()) << "the next erase is full";
}

// A quick repaint asked for after a full one, before the window painted,
// still gets the full one: the cached picture predates the change.
TEST_F(KScrollViewTest, AFullRepaintAskedForStaysAskedForUntilMade) {
    view.ScrollToPosition({0, 0});
    KPoint* point = harness.AddPoint(400, 400);
    // The toggle moves the point between 50, 50 and 400, 400, and the check looks for it around
    // pixel 50, 50 with the view scrolled to the origin.
    kpendingrepaint::Check(
        harness.Driver(), [&](bool on) { point->x = point->y = on ? 50 : 400; },
        [&] { return DrawnAround(view, 50, 50); });

    // A scroll leaves the cached picture behind as well.
    point->x = point->y = 50;
    view.DelayEraseBkgnd(1);
    ASSERT_TRUE(harness.Paint());
    ASSERT_TRUE(DrawnAround(view, 50, 50));
    view.ScrollToPosition({0, 30});
    view.DelayEraseBkgnd(0);
    // Only a partial repaint is asked for, yet the point shows at its new pixel and not its old
    // one, so the scroll forced a full redraw.
    ASSERT_TRUE(harness.Paint());
    const KDevicePoint moved = harness.ToDevice(50, 50);
    // Keeps the two checks below from looking at the same pixels.
    ASSERT_NE(moved.y, 50);
    EXPECT_TRUE(DrawnAround(view, moved.x, moved.y));
    EXPECT_FALSE(DrawnAround(view, 50, 50));
}

TEST_F(KScrollViewTest, GoingForwardWithoutALinkKeepsTheTool) {
    // With no link from the probe, going forward and back leaves the probe current and never calls
    // its exit.
    KScrollView::GoForwardTool();
    KScrollView::GoBackTool();
    EXPECT_EQ(view.GetToolCommands().GetCurrTool(), probe);
    EXPECT_TRUE(probe->Of("exit").empty());

    auto* next = harness.Install(kProbeId + 1, std::make_unique<KProbeTool>());
    view.GetToolCommands().SetCurrTool(kProbeId);
    // After this link, forward from the probe reaches the second tool and back returns to the
    // probe.
    view.GetToolCommands().Link(kProbeId, kProbeId + 1);
    KScrollView::GoForwardTool();
    EXPECT_EQ(view.GetToolCommands().GetCurrTool(), next);
    KScrollView::GoBackTool();
    EXPECT_EQ(view.GetToolCommands().GetCurrTool(), probe);
}

TEST(KScrollView, TheCurrentViewIsClearedWhenItGoes) {
    {
        KScrollView view;
        // Building a view makes it the current one that the static calls act on.
        EXPECT_EQ(KScrollView::GetCurrentView(), &view);
        EXPECT_EQ(KFrame::GetViewState(), kViewDesign);
        EXPECT_EQ(view.GetBkBitmap().IsValid(), 0);  // no picture beside the tests
    }
    EXPECT_EQ(KScrollView::GetCurrentView(), nullptr);
    // These static calls run with no current view; the test only needs them to return.
    KScrollView::ZoomFull();
    KScrollView::GoForwardTool();
}

TEST(KScrollView, TheDestructorLetsTheCurrentToolExit) {
    // Counts Exit calls through a reference, so the count outlives the tool and the view.
    struct ExitCounter : KTool {
        explicit ExitCounter(int& exits) : exits(exits) {}
        void Exit() override { ++exits; }
        int& exits;
    };
    int exits = 0;
    {
        KScrollView view;
        view.GetToolCommands().AddTool(kProbeId, std::make_unique<ExitCounter>(exits), 2);
        view.GetToolCommands().SetCurrTool(kProbeId);
    }
    // Leaving the scope destroyed the view, which called Exit on the current tool exactly once.
    EXPECT_EQ(exits, 1);
}

TEST(KScrollView, ScrollPositionsStayWithinTheBars) {
    KScrollView view;
    view.SetClientSize(1000, 600);
    view.SetScrollSizes({16383, 16383});
    view.ScrollToPosition({-5, 99999});
    // -5 clamps to 0 and 99999 to 16383 - 600 = 15783, the last position that still fills the 600
    // pixel client.
    EXPECT_EQ(view.GetScrollPosition(), (KDevicePoint{0, 16383 - 600}));
    // 1638 and 163 are a tenth and a hundredth of 16383, rounded down.
    EXPECT_EQ(view.GetPageSize(), (KDeviceSize{1638, 1638}));
    EXPECT_EQ(view.GetLineSize(), (KDeviceSize{163, 163}));
    // OnInitialUpdate resets the total size to 100 by 100 and the position to the origin.
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetTotalSize(), (KDeviceSize{100, 100}));
    EXPECT_EQ(view.GetScrollPosition(), (KDevicePoint{0, 0}));
}
