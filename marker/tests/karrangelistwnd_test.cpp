// The list of pieces to place: the filtered list, its grid, scale, labels,
// scroll bars and filter bar, and the pick it shares with the chart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmarrangebed.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolhandmark.h"
#include "marker/view/karrangelistwnd.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Client size of the list window in pixels, used for layout and for the drag leaving the window's
// right edge.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Fixture with a tool harness, the hand tool and a list window bound to the harness's marker view.
// The bed holds two files with eight source pieces in all.
class KArrangeListWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        // With the hand tool installed, a piece picked in the list is dropped by clicks in the
        // marker view.
        tool = h.Install(KToolHandMark::kId, std::make_unique<KToolHandMark>(h.View()));
        // Two files: a shirt of two groups and sizes S, M; trousers of one
        // group and sizes M, L.
        kmarrange::AddFile(h.Bed(), "衬衫", 1,
                           {{"面",
                             {{{"S", 300, 200, 1, 1, 0, "前片"}, {"M", 320, 210, 1, 1, 0, "前片"}},
                              {{"S", 100, 400, 1, 1, 1, "袖"}, {"M", 110, 420, 1, 1, 1, "袖"}}}},
                            {"里", {{{"S", 50, 60, 2, 1, 0, "袋"}, {"M", 55, 66, 2, 1, 0, "袋"}}}}});
        // Sources are numbered in the order added: 0 to 5 are the shirt's, and 6 and 7 are
        // trousers M and L.
        kmarrange::AddFile(h.Bed(), "裤子", 2,
                           {{"面", {{{"M", 250, 900, 1, 1, 1, "裤片"}, {"L", 260, 950, 1, 1, 1, "裤片"}}}}});
        // The view must be set before the size so the list can reach the maker's bed when it lays
        // out its grid.
        list.SetMarkerView(&h.View());
        list.SetClientSize(kWidth, kHeight);
    }
    // Finds a source piece by its index across all files, as numbered in SetUp.
    KMMarkEnding* Source(int index) { return h.Bed().FindFMarkEnding(index); }
    // Joins name and size name, such as "袖S", so expected orders read as plain strings.
    std::vector<std::string> Names(const std::vector<KMMarkEnding*>& pieces) {
        std::vector<std::string> names;
        for (const KMMarkEnding* p : pieces) names.push_back(p->GetName() + p->GetSizeName());
        return names;
    }
    // Button texts of filter-bar row r, with "*" before the selected one; at() fails the test on a
    // missing row.
    std::vector<std::string> Row(size_t r) {
        std::vector<std::string> texts;
        for (const auto& b : list.GetFilterBar().m_rows.at(r)->m_buttons) {
            texts.push_back((b->m_selected ? "*" : "") + b->m_text);
        }
        return texts;
    }
    // The middle of list entry i's cell.
    KDevicePoint CellCentre(int index) {
        // Recomputes the current grid from the filtered list, so the point follows filters and
        // scrolling. Unscrolled, cell 0 starts at (16, 16) and its point is (48, 48), the point
        // HitTest is given further down.
        int cols = 0, rows = 0;
        const auto pieces = list.Collect();
        list.GetColRow(static_cast<int>(pieces.size()), cols, rows);
        const ViewPort cell = list.GetCell(index, cols, list.GetLabelHeight(pieces));
        return {static_cast<int>(cell.left) + 32, static_cast<int>(cell.top) + 32};
    }
    void WritePng(const std::string& name) {
        EXPECT_TRUE(list.GetShownImage().SavePng((TestOutputDir() / name).string()));
    }

    KMToolHarness h;
    KToolHandMark* tool = nullptr;
    KArrangeListWnd list{h.Maker()};
};

// CollectArrangePieces filters by file, group and size index, where -1 means all. The bar built by
// EraseBkgnd lists the files, then the first file's groups and sizes.
TEST_F(KArrangeListWndTest, FiltersSortsAndTheBarShowTheFirstFile) {
    struct Case {
        KMA_SORT sort;
        int file, group, size;
        std::vector<std::string> pieces;
    };
    // kSortSize gathers the sizes column by column before the trousers. kSortArea puts the larger
    // trousers L before M.
    const Case cases[] = {
        {kSortNone, -1, -1, -1, {"前片S", "前片M", "袖S", "袖M", "袋S", "袋M", "裤片M", "裤片L"}},
        {kSortNone, 1, -1, -1, {"裤片M", "裤片L"}},
        // File 7 is out of range: every file; group 1 only where it exists.
        {kSortNone, 7, 1, -1, {"袋S", "袋M", "裤片M", "裤片L"}},
        {kSortNone, 0, -1, 1, {"前片M", "袖M", "袋M"}},
        {kSortSize, -1, -1, -1, {"前片S", "袖S", "袋S", "前片M", "袖M", "袋M", "裤片M", "裤片L"}},
        {kSortArea, 1, -1, -1, {"裤片L", "裤片M"}},
    };
    for (const Case& c : cases) {
        std::vector<KMMarkEnding*> pieces;
        CollectArrangePieces(&h.Bed(), pieces, c.sort, c.file, c.group, c.size);
        EXPECT_EQ(Names(pieces), c.pieces) << c.sort << " " << c.file << " " << c.group << " " << c.size;
    }
    list.EraseBkgnd();
    // Three rows: files, groups and sizes, with "全" as the all button; unfiltered, the list still
    // collects all eight pieces.
    ASSERT_EQ(list.GetFilterBar().m_rows.size(), 3u);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"*衬衫", "裤子"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"*全", "面", "里"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"*全", "S", "M"}));
    EXPECT_EQ(list.Collect().size(), 8u);
    // The rows follow each other 10 pixels apart on one line.
    const auto& rows = list.GetFilterBar().m_rows;
    EXPECT_EQ(rows[0]->GetRect().left, 0);
    EXPECT_EQ(rows[1]->GetRect().left, rows[0]->GetRect().right + 10);
    EXPECT_EQ(rows[2]->GetRect().left, rows[1]->GetRect().right + 10);
    WritePng("arrange_list_all.png");
}

// A click on the bar changes the filters and starts no drag.
TEST_F(KArrangeListWndTest, BarClicksFilterAndNeverPick) {
    list.EraseBkgnd();
    const auto& rows = list.GetFilterBar().m_rows;
    const KDeviceRect trousers = rows[0]->m_buttons[1]->m_rect;
    // Choosing the trousers file resets group and size to all and refills the size row with that
    // file's sizes M and L.
    list.OnLButtonDown({trousers.left + 2, trousers.top + 2});
    EXPECT_EQ(list.GetFileFilter(), 1);
    EXPECT_EQ(list.GetGroupFilter(), -1);
    EXPECT_EQ(list.GetSizeFilter(), -1);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"衬衫", "*裤子"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"*全", "M", "L"}));
    const KDeviceRect large = list.GetFilterBar().m_rows[2]->m_buttons[2]->m_rect;
    // Button 2 is L; button 0 is "全", so the size filter gets index 1 within the trousers' sizes.
    list.OnLButtonDown({large.left + 1, large.top + 1});
    EXPECT_EQ(list.GetSizeFilter(), 1);
    EXPECT_EQ(Names(list.Collect()), std::vector<std::string>{"裤片L"});
    WritePng("arrange_list_filtered.png");

    // With the grid scrolled up under the bar a click there still only
    // filters.
    list.SetClientSize(400, 100);
    list.SetFilters(-1, -1, -1);
    // Scrolling 16 pixels moves cell 0's top from 16 to 0, so the grid now lies under the bar's
    // first row.
    list.OnScroll(true, KArrangeBaseWnd::kThumbTrack, 16);
    const KDevicePoint cell = CellCentre(0);
    ASSERT_EQ(cell.y, 32);
    const KDeviceRect first = list.GetFilterBar().m_rows[0]->m_buttons[0]->m_rect;
    ASSERT_GE(first.right, 20);
    // (20, 4) lies on the first file button and on cell 0; the bar wins and selects file 0, and no
    // drag begins.
    list.OnLButtonDown({20, 4});
    EXPECT_EQ(list.GetFileFilter(), 0);
    EXPECT_EQ(h.Maker().GetDraging(), nullptr);
}

// Column count follows the client width, and rows round up.
TEST_F(KArrangeListWndTest, GridColumnsAndScrollRanges) {
    struct Case {
        int width;
        int cols;
    };
    // Widths up to 155 give one column, even those too narrow for a cell; 156 adds a second, and
    // 300 gives four. Eight pieces in four columns make two rows.
    for (const Case& c : {Case{5, 1}, Case{11, 1}, Case{155, 1}, Case{156, 2}, Case{300, 4}}) {
        list.SetClientSize(c.width, 200);
        int cols = 0, rows = 0;
        list.GetColRow(8, cols, rows);
        EXPECT_EQ(cols, c.cols) << c.width;
        EXPECT_EQ(rows, (8 + c.cols - 1) / c.cols) << c.width;
    }
    // 400 wide: 5 columns, 2 rows; width 72·5 + 24 − 400 = −16 → 0; height
    // 2·84 + 64 − 100 = 132.
    list.SetClientSize(400, 100);
    int low = 0, high = 0, position = 0;
    list.GetScrollInfo(true, low, high, position);
    EXPECT_EQ(high, 132);
    list.GetScrollInfo(false, low, high, position);
    EXPECT_EQ(high, 2000);
    // Steps, clamped.
    struct Step {
        bool vertical;
        int code;
        int expected;
    };
    // Traced on the vertical bar with a line of 64 and a page of 100: 0 down a line is 64, and
    // down a page is 164, clamped to 132. 100 up a line is 36, and 36 up a page clamps to 0. The
    // 999 passed with each step leaves kThumbPosition and kEndScroll at 36.
    const Step steps[] = {
        {true, KArrangeBaseWnd::kLineDown, 64},  {true, KArrangeBaseWnd::kPageDown, 132},
        {true, KArrangeBaseWnd::kTop, 100},      {true, KArrangeBaseWnd::kLineUp, 36},
        {true, KArrangeBaseWnd::kThumbPosition, 36}, {true, KArrangeBaseWnd::kEndScroll, 36},
        {true, KArrangeBaseWnd::kPageUp, 0},     {false, KArrangeBaseWnd::kLineDown, 128},
        {false, KArrangeBaseWnd::kBottom, 192},  {false, KArrangeBaseWnd::kPageDown, 448},
        {false, KArrangeBaseWnd::kTop, 384},
    };
    for (const Step& s : steps) {
        list.OnScroll(s.vertical, s.code, 999);
        list.GetScrollInfo(s.vertical, low, high, position);
        EXPECT_EQ(position, s.expected) << s.vertical << " " << s.code;
    }
    // The horizontal bar moves only the filter bar.
    list.GetScrollInfo(true, low, high, position);
    const int vertical = position;
    EXPECT_EQ(vertical, 0);
    list.EraseBkgnd();
    // The bar is drawn shifted left by the horizontal position of 384, while the grid is not.
    EXPECT_EQ(list.GetFilterBar().m_rows[0]->GetRect().left, -384);
    int32_t px = 0, py = 0;
    // (48, 48) is still cell 0's middle, so horizontal scrolling did not move the grid.
    EXPECT_EQ(list.HitTest({16 + 32, 16 + 32}, px, py), Source(0));
    // A filter keeps the ranges until the next resize.
    list.SetFilters(1, -1, -1);
    list.GetScrollInfo(true, low, high, position);
    EXPECT_EQ(high, 132);
    list.SetClientSize(400, 101);
    list.GetScrollInfo(true, low, high, position);
    EXPECT_EQ(high, 84 + 64 - 101);
}

// GetArrangeScale fits the largest extent of the pieces into 64 and never goes above 1.0.
TEST_F(KArrangeListWndTest, CommonScale) {
    EXPECT_EQ(GetArrangeScale({}), 1.0);
    std::vector<KMMarkEnding*> pieces;
    CollectArrangePieces(&h.Bed(), pieces, kSortNone, 1, -1, -1);
    // The trousers' tallest extent is 950, so the scale is 64 / 950.
    EXPECT_DOUBLE_EQ(GetArrangeScale(pieces), 64.0 / 950);
    KMMarkEnding flat;
    flat.GetOuterOutline() = kmsample::Rect(0, 0, 0, 0, true);
    flat.GetOuterOutline()._InitRect();
    // Pieces with zero extent give 1.0.
    EXPECT_EQ(GetArrangeScale({&flat, &flat}), 1.0);
    KMMarkEnding line;
    line.GetOuterOutline() = kmsample::Rect(0, 0, 32000, 0, true);
    line.GetOuterOutline()._InitRect();
    EXPECT_EQ(GetArrangeScale({&line}), 1.0) << "min(64 / 32, 1.0)";
}

// Two copies of the shirt's front S are placed against the one wanted, so its label goes negative
// and is drawn in red.
TEST_F(KArrangeListWndTest, OverPlacedLabelIsRedWithANegativeCount) {
    for (int copy = 0; copy < 2; ++copy) {
        auto group = std::make_unique<KMArrange>();
        group->SetSrcMarkEnding(Source(0));
        group->Add(std::make_unique<KMMarkEnding>(*Source(0)));
        group->_InitRect();
        h.Bed().AddArrange(std::move(group));
    }
    // The first label shows the name and placement counts; the second shows the size and what is
    // left to place, here 1 - 2 = -1.
    EXPECT_EQ(list.FirstLabel(*Source(0)), "前片: 2|0");
    EXPECT_EQ(list.SecondLabel(*Source(0)), "S  -1");
    EXPECT_EQ(list.FirstLabel(*Source(2)), "袖: 0|0");
    EXPECT_EQ(list.SecondLabel(*Source(2)), "S  2");
    list.EraseBkgnd();
    const KSurface& s = list.GetShownImage();
    const KDevicePoint c = CellCentre(0);
    int red = 0;
    // Scans the label band below the thumbnail, from 32 to 60 pixels under the cell's middle, for
    // red text pixels.
    for (int y = c.y + 32; y < c.y + 60; ++y) {
        for (int x = c.x - 40; x < c.x + 40; ++x) red += s.GetPixel(x, y) == 0x0000FFu ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    // The over-placed piece is greyed; an open one has its colour.
    const auto count = [&](KDevicePoint centre, KColorRef colour) {
        int n = 0;
        for (int y = centre.y - 32; y < centre.y + 32; ++y) {
            for (int x = centre.x - 32; x < centre.x + 32; ++x) n += s.GetPixel(x, y) == colour ? 1 : 0;
        }
        return n;
    };
    // The over-placed piece fills with kDoneFill. The open sleeve in cell 1 still shows 0x80C0FF.
    EXPECT_GT(count(c, KArrangeBaseWnd::kDoneFill), 20);
    EXPECT_EQ(count(c, 0x80C0FFu), 0);
    EXPECT_GT(count(CellCentre(1), 0x80C0FFu), 20);
    WritePng("arrange_list_overplaced.png");
}

// A left press picks the piece into a drag, and a right press anywhere in the list drops the drag.
// A second pick is carried out past the window's edge and dropped by a click in the view.
TEST_F(KArrangeListWndTest, PickDropsThroughTheHandToolRightClickCancels) {
    list.EraseBkgnd();
    const KDevicePoint at = CellCentre(6);  // trousers M, 250 by 900 mm
    list.OnLButtonDown(at);
    ASSERT_NE(h.Maker().GetDraging(), nullptr);
    EXPECT_EQ(h.Maker().GetDraging()->GetSrcMarkEnding(), Source(6));
    const KIPoint grab = h.Maker().GetDragingPoint();
    // The grab point is the piece's middle, half of 250 by 900 mm in thousandths. The tolerance is
    // one thumbnail pixel in piece units.
    EXPECT_NEAR(grab.x, 125000, 1000 / list.GetThumbnailScale());
    EXPECT_NEAR(grab.y, 450000, 1000 / list.GetThumbnailScale());
    list.OnMouseMove({at.x + 30, at.y + 5});
    WritePng("arrange_list_drag.png");
    list.OnRButtonDown({1, 1});
    EXPECT_EQ(h.Maker().GetDraging(), nullptr);
    EXPECT_FALSE(list.GetFeedback().has_value());

    list.OnLButtonDown(at);
    ASSERT_NE(h.Maker().GetDraging(), nullptr);
    // Leaving at kWidth + 1 hands the drag to the view, where the hand tool's move and click drop
    // it.
    list.OnMouseMove({kWidth + 1, 10});
    h.move(400, 500);
    h.click(400, 500);
    ASSERT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_EQ(h.Bed().GetArrange()[0]->GetSrcMarkEnding(), Source(6));
    // The placed copy must survive a save and reload unchanged.
    h.ExpectReloadIdentical();
}

}  // namespace
