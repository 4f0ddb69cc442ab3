// The chart of pieces to place: the column layout, the drawing, and the
// pick, hand-over and drop shared with the list window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmarrangebed.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolhandmark.h"
#include "marker/view/karrangewnd.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Client size of the chart in pixels; the small-window and capture steps below depend on it.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Makes a layout item from a w by h rectangle at (1000, 2000). A non-negative area overrides the
// computed one, which sort keys read. Zero then records the offset that brings the corner to the
// origin.
std::unique_ptr<A_KArrangeData> Item(int32_t w, int32_t h, double area = -1) {
    auto item = std::make_unique<A_KArrangeData>();
    item->m_outline = kmsample::Rect(1000, 2000, 1000 + w, 2000 + h, true);
    if (area >= 0) item->m_outline.m_area = area;
    item->Zero();
    return item;
}

// A placed box as left, top, right and bottom, in layout units.
struct Box {
    int32_t l, t, r, b;
};
// Reads an item's box after AutoMark has placed it.
Box PlacedBox(const A_KArrangeData& item) {
    Box box{};
    item.GetPlacedOutline().Rect(box.l, box.t, box.r, box.b);
    return box;
}

// Columns start at x 5, and each next column starts 5 past the widest right edge. Pieces stack
// with no gap until a column's height would reach the limit.
TEST(KArrangeDataTest, ColumnsFromXFiveAndBelowTheWidth) {
    struct Case {
        const char* what;
        std::vector<int32_t> heights;
        std::vector<Box> expected;  // width of every item 1000
    };
    // The first two cases bound the limit: 1,200,000 still fits, and a sum of 1,440,000 is
    // refused. A single piece taller than the limit still gets its own column.
    const Case cases[] = {
        {"two fit, the third starts a column",
         {600000, 600000, 300000},
         {{5, 0, 1005, 600000}, {5, 600000, 1005, 1200000}, {1010, 0, 2010, 300000}}},
        {"a sum reaching the width is refused",
         {720000, 720000},
         {{5, 0, 1005, 720000}, {1010, 0, 2010, 720000}}},
        {"a piece taller than the width stands alone",
         {2000000, 100},
         {{5, 0, 1005, 2000000}, {1010, 0, 2010, 100}}},
    };
    for (const Case& c : cases) {
        KArrangeData data;
        for (int32_t h : c.heights) data.Add(Item(1000, h));
        data.AutoMark(kSortNone);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Box got = PlacedBox(*data.GetItems()[i]);
            const Box& want = c.expected[i];
            EXPECT_EQ(got.l, want.l) << c.what << " item " << i;
            EXPECT_EQ(got.t, want.t) << c.what << " item " << i;
            EXPECT_EQ(got.r, want.r) << c.what << " item " << i;
            EXPECT_EQ(got.b, want.b) << c.what << " item " << i;
        }
    }
}

// kSortArea orders by area from largest down, comparing keys truncated to integers and swapping
// only on strictly smaller keys.
TEST(KArrangeDataTest, AreaSortSwapsOnlyWhenSmaller) {
    // Items 10 mm tall: the column order shows the sorted order.
    struct Case {
        std::vector<double> areas;
        std::vector<int> order;  // the items from the top of the column
    };
    const Case cases[] = {
        {{10, 10, 5}, {0, 1, 2}},   // equal keys keep their order
        {{10, 10, 20}, {2, 1, 0}},  // a third's swap moves the first behind
        {{1.2, 1.9, 0}, {0, 1, 2}},  // keys are truncated: 1 and 1 stay
    };
    for (const Case& c : cases) {
        KArrangeData data;
        for (double area : c.areas) data.Add(Item(1000, 10000, area));
        // With every item 10000 tall in one column, each item's top is its sorted row times 10000.
        data.AutoMark(kSortArea);
        for (size_t row = 0; row < c.order.size(); ++row) {
            EXPECT_EQ(PlacedBox(*data.GetItems()[c.order[row]]).t, static_cast<int32_t>(row) * 10000)
                << "areas " << c.areas[0] << "," << c.areas[1] << "," << c.areas[2] << " row " << row;
        }
    }
}

// Zero stores the offset that brings the outline's minimum corner to the origin. Move then shifts
// that corner, and hit tests include the edges.
TEST(KArrangeDataTest, ZeroMoveAndHits) {
    A_KArrangeData item;
    item.m_outline = kmsample::Rect(-3001, 4000, 7000, 9000, true);
    item.Zero();
    EXPECT_EQ(item.m_offset.x, 3001);
    EXPECT_EQ(item.m_offset.y, -4000);
    int32_t cx = 0, cy = 0;
    item.GetCenter(cx, cy);
    EXPECT_EQ(cx, 1999);  // (-3001 + 7000) / 2, truncated
    EXPECT_EQ(cy, 6500);
    // Move adds to the offset: 3001 + 10 = 3011, which the copy below keeps.
    item.Move(10, 20);
    EXPECT_TRUE(item.PtIsIn(10, 20));  // a corner counts
    EXPECT_FALSE(item.PtIsIn(9, 20));
    EXPECT_TRUE(item.IsInRect(10011, 20000, 5020, 6000));  // edges meet
    EXPECT_FALSE(item.IsInRect(10012, 20000, 0, 6000));
    // Copying keeps both the outline and the moved offset.
    const A_KArrangeData copy = item;
    EXPECT_EQ(copy.GetMaxOutline().x, item.m_outline.x);
    EXPECT_EQ(copy.m_offset.x, 3011);
}

// Fixture with a tool harness, the hand tool and a chart window on the harness's view; each test
// adds its own pieces.
class KArrangeWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size names are drawn with the window's font.
        VZ_REQUIRE_WIDGET_APPLICATION();
        tool = h.Install(KToolHandMark::kId, std::make_unique<KToolHandMark>(h.View()));
        chart.SetMarkerView(&h.View());
        chart.SetClientSize(kWidth, kHeight);
    }
    // Three sizes of one pattern and a second pattern, as a shirt would.
    void AddShirt(int suits = 1) {
        kmarrange::AddFile(h.Bed(), "衬衫", 1,
                           {{"面",
                             {{{"S", 300, 200, suits, 1, 0, "前片", 0xFFC080},
                               {"M", 320, 210, suits, 1, 0, "前片", 0xFFC080},
                               {"L", 340, 220, suits, 1, 0, "前片", 0xFFC080}},
                              {{"S", 150, 400, suits, 1, 1, "袖", 0x80FF80},
                               {"M", 160, 420, suits, 1, 1, "袖", 0x80FF80},
                               {"L", 170, 440, suits, 1, 1, "袖", 0x80FF80}}}}});
    }
    KMMarkEnding* Source(int index) { return h.Bed().FindFMarkEnding(index); }
    // Places one copy of source with its corner at (x, y) as a new arrange group and returns the
    // group, which the bed then owns.
    KMArrange* PlaceCopy(KMMarkEnding* source, int32_t x, int32_t y, bool left = true) {
        auto group = std::make_unique<KMArrange>();
        group->SetSrcMarkEnding(source);
        group->SetPATLeft(left);
        group->Add(std::make_unique<KMMarkEnding>(*source));
        group->_Zero();
        group->_Move(x, y);
        group->_InitRect();
        KMArrange* raw = group.get();
        h.Bed().AddArrange(std::move(group));
        return raw;
    }
    // The client pixel where the item of the piece shows, at its box's
    // centre.
    KDevicePoint CentreOf(const KMMarkEnding* piece) {
        for (const auto& item : chart.GetLayout()->GetItems()) {
            if (item->m_piece != piece) continue;
            const Box b = PlacedBox(*item);
            const double s = chart.GetCurrentScale();
            return {static_cast<int>((b.l + b.r) / 2 / s) + KArrangeWnd::kMargin,
                    static_cast<int>((b.t + b.b) / 2 / s) + KArrangeWnd::kMargin};
        }
        ADD_FAILURE() << "piece not in the chart";
        return {};
    }
    // Counts the pixels of one colour in the last drawn image.
    int CountPixels(KColorRef color) {
        const KSurface& s = chart.GetShownImage();
        int n = 0;
        for (int y = 0; y < s.GetHeight(); ++y) {
            for (int x = 0; x < s.GetWidth(); ++x) n += s.GetPixel(x, y) == color ? 1 : 0;
        }
        return n;
    }
    // True only if every pixel of the kWidth by kHeight image is white.
    bool AllWhite() { return CountPixels(kColorWhite) == kWidth * kHeight; }
    void WritePng(const std::string& name) {
        EXPECT_TRUE(chart.GetShownImage().SavePng((TestOutputDir() / name).string()));
    }

    KMToolHarness h;
    KToolHandMark* tool = nullptr;
    KArrangeWnd chart{h.Maker()};
};

// With no sources, or only pieces nobody wants, no layout is built and the scale stays 1.0.
TEST_F(KArrangeWndTest, NothingToShowIsWhiteWithoutLayout) {
    chart.EraseBkgnd();
    EXPECT_TRUE(AllWhite());
    EXPECT_EQ(chart.GetLayout(), nullptr);
    EXPECT_EQ(chart.GetScale(), 1.0);
    AddShirt(0);  // no suits wanted
    chart.EraseBkgnd();
    EXPECT_TRUE(AllWhite());
    EXPECT_EQ(chart.GetLayout(), nullptr);
    EXPECT_EQ(chart.GetScale(), 1.0);
}

// The scale is the larger of layout width over kWidth - 16 and layout height over kHeight - 16, so
// the whole layout fits inside the margins.
TEST_F(KArrangeWndTest, ScaleFitsTheLayoutAndSmallWindowsStayWhite) {
    AddShirt();
    chart.EraseBkgnd();
    ASSERT_NE(chart.GetLayout(), nullptr);
    // Column 1: S 200 + M 210 + L 220 + sleeve S 400 = 1030 mm; the sleeve
    // M (420) would reach 1450; column 2 (x 340.010) the sleeves M and L,
    // the last 170 mm wide.
    EXPECT_NEAR(chart.GetCurrentScale(), std::max(510005.0 / (kWidth - 16), 1030000.0 / (kHeight - 16)),
                1e-9);
    EXPECT_GT(CountPixels(0xFFC080), 0);
    WritePng("arrange_chart_sort0.png");
    for (const KMA_SORT sort : {kSortArea, kSortSize}) {
        // The sort commands sit next to each other from kCmdSortNone, so adding a KMA_SORT value
        // picks its command.
        chart.OnCommand(KArrangeBaseWnd::kCmdSortNone + sort);
        EXPECT_EQ(chart.GetSort(), sort);
        WritePng("arrange_chart_sort" + std::to_string(sort) + ".png");
    }
    // Windows up to 21 pixels square draw nothing, and 22 is the first size that draws.
    for (const int side : {5, 21}) {
        chart.SetClientSize(side, side);
        EXPECT_EQ(CountPixels(kColorWhite), side * side) << side;
    }
    chart.SetClientSize(22, 22);
    EXPECT_LT(CountPixels(kColorWhite), 22 * 22);
}

// A fully placed source leaves the chart, so its spot shows white. One placed twice stays, filled
// with kDoneFill and labelled in red, while an open one keeps its colour.
TEST_F(KArrangeWndTest, PlacedPiecesDropOutOverPlacedStayGreyInRed) {
    AddShirt();
    PlaceCopy(Source(0), 0, 0);          // S front: all placed
    PlaceCopy(Source(1), 400000, 0);     // M front: placed twice
    PlaceCopy(Source(1), 800000, 0);
    chart.EraseBkgnd();
    const KSurface& s = chart.GetShownImage();
    const KDevicePoint gone = CentreOf(Source(0));
    const KDevicePoint over = CentreOf(Source(1));
    const KDevicePoint open = CentreOf(Source(2));
    EXPECT_EQ(s.GetPixel(gone.x, gone.y), kColorWhite);
    EXPECT_EQ(s.GetPixel(over.x - 10, over.y + 10), KArrangeBaseWnd::kDoneFill);
    EXPECT_EQ(s.GetPixel(open.x - 10, open.y + 10), 0xFFC080u);
    int red = 0;
    for (int dy = -8; dy <= 8; ++dy) {
        for (int dx = -8; dx <= 8; ++dx) red += s.GetPixel(over.x + dx, over.y + dy) == 0x0000FFu;
    }
    EXPECT_GT(red, 0) << "the size name of an over-placed piece is red";
    WritePng("arrange_chart_placed.png");
}

// A pick hands the chart a copy to drag; leaving the window gives the drag to the view, which the
// hand tool drops.
TEST_F(KArrangeWndTest, PickHandsOverAndTheHandToolDrops) {
    AddShirt();
    chart.EraseBkgnd();
    const KDevicePoint at = CentreOf(Source(1));
    chart.OnLButtonDown(at);
    KMArrange* dragged = h.Maker().GetDraging();
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->GetSrcMarkEnding(), Source(1));
    EXPECT_TRUE(dragged->GetPATLeft());
    // The grab point lies in the piece's own coordinates, near its middle.
    const KIPoint grab = h.Maker().GetDragingPoint();
    // Half of the front M's 320 by 210 mm. The tolerance is two scale steps, since the press is
    // rounded to a pixel.
    EXPECT_NEAR(grab.x, 160000, chart.GetCurrentScale() * 2);
    EXPECT_NEAR(grab.y, 105000, chart.GetCurrentScale() * 2);
    // The drag outline follows inside the window, then the view takes it.
    chart.OnMouseMove({200, 150});
    EXPECT_TRUE(chart.HasCapture());
    ASSERT_TRUE(chart.GetFeedback().has_value());
    WritePng("arrange_chart_drag.png");
    // Outside the window the chart releases the mouse and clears its outline, but the maker keeps
    // the same drag.
    chart.OnMouseMove({kWidth + 5, 150});
    EXPECT_FALSE(chart.HasCapture());
    EXPECT_FALSE(chart.GetFeedback().has_value());
    EXPECT_EQ(h.Maker().GetDraging(), dragged);
    // A dialog taking the mouse over the window: the outline goes, the drag
    // stays, and the next move inside takes the mouse again.
    chart.OnMouseMove({200, 150});
    ASSERT_TRUE(chart.HasCapture());
    chart.OnCaptureLost();
    EXPECT_FALSE(chart.HasCapture());
    EXPECT_FALSE(chart.GetFeedback().has_value());
    EXPECT_EQ(h.Maker().GetDraging(), dragged);
    chart.OnMouseMove({210, 150});
    EXPECT_TRUE(chart.HasCapture());
    EXPECT_TRUE(chart.GetFeedback().has_value());
    // The window refusing the mouse leaves the chart without it; it asks
    // again at the next move.
    chart.OnMouseMove({kWidth + 5, 150});
    int asked = 0;
    // The handler refuses the first request and grants the second, so capture comes only at the
    // next move.
    chart.SetCaptureHandler([&asked](bool take) { return take && ++asked > 1; });
    chart.OnMouseMove({200, 150});
    EXPECT_FALSE(chart.HasCapture());
    chart.OnMouseMove({205, 150});
    EXPECT_TRUE(chart.HasCapture());
    EXPECT_EQ(asked, 2);
    chart.SetCaptureHandler({});
    chart.OnMouseMove({kWidth + 5, 150});
    h.move(600, 300);
    // The drop makes one arrange group, ends the drag and takes one undo snapshot.
    h.click(600, 300);
    ASSERT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_EQ(h.Maker().GetDraging(), nullptr);
    EXPECT_EQ(h.Snapshots(), 1);
    h.ExpectReloadIdentical();
}

// In the chart a right click keeps the drag and records its point; a left click during a drag only
// cancels it.
TEST_F(KArrangeWndTest, RightClickKeepsTheDragLeftClickCancelsIt) {
    AddShirt();
    chart.EraseBkgnd();
    chart.OnLButtonDown(CentreOf(Source(0)));
    ASSERT_NE(h.Maker().GetDraging(), nullptr);
    chart.OnRButtonDown({3, 4});
    EXPECT_NE(h.Maker().GetDraging(), nullptr);
    EXPECT_EQ(chart.GetLastRightClick(), (KDevicePoint{3, 4}));
    bool trans180 = false, revLR = false;
    // The context menu is refused while a drag is active.
    EXPECT_FALSE(chart.GetContextMenu(trans180, revLR)) << "no menu while dragging";
    chart.OnLButtonDown(CentreOf(Source(2)));
    EXPECT_EQ(h.Maker().GetDraging(), nullptr) << "a second click only cancels";
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    EXPECT_TRUE(h.Bed().GetArrange().empty());
}

// The menu reports the layer's turn and flip flags, and each command sets its flag on the maker's
// layer.
TEST_F(KArrangeWndTest, TurnedDisplayAndFlipPreferenceFromTheMenu) {
    AddShirt();
    bool trans180 = true, revLR = true;
    ASSERT_TRUE(chart.GetContextMenu(trans180, revLR));
    EXPECT_FALSE(trans180);
    EXPECT_FALSE(revLR);
    chart.OnCommand(KArrangeBaseWnd::kCmdTrans180);
    chart.OnCommand(KArrangeBaseWnd::kCmdRevLR);
    EXPECT_EQ(h.Maker().GetLayer()->GetTRANS180(), 1);
    EXPECT_EQ(h.Maker().GetLayer()->GetRevLR(), 1);
    ASSERT_TRUE(chart.GetContextMenu(trans180, revLR));
    EXPECT_TRUE(trans180 && revLR);
    chart.EraseBkgnd();
    // With the display turned the pick turns the copy half round.
    chart.OnLButtonDown(CentreOf(Source(3)));
    KMArrange* dragged = h.Maker().GetDraging();
    ASSERT_NE(dragged, nullptr);
    // With the display turned, the picked copy is rotated by pi.
    EXPECT_NEAR(dragged->GetRotateA(), 3.14159265358, 1e-9);
}

// A double click with no drag adds no group, takes no snapshot and sends no command.
TEST_F(KArrangeWndTest, DoubleClickWithoutDragDoesNothing) {
    AddShirt();
    chart.OnLButtonDblClk({10, 10});
    EXPECT_TRUE(h.Bed().GetArrange().empty());
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_TRUE(h.Commands().empty());
}

// A double click during a drag drops the piece into the marker at a free spot chosen from the
// groups already placed.
TEST(KArrangeWndDropTest, DoubleClickDropsNextToThePlacedGroups) {
    struct Case {
        const char* what;
        double shrink;
        std::vector<std::pair<int32_t, int32_t>> placed;  // piece 0's copies
        Box expected;
    };
    // The piece is 150 by 400 mm, so each expected box is 150000 by 400000, offset by 1. With
    // groups at (200000, 0) and (0, 800000), the drop goes right of the first: 200000 + 150000 +
    // 1.
    const Case cases[] = {
        {"no groups: after the used length", 0, {}, {1, 1, 150001, 400001}},
        {"a free place below the last group", 0, {{0, 0}}, {1, 400001, 150001, 800001}},
        // The last group is narrow and early: the marker's end, touched on a
        // shrunk fabric too.
        {"after the end", 0, {{200000, 0}, {0, 800000}}, {350001, 1, 500001, 400001}},
        {"after the end on a shrunk fabric", 0.05, {{200000, 0}, {0, 800000}},
         {350001, 1, 500001, 400001}},
    };
    VZ_REQUIRE_WIDGET_APPLICATION();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KMToolHarness world("vzlay-arrange");
        // A 5 percent shrink of the material must not move the drop point in the last case.
        world.Bed().GetMaterial().SetMatRatio(c.shrink, 0);
        kmarrange::AddFile(world.Bed(), "f", 1, {{"g", {{{"S", 150, 400, 9, 1, 0}}}}});
        KMMarkEnding* sleeve = world.Bed().FindFMarkEnding(0);
        for (const auto& [x, y] : c.placed) {
            auto group = std::make_unique<KMArrange>();
            group->SetSrcMarkEnding(sleeve);
            group->Add(std::make_unique<KMMarkEnding>(*sleeve));
            group->_Move(x, y);
            group->_InitRect();
            world.Bed().AddArrange(std::move(group));
        }
        KArrangeWnd window(world.Maker());
        window.SetMarkerView(&world.View());
        window.SetClientSize(kWidth, kHeight);
        // The press picks the one source into a drag, and the double click drops it without any
        // move into the view.
        window.OnLButtonDown({20, 100});
        ASSERT_NE(world.Maker().GetDraging(), nullptr);
        window.OnLButtonDblClk({20, 100});
        ASSERT_EQ(world.Bed().GetArrange().size(), c.placed.size() + 1);
        const KMArrange* dropped = world.Bed().GetArrange().back().get();
        Box got{};
        dropped->_Rect(got.l, got.t, got.r, got.b);
        EXPECT_EQ(got.l, c.expected.l);
        EXPECT_EQ(got.t, c.expected.t);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_EQ(world.Maker().GetSelectCount(), 1);
        EXPECT_EQ(world.Maker().GetSelectAt(0), dropped);
        EXPECT_EQ(world.Snapshots(), 1);
        EXPECT_EQ(world.Modified(), 1);
        // The drop selects the new group, takes one snapshot, marks the document modified once and
        // sends one command.
        EXPECT_EQ(world.Commands(), std::vector<uint32_t>{23});
        world.ExpectReloadIdentical();
    }
}

}  // namespace
