#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/plot/kprinting.h"
#include "core/testing/kfakeprintqueue.h"
#include "core/testing/kplotmodule.h"
#include "core/testing/kpendingrepaintcheck.h"
#include "core/testing/kprobetool.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/output/kbedprintfile.h"
#include "marker/testing/kmtoolharness.h"
#include "platform/component/kcomruntime.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr double kHalfTurn = 3.14159265358;

// A harness whose view has probes for rulers and current tool.
class KMScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto x = std::make_unique<KProbeTool>();
        auto y = std::make_unique<KProbeTool>();
        xRuler = x.get();
        yRuler = y.get();
        h.View().SetRulerTools(std::move(x), std::move(y));
        tool = h.Install(1, std::make_unique<KProbeTool>());
    }
    void Clear() {
        xRuler->events.clear();
        yRuler->events.clear();
        tool->events.clear();
    }
    // A source piece on the bed: a right triangle w by h mm at the origin.
    KMMarkEnding* AddSource(int32_t w, int32_t hgt) {
        auto file = std::make_unique<KMFile>();
        auto group = std::make_unique<KMPatternGroup>();
        auto pattern = std::make_unique<KMPattern>();
        auto piece = std::make_unique<KMMarkEnding>();
        piece->GetOuterOutline() = kmsample::Outline({{0, 0}, {w * 1000, 0}, {0, hgt * 1000}}, true);
        KMMarkEnding* raw = piece.get();
        pattern->Add(std::move(piece));
        group->Add(std::move(pattern));
        file->Add(std::move(group));
        h.Bed().AddFile(std::move(file));
        return raw;
    }
    KColorRef PixelAt(int x, int y) { return h.View().GetShownImage().GetPixel(x, y); }

    KMToolHarness h{"vzlay-scrollview"};
    KProbeTool* xRuler = nullptr;
    KProbeTool* yRuler = nullptr;
    KProbeTool* tool = nullptr;
};

}  // namespace

TEST_F(KMScrollViewTest, RulersTakeTheirStripsFirst) {
    struct Case {
        KDevicePoint point;
        int x, y, current;
    };
    const Case cases[] = {{{500, 2}, 1, 0, 0},   // the top strip
                          {{2, 300}, 0, 1, 0},   // the left strip
                          {{2, 2}, 1, 0, 0},     // both: the X ruler first
                          {{500, 4}, 0, 0, 1},   // just below the strip
                          {{500, 300}, 0, 0, 1}};
    for (const Case& c : cases) {
        Clear();
        h.View().OnLButtonDown(KViewCore::kFlagLButton, c.point);
        h.View().OnLButtonUp(0, c.point);
        h.View().OnMouseMove(0, c.point);
        EXPECT_EQ(xRuler->Of("ldown").size(), static_cast<size_t>(c.x)) << c.point.x << "," << c.point.y;
        EXPECT_EQ(yRuler->Of("ldown").size(), static_cast<size_t>(c.y)) << c.point.x << "," << c.point.y;
        EXPECT_EQ(tool->Of("ldown").size(), static_cast<size_t>(c.current));
        EXPECT_EQ(tool->Of("move").size(), static_cast<size_t>(c.current));
    }
    // A right double click in a ruler reaches the tool; the press itself the ruler.
    Clear();
    h.View().OnRButtonDown(KViewCore::kFlagRButton, {500, 2});
    h.View().OnRButtonDblClk(KViewCore::kFlagRButton, {500, 2});
    EXPECT_EQ(xRuler->Of("rdown").size(), 1u);
    EXPECT_TRUE(xRuler->Of("rdbl").empty());
    EXPECT_EQ(tool->Of("rdbl").size(), 1u);
    EXPECT_TRUE(tool->Of("rdown").empty());
}

TEST_F(KMScrollViewTest, ToolsReceiveUnshrunkBedPoints) {
    h.SetScale(4);
    h.Bed().GetMaterial().SetMatRatio(0.05, 0.05);
    for (const KPoint& p : {KPoint(30, 40), KPoint(120, 60)}) {
        Clear();
        const KDevicePoint shown = h.ToDevice(p.x, p.y);
        h.click(p.x, p.y);
        ASSERT_EQ(tool->Of("ldown").size(), 1u);
        EXPECT_NEAR(tool->Of("ldown")[0].x, p.x, 0.25);
        EXPECT_NEAR(tool->Of("ldown")[0].y, p.y, 0.25);
        // The shrinkage moved the point on screen.
        EXPECT_NE(shown, h.Driver().ToDevice(p.x, p.y));
    }
    // The ruler's point is unshrunk too.
    Clear();
    h.View().OnLButtonDown(KViewCore::kFlagLButton, {h.ToDevice(105, 0).x, 1});
    ASSERT_EQ(xRuler->Of("ldown").size(), 1u);
    EXPECT_NEAR(xRuler->Of("ldown")[0].x, 105, 0.25);
}

TEST_F(KMScrollViewTest, WheelScrollsSideways) {
    h.View().SetScrollSizes(KMScrollView::kScrollTotal);
    const int line = h.View().GetLineSize().cx;
    h.View().ScrollToPosition({3 * line, 0});
    EXPECT_EQ(h.View().OnMouseWheel(0, -KViewCore::kWheelDelta, {10, 10}), 0);
    EXPECT_EQ(h.View().GetScrollPosition().x, 4 * line);
    h.View().OnMouseWheel(0, KViewCore::kWheelDelta, {10, 10});
    h.View().OnMouseWheel(0, KViewCore::kWheelDelta, {10, 10});
    EXPECT_EQ(h.View().GetScrollPosition().x, 2 * line);
    EXPECT_EQ(h.View().GetScrollPosition().y, 0);
}

TEST_F(KMScrollViewTest, CachedPictureServesOneErase) {
    h.Bed().GetSplitGrid().AddXSplit(100);
    h.View().DelayEraseBkgnd(1);
    h.Paint();
    // The split line shows red on the ruler at its place.
    const int x = h.ToDevice(100, 0).x;
    EXPECT_EQ(PixelAt(x, 1), KMScrollView::kSplitColor);
    const int x2 = h.ToDevice(300, 0).x;
    EXPECT_EQ(PixelAt(x2, 1), KMScrollView::kRulerColor);
    h.Bed().GetSplitGrid().AddXSplit(300);
    Clear();
    h.View().DelayEraseBkgnd(0);
    h.Paint();
    EXPECT_EQ(PixelAt(x2, 1), KMScrollView::kRulerColor);  // the cached picture
    EXPECT_EQ(tool->Of("draw").size(), 1u);               // with the tool over it
    h.View().DelayEraseBkgnd(h.View().GetEraseAll());
    h.Paint();
    EXPECT_EQ(PixelAt(x2, 1), KMScrollView::kSplitColor);
}

// A quick repaint asked for after a full one, before the window painted,
// still gets the full one: the cached picture predates the change.
TEST_F(KMScrollViewTest, AFullRepaintAskedForStaysAskedForUntilMade) {
    const int x = h.ToDevice(100, 0).x;
    kpendingrepaint::Check(
        h.Driver(),
        [&](bool on) {
            h.Bed().GetSplitGrid().RemoveAllXSplit();
            if (on) h.Bed().GetSplitGrid().AddXSplit(100);
        },
        [&] { return PixelAt(x, 1) == KMScrollView::kSplitColor; });
}

// Without a window the marker view's erase answers 1 and draws nothing, not
// even the tool; a full redraw asked for meanwhile is made once the window
// is back. The shared core's other views still paint without one.
TEST_F(KMScrollViewTest, WithoutAWindowTheEraseAnswersOneAndDrawsNothing) {
    h.View().DelayEraseBkgnd(1);
    h.Paint();
    const int x = h.ToDevice(100, 0).x;
    ASSERT_EQ(PixelAt(x, 1), KMScrollView::kRulerColor);
    h.Bed().GetSplitGrid().AddXSplit(100);
    h.View().DelayEraseBkgnd(1);
    Clear();
    h.Host().SetHasWindow(false);
    EXPECT_EQ(h.View().OnEraseBkgnd(), 1);
    EXPECT_EQ(PixelAt(x, 1), KMScrollView::kRulerColor);
    EXPECT_TRUE(tool->Of("draw").empty());
    h.Host().SetHasWindow(true);
    h.View().OnEraseBkgnd();
    EXPECT_EQ(PixelAt(x, 1), KMScrollView::kSplitColor);

    KViewCore plain;
    KViewDriver driver(plain, {40, 30});
    driver.Host().SetHasWindow(false);
    EXPECT_EQ(plain.OnEraseBkgnd(), 1);
    EXPECT_NE(plain.GetCachedImage(), nullptr);
}

TEST_F(KMScrollViewTest, FitsTheBedByItsLongerSide) {
    struct Case {
        double length, width;
        double fittedMm;  // the side fitted
        int pixels;       // into so many pixels
    };
    const Case cases[] = {{5000, 1500, 1500, 600 + 10 - 20}, {1000, 1500, 1000, 1000 - 20},
                          {1500, 1500, 1500, 1000 - 20}};
    for (const Case& c : cases) {
        h.SetScale(1);
        h.Bed().GetBedInfo().SetLength(c.length);
        h.Bed().GetMaterial().SetMatWidth(c.width);
        Clear();
        h.View().OnInitialUpdate();
        EXPECT_NEAR(h.View().GetKDC()->LToDLen(c.fittedMm), c.pixels, 0.5) << c.length;
        EXPECT_EQ(h.View().GetTotalSize(), KMScrollView::kScrollTotal);
        EXPECT_EQ(tool->Of("exit").size(), 1u);
    }
}

TEST_F(KMScrollViewTest, PlacementOfAHalfTurnedRightPiece) {
    KMMarkEnding* source = AddSource(200, 100);
    KMAutoMarkInfo info{30000, 40000, source, 0, 1};
    h.View().OnAutoMarkUpdate(info);
    ASSERT_EQ(h.Bed().GetArrange().size(), 1u);
    KMArrange& group = *h.Bed().GetArrange()[0];
    EXPECT_FALSE(group.GetPATLeft());
    // Mirrored top to bottom, then half turned about the box centre: the
    // right angle ends at the top right corner.
    auto expectOutline = [&](const char* when) {
        const KMOutline& o = group.GetAt(0)->GetOuterOutline();
        const std::vector<std::pair<int32_t, int32_t>> want = {
            {230000, 40000}, {30000, 40000}, {230000, 140000}};
        ASSERT_GE(o.x.size(), 3u) << when;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(o.x[i], want[i].first, 2) << when << " " << i;
            EXPECT_NEAR(o.y[i], want[i].second, 2) << when << " " << i;
        }
    };
    expectOutline("placed");
    EXPECT_DOUBLE_EQ(group.GetRotateA(), kHalfTurn);
    ASSERT_TRUE(group.UpdateMarkEndingData());
    EXPECT_DOUBLE_EQ(group.GetRotateA(), kHalfTurn);
    expectOutline("rebuilt");
}

TEST_F(KMScrollViewTest, PlacementScrollsToTheMarkersEnd) {
    h.View().SetScrollSizes(KMScrollView::kScrollTotal);
    KMMarkEnding* source = AddSource(200, 100);
    h.View().ScrollToPosition({700, 0});
    h.View().OnAutoMarkUpdate({0, 0, source, 1, 0});
    EXPECT_EQ(h.View().GetScrollPosition().x, 0);  // shorter than the window
    h.View().OnAutoMarkUpdate({3000000, 0, source, 1, 0});
    const int l = static_cast<int>(h.Bed().GetArrangeInfo().GetLenA());
    EXPECT_EQ(l, 3200);
    EXPECT_EQ(h.View().GetScrollPosition().x, l - 1000 / 2);
    EXPECT_TRUE(h.Commands().empty());
    // A record without a piece lays nothing but refreshes the statistics.
    h.Bed().GetBedInfo().SetLength(1);
    h.Bed().GetArrangeInfo() = KArrangeInfo();
    h.View().OnAutoMarkUpdate({0, 0, nullptr, 1, 0});
    EXPECT_EQ(h.Bed().GetArrange().size(), 2u);
    EXPECT_EQ(static_cast<int>(h.Bed().GetArrangeInfo().GetLenA()), 3200);
    // The end record tells the main window.
    h.View().OnAutoMarkUpdate(KMAutoMarkInfo::End());
    EXPECT_EQ(h.Commands(), std::vector<uint32_t>{23});
}

TEST_F(KMScrollViewTest, ToolLetsGoWhenTheLayerOrBedIsReplaced) {
    h.Paint();
    Clear();
    h.Undo()._AddTail();
    h.Undo()._Undo();  // a new layer object in the controller
    h.move(100, 100);
    ASSERT_FALSE(tool->events.empty());
    EXPECT_EQ(tool->events[0].kind, "exit");
    EXPECT_EQ(tool->Of("exit").size(), 1u);
    // Another bed selected: the same on the next repaint.
    Clear();
    h.Maker().GetLayer()->Add(std::make_unique<KMBed>());
    h.Maker().GetLayer()->SetSelBed(1);
    h.View().DelayEraseBkgnd(1);
    h.Paint();
    EXPECT_EQ(tool->Of("exit").size(), 1u);
    Clear();
    h.View().DelayEraseBkgnd(1);
    h.Paint();
    EXPECT_TRUE(tool->Of("exit").empty());
}

TEST_F(KMScrollViewTest, CurrentViewAndToolLinks) {
    EXPECT_EQ(KMScrollView::GetCurrentView(), &h.View());
    auto second = std::make_unique<KProbeTool>();
    KProbeTool* other = second.get();
    h.View().GetToolCommands().AddTool(2, std::move(second), 2);
    h.View().GetToolCommands().Link(1, 2);
    KMScrollView::GoForwardTool();
    EXPECT_EQ(h.View().GetToolCommands().GetCurrTool(), other);
    KMScrollView::GoBackTool();
    EXPECT_EQ(h.View().GetToolCommands().GetCurrTool(), tool);
    Clear();
    h.View().AKeyDown(37, 1, 0);
    EXPECT_EQ(tool->Of("keydown").size(), 1u);
    {
        KMScrollView another(h.Maker());
        EXPECT_EQ(KMScrollView::GetCurrentView(), &another);
    }
    EXPECT_EQ(KMScrollView::GetCurrentView(), nullptr);
    KMScrollView::GoForwardTool();  // nothing without a current view
}

namespace {

// A harness whose controller has the plotting server for its print files
// and a queue of the tests' own answering the page layout.
class KMScrollViewPages : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<KMToolHarness>("vzlay-scrollview-pages",
                                                    [this](const std::filesystem::path&) {
            ASSERT_TRUE(kplotmodule::Register(VZ_LAY_PLOT_DIR));
            m_queue = std::make_unique<KFakePrintQueue>();
        });
        ASSERT_EQ(H().Maker().IsPrintingUsable(), 1);
        KFakePrintQueue::State& q = m_queue->Get();
        q.scale = 2;
        q.xOffset = 20;
        q.yOffset = 30;
        q.pageLength = 800;  // 400 mm of marker at scale 2
        q.pageWidth = 500;
        q.pagesAcross = 2;
        q.pagesDown = 2;
        H().SetScale(0.5);
    }
    void TearDown() override {
        m_harness.reset();
        m_queue.reset();
        CoFreeUnusedLibraries();
    }
    KMToolHarness& H() { return *m_harness; }
    // Pixels of the colour in the device box.
    int CountIn(int left, int top, int right, int bottom, KColorRef color) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) count += H().View().GetShownImage().GetPixel(x, y) == color;
        }
        return count;
    }
    void PlacePiece() {
        auto group = std::make_unique<KMArrange>();
        group->Add(kmsample::Piece("A", 0, 0, 600000, 300000));
        group->_InitRect();
        H().Bed().AddArrange(std::move(group));
    }

    std::unique_ptr<KFakePrintQueue> m_queue;
    std::unique_ptr<KMToolHarness> m_harness;
};

}  // namespace

TEST_F(KMScrollViewPages, PageDivisionOverTheMarker) {
    PlacePiece();
    H().View().SetShowPages(1);
    H().WritePng("marker_view_pages.png");
    // Page ends across at x = i * 400 + 20 mm, from y = 30 to 30 + 1500;
    // the line between the pages down at y = 30 + 500, as far as 5000 / 2.
    const KColorRef red = KMScrollView::kPageColor;
    for (const double x : {420.0, 820.0}) {
        const KDevicePoint at = H().Driver().ToDevice(x, 300);
        EXPECT_GT(CountIn(at.x, 20, at.x + 1, 260, red), 60) << x;
        EXPECT_EQ(CountIn(at.x + 3, 20, at.x + 4, 260, red), 0) << x;
    }
    const KDevicePoint between = H().Driver().ToDevice(100, 530);
    EXPECT_GT(CountIn(440, between.y, 1000, between.y + 1, red), 100);
    EXPECT_EQ(CountIn(440, between.y + 3, 1000, between.y + 4, red), 0);
    // Each page's number in a cyan ellipse just before its end, half down
    // the fabric (where the platform has fonts to measure it).
    if (H().View().GetKDC()->GetTextExtent("1").cx > 0) {
        const KDevicePoint number = H().Driver().ToDevice(420, 30 + 750);
        EXPECT_GT(CountIn(number.x - 40, number.y - 20, number.x, number.y + 20,
                          KMScrollView::kPageNumberColor), 10);
        EXPECT_EQ(CountIn(number.x + 2, number.y - 20, number.x + 40, number.y + 20,
                          KMScrollView::kPageNumberColor), 0);
    }

    // The queue counted the pages of the frame alone: a file of four lines
    // to the marker's right edge across the fabric.
    IIPrintFile* frame = CreateBedOutlineFile(H().Bed());
    ASSERT_NE(frame, nullptr);
    const auto lines = kplotmodule::ReadPrintFile(frame);
    ReleasePrintFile(frame);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[3].x[0], 600);
    EXPECT_DOUBLE_EQ(lines[3].y[1], 1500);
}

TEST_F(KMScrollViewPages, NothingWithoutTheFlagAQueueOrAMarker) {
    struct Case {
        const char* what;
        int show;
        bool piece;
    };
    for (const Case c : {Case{"empty bed", 1, false}, Case{"flag off", 0, true}}) {
        if (c.piece && H().Bed().GetArrange().empty()) PlacePiece();
        H().View().SetShowPages(c.show);
        H().View().EraseBkgnd(nullptr);
        // Where the first page ends (the marker's own red lies elsewhere).
        EXPECT_EQ(CountIn(215, 20, 225, 260, KMScrollView::kPageColor), 0) << c.what;
        EXPECT_EQ(CountIn(0, 0, 1000, 600, KMScrollView::kPageNumberColor), 0) << c.what;
    }
}

TEST(KMScrollViewNoPlotter, NoPageDivision) {
    KMToolHarness h("vzlay-scrollview-noplotter");
    auto group = std::make_unique<KMArrange>();
    group->Add(kmsample::Piece("A", 0, 0, 600000, 300000));
    group->_InitRect();
    h.Bed().AddArrange(std::move(group));
    ASSERT_EQ(h.Maker().IsPrintingUsable(), 0);
    h.View().SetShowPages(1);
    h.View().EraseBkgnd(nullptr);
    // No red beyond the marker's own drawing (which ends at 600 mm).
    const KSurface& shown = h.View().GetShownImage();
    for (int x = 640; x < 1000; ++x) ASSERT_NE(shown.GetPixel(x, 150), KMScrollView::kPageColor) << x;
}
