/*
 * Tests the output layout. It covers the settings file of width and length and its fallbacks to
 * defaults. It checks the items made per piece in overlay mode or per piece and size in single
 * mode, outlines per shown size, and how a turned grain places an item. It covers the column
 * arrangement of KOutputArrange, selection queries by name, and the pruning of items whose pieces
 * are hidden, deleted or replaced. Each fixture test adds sizes and pieces to OutputWorld, calls
 * Build to make the layout, then queries it; later steps in a test build on the state earlier
 * steps left.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "apps/draftor/output/koutputarrange.h"
#include "apps/draftor/output/koutputlayout.h"
#include "apps/draftor/tests/outputfixture.h"
#include "core/model/registry/kundomanage.h"

namespace {

// Packs each double as its 8 raw bytes in machine order, back to back, so {1500, 6000} gives 16
// bytes; the tests use these strings as settings-file contents for LoadSetting and WriteBytes.
std::string Doubles(std::initializer_list<double> values) {
    std::string bytes;
    for (double value : values) {
        char raw[8];
        std::memcpy(raw, &value, 8);  // the test machines are little-endian
        bytes.append(raw, 8);
    }
    return bytes;
}

// Left, top, right and bottom of an item's bounding box, as Box fills them through
// KOutputItem::GetRect.
struct Placed {
    double l, t, r, b;
};
Placed Box(const KOutputItem& item) {
    Placed box{};
    item.GetRect(box.l, box.t, box.r, box.b);
    return box;
}

}  // namespace

// Fixture whose Build makes the layout through OutputWorld::BuildLayout with false; the plot tests
// build with true instead.
class OutputLayout : public OutputWorld {
protected:
    void Build() { BuildLayout(false); }
};

TEST_F(OutputLayout, SettingsFileKeepsDefaultsForMissingShortOrBadFields) {
    // A fresh layout starts at width 1440 and length 5000, the values each case below must fall
    // back to for a field that is absent, too short, not finite or not positive.
    EXPECT_EQ(Layout().GetWidth(), 1440.0);
    EXPECT_EQ(Layout().GetLength(), 5000.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::string bytes;
        double width, length;
    };
    // Each case is raw file content with the width and length expected after loading it. The first
    // 8 bytes give the width and the next 8 the length; bytes past 16 are ignored. For example "12
    // bytes" reads width 1600, but its 4 trailing bytes are too few for a length, so 5000 stays.
    const Case cases[] = {
        {"empty", "", 1440, 5000},
        {"width only", Doubles({1500}), 1500, 5000},
        {"12 bytes", Doubles({1600}) + std::string(4, '\x7f'), 1600, 5000},
        {"whole", Doubles({1500, 6000}), 1500, 6000},
        {"NaN width", Doubles({nan, 6000}), 1440, 6000},
        {"negative width", Doubles({-5, 6000}), 1440, 6000},
        {"zero length", Doubles({1500, 0}), 1500, 5000},
        {"infinite length", Doubles({1500, std::numeric_limits<double>::infinity()}), 1500, 5000},
        {"longer", Doubles({1500, 6000, 7}), 1500, 6000},
    };
    for (const Case& c : cases) {
        // A new layout per case, so no value left by an earlier case can pass for a loaded one.
        KOutputLayout layout;
        layout.LoadSetting(c.bytes);
        EXPECT_EQ(layout.GetWidth(), c.width) << c.what;
        EXPECT_EQ(layout.GetLength(), c.length) << c.what;
    }

    // From the file beside the program, at construction.
    std::filesystem::create_directories(Path("SysData"));
    // Only 8 bytes, so the layout constructed next reads the width from the file and keeps the
    // default length.
    WriteBytes(Path("SysData/arrSetting.dat"), Doubles({1700}));
    KOutputLayout fromFile;
    EXPECT_EQ(fromFile.GetWidth(), 1700.0);
    EXPECT_EQ(fromFile.GetLength(), 5000.0);
}

TEST_F(OutputLayout, SaveSettingWritesTwoLittleEndianDoubles) {
    Layout().SetWidth(1500);
    Layout().SetLength(6000);
    // SaveSetting writes SysData/arrSetting.dat under the fixture path; the expected 16 bytes are
    // the width followed by the length.
    ASSERT_TRUE(Layout().SaveSetting());
    const std::string expected("\x00\x00\x00\x00\x00\x70\x97\x40"
                               "\x00\x00\x00\x00\x00\x70\xb7\x40",
                               16);
    EXPECT_EQ(ReadFileBytes(Path("SysData/arrSetting.dat")), expected);
}

TEST_F(OutputLayout, OverlayGivesOneItemPerPieceSingleOnePerPieceAndSize) {
    SetSizes({"S", "M"});
    AddPiece({"A", 0, 0});
    AddPiece({"B", 200, 0});
    AddPiece({"C", 400, 0});
    Build();
    // Build leaves overlay mode: one item per piece with an empty size name, tagged with the
    // layer's name and its first group's name.
    ASSERT_EQ(Layout().GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Layout().GetAtItem(i)->GetSizeName(), "");
        EXPECT_EQ(Layout().GetAtItem(i)->GetLayerName(), Layer().GetName());
        EXPECT_EQ(Layout().GetAtItem(i)->GetGroupName(), Layer().GetAtPatternGroup(0)->GetName());
    }

    // With overlay off, CreateItems rebuilds the list with pieces as the outer order and sizes
    // inside, so A, B, C with S, M give AS, AM, BS, BM, CS, CM.
    Layout().SetOverlay(false);
    Layout().CreateItems();
    std::vector<std::string> order;
    for (int i = 0; i < Layout().GetItemCount(); ++i) {
        const KOutputItem& item = *Layout().GetAtItem(i);
        order.push_back(item.GetPattern()->GetName() + item.GetSizeName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"AS", "AM", "BS", "BM", "CS", "CM"}));

    // No sizes: nothing in single mode.
    SetSizes({});
    // InitDefault resets the selection against the emptied size table before CreateItems, which
    // then makes no item at all.
    Layout().InitDefault();
    Layout().CreateItems();
    EXPECT_TRUE(Layout().IsEmpty());
}

TEST_F(OutputLayout, ItemOutlineFollowsTheSizeShown) {
    SetSizes({"S", "M", "M"});
    KPattern* graded = AddPiece({"A", 0, 0, 100, 50});
    KPattern* plain = AddPiece({"B", 0, 0, 70, 30, false});
    struct Case {
        KPattern* piece;
        const char* size;
        double width;
    };
    // Coarse outlines are 120, 140, 160 wide; the clean one of B is 70.
    const Case cases[] = {{graded, "", 160}, {graded, "S", 120}, {graded, "M", 160},
                          {graded, "XL", 0},  {plain, "", 70},    {plain, "S", 70}};
    for (const Case& c : cases) {
        // Built by hand on the layout and piece rather than by CreateItems, so only SetSizeName
        // decides which outline is returned.
        KOutputItem item(&Layout(), c.piece);
        item.SetSizeName(c.size);
        const KPolygon outline = item.GetOutline();
        double l = 0, t = 0, r = 0, b = 0;
        outline.Rect(l, t, r, b);
        EXPECT_EQ(r - l, c.width) << c.piece->GetName() << c.size;
    }
}

TEST_F(OutputLayout, GrainAtRightAnglesTurnsAQuarterBackAndStartsAtTheOrigin) {
    SetSizes({"M"});
    AddPiece({"A", 300, 200, 100, 50, true, 90});
    Build();
    ASSERT_EQ(Layout().GetItemCount(), 1);
    const KOutputItem& item = *Layout().GetAtItem(0);
    // A grain at 90 degrees gives the item an angle of minus a quarter turn, and the turned box is
    // then moved to start at 0, 0.
    EXPECT_NEAR(item.GetAngle(), -1.5707963267948966, 1e-12);
    const Placed box = Box(item);
    EXPECT_NEAR(box.l, 0, 1e-9);
    EXPECT_NEAR(box.t, 0, 1e-9);
    // 120 wide and 70 high before the turn: 70 wide and 120 high after it.
    EXPECT_NEAR(box.r, 70, 1e-9);
    EXPECT_NEAR(box.b, 120, 1e-9);
    // (35, 60) lies inside the 70 by 120 box and (80, 60) to its right, so PtIsIn tests the turned
    // and moved outline.
    EXPECT_TRUE(item.PtIsIn(35, 60));
    EXPECT_FALSE(item.PtIsIn(80, 60));
}

TEST(OutputArrange, ColumnsAlongTheFabric) {
    using Box = KOutputArrange::Box;
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        double width;
        std::vector<std::pair<double, double>> starts;  // each box's new left and top
    };
    // Arrange returns one move per box in input order. Boxes go largest area first (fifth field)
    // down a column, and a column ends when the next box would bring its running height to the
    // width or past it. The next column starts at the widest right edge so far. In the first case
    // heights 600 and 600 make 1200; the third would make 1800, so it starts at x 300. In the last
    // case the second box truncates to top 20 and is placed at 10, below the first box's truncated
    // bottom, so dy is -10 and its fractions survive.
    const Case cases[] = {
        {"three equal boxes of 600 in 1440: two, then one at the first column's right",
         {{0, 0, 300, 600, 1}, {0, 0, 200, 600, 1}, {0, 0, 100, 600, 1}},
         1440,
         {{0, 0}, {0, 600}, {300, 0}}},
        {"taller than the width stands alone",
         {{0, 0, 100, 1500, 5}, {0, 0, 100, 100, 1}},
         1440,
         {{0, 0}, {100, 0}}},
        {"larger areas first",
         {{0, 0, 10, 10, 100}, {0, 0, 50, 50, 2500}},
         1440,
         {{0, 50}, {0, 0}}},
        {"a running height equal to the width ends the column",
         {{0, 0, 100, 720, 2}, {0, 0, 50, 720, 1}},
         1440,
         {{0, 0}, {100, 0}}},
        {"coordinates truncated toward zero first",
         {{0.9, 0.9, 10.4, 10.4, 1}, {-5.5, 20.7, 4.5, 30.2, 1}},
         1440,
         {{0.9, 0.9}, {-5.5 + 5, 20.7 - 20 + 10}}},
    };
    for (const Case& c : cases) {
        const auto moves = KOutputArrange::Arrange(c.boxes, c.width);
        ASSERT_EQ(moves.size(), c.boxes.size()) << c.what;
        for (size_t i = 0; i < moves.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.boxes[i].left + moves[i].dx, c.starts[i].first) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(c.boxes[i].top + moves[i].dy, c.starts[i].second) << c.what << " " << i;
        }
    }
}

TEST(OutputArrange, EqualAreasKeepTheExchangeSortOrder) {
    // Exchange sort of areas 2a, 1, 2b, 3 leaves 3, 2b, 2a, 1.
    std::vector<KOutputArrange::Box> boxes = {
        {0, 0, 10, 100, 2}, {0, 0, 10, 100, 1}, {0, 0, 10, 100, 2}, {0, 0, 10, 100, 3}};
    const auto moves = KOutputArrange::Arrange(boxes, 1440);
    // Each box is 100 high and all four total 400, under 1440, so they stand in one column and dy
    // is 100 times the rank: box 3, box 2, box 0, box 1.
    EXPECT_EQ(moves[3].dy, 0);
    EXPECT_EQ(moves[2].dy, 100);
    EXPECT_EQ(moves[0].dy, 200);
    EXPECT_EQ(moves[1].dy, 300);
}

TEST_F(OutputLayout, AutoArrangeMovesItemsAndSkipsEmptyOutlines) {
    SetSizes({"M"});
    AddPiece({"A", 0, 0, 580, 580});      // coarse 600 x 600
    AddPiece({"B", 0, 0, 580, 580});
    AddPiece({"C", 0, 0, 280, 580});      // coarse 300 x 600, smaller
    Build();
    // In a width of 1440, A and B stack to a running height of 1200; C has the smallest area and
    // would bring it to 1800, so it starts a new column at A's right edge, 600.
    Layout().AutoArrange();
    const Placed a = Box(*Layout().GetAtItem(0));
    const Placed b = Box(*Layout().GetAtItem(1));
    const Placed c = Box(*Layout().GetAtItem(2));
    EXPECT_NEAR(a.l, 0, 1e-9);
    EXPECT_NEAR(a.t, 0, 1e-9);
    EXPECT_NEAR(b.l, 0, 1e-9);
    EXPECT_NEAR(b.t, 600, 1e-9);
    EXPECT_NEAR(c.l, 600, 1e-9);
    EXPECT_NEAR(c.t, 0, 1e-9);

    // A size no graded piece has: empty, left at the origin, never hit.
    Layout().SetOverlay(false);
    SetSizes({"XL"});
    Layout().InitDefault();
    Layout().CreateItems();
    ASSERT_EQ(Layout().GetItemCount(), 3);
    Layout().AutoArrange();
    EXPECT_EQ(Layout().GetAtItem(0)->GetPosition().x, 0);
    EXPECT_FALSE(Layout().GetAtItem(0)->PtIsIn(0, 0));
}

TEST_F(OutputLayout, SelectionQueriesByName) {
    SetSizes({"S", "M", "L"});
    KPattern* a = AddPiece({"A"}, 0);
    AddPiece({"B"}, 1);
    KPattern* hidden = AddPiece({"C"}, 2);
    hidden->SetVisible(0);
    AddPiece({"A"}, 2);  // a later piece of the same name is never chosen
    Layout().InitDefault();
    // Hidden piece C is left out, while the two pieces named A both appear, in piece order.
    EXPECT_EQ(Layout().GetPatternNames(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(Layout().GetSizeNames(), (std::vector<std::string>{"S", "M", "L"}));

    std::vector<KPattern*> pieces;
    // SetPatternNames takes pieces and keeps their names; GetSelectPatterns maps them back to a
    // single piece per name.
    Layout().SetPatternNames({a});
    Layout().GetSelectPatterns(pieces);
    EXPECT_EQ(pieces, (std::vector<KPattern*>{a}));
    std::vector<KPatternGroup*> groups;
    // A was added with 0 as its second argument, and the one group returned is the layer's group
    // 0.
    Layout().GetSelectGroups(groups);
    EXPECT_EQ(groups, (std::vector<KPatternGroup*>{Layer().GetAtPatternGroup(0)}));

    KSizeGroup* sizes = KGlobalData::GetSysSizeTable()->GetCurrGroup();
    // The size columns come back in the order they were set, third then first, not in table order.
    Layout().SetSizeNames({sizes->GetAtCol(2), sizes->GetAtCol(0)});
    std::vector<KSizeCol*> cols;
    Layout().GetSelectSizeCols(cols);
    EXPECT_EQ(cols, (std::vector<KSizeCol*>{sizes->GetAtCol(2), sizes->GetAtCol(0)}));
}

TEST_F(OutputLayout, CheckItemsPrunesOnlyHiddenOrDeletedPieces) {
    SetSizes({"M"});
    KPattern* a = AddPiece({"A"});
    KPattern* b = AddPiece({"B"});
    AddPiece({"C"});
    Build();
    Layout().AutoArrange();
    Layout().GetAtItem(2)->Move(500, 30);
    const Placed cBefore = Box(*Layout().GetAtItem(2));
    // Every piece is still visible and present, so CheckItems returns true and keeps all items.
    EXPECT_TRUE(Layout().CheckItems());

    b->SetVisible(0);
    // Hiding B makes CheckItems return false and drop only B's item; C keeps the box it was moved
    // to, so pruning does not rearrange.
    EXPECT_FALSE(Layout().CheckItems());
    ASSERT_EQ(Layout().GetItemCount(), 2);
    EXPECT_EQ(Layout().GetAtItem(0)->GetPattern(), a);
    const Placed cAfter = Box(*Layout().GetAtItem(1));
    EXPECT_EQ(cAfter.l, cBefore.l);
    EXPECT_EQ(cAfter.t, cBefore.t);

    // A deleted piece is compared by address only, never read.
    Layer().GetAtPatternGroup(0)->RemovePattern(a);
    // Removed from its group first, then from the layer, and freed by reset before CheckItems
    // runs.
    Layer().RemoveAtPattern(Layer().FindPattern(a)).reset();
    EXPECT_FALSE(Layout().CheckItems());
    ASSERT_EQ(Layout().GetItemCount(), 1);
    EXPECT_EQ(Layout().GetAtItem(0)->GetPattern()->GetName(), "C");
}

TEST_F(OutputLayout, ReplacedLayersPruneEveryItemButKeepTheNames) {
    SetSizes({"M"});
    AddPiece({"A"});
    AddPiece({"B"});
    SaveAs("two.kpd");
    Build();
    // Kept to show that opening a file, undo, redo and a new document empty the items but leave
    // the selected names as they were.
    const auto names = Layout().GetPatternNames();

    // Another file: the old pieces are freed as it opens.
    ASSERT_TRUE(m_doc->OpenPath(Path("two.kpd").string()));
    EXPECT_TRUE(Layout().IsEmpty());
    EXPECT_EQ(Layout().GetPatternNames(), names);
    Layout().AutoArrange();
    // An empty layout arranges without error and still counts as consistent.
    EXPECT_TRUE(Layout().CheckItems());

    // Items on the opened layer; undo and redo swap whole layers.
    Layout().CreateItems();
    ASSERT_EQ(Layout().GetItemCount(), 2);
    // AddTail records an undo step while the items exist. Undo and redo each swap the layer and
    // empty the items, so CreateItems runs again between them.
    KUndoManage::AddTail();
    m_doc->OnEditUndo();
    EXPECT_TRUE(Layout().IsEmpty());
    Layout().CreateItems();
    ASSERT_EQ(Layout().GetItemCount(), 2);
    m_doc->OnEditRedo();
    EXPECT_TRUE(Layout().IsEmpty());

    // A new document frees the pieces too.
    Layout().CreateItems();
    ASSERT_EQ(Layout().GetItemCount(), 2);
    m_doc->OnNewDocument();
    EXPECT_TRUE(Layout().IsEmpty());
    EXPECT_EQ(Layout().GetPatternNames(), names);
}

TEST_F(OutputLayout, NoTopLayerEmptiesTheWholeSelection) {
    SetSizes({"M"});
    AddPiece({"A"});
    Build();
    std::unique_ptr<KLayer> kept = m_doc->SetLayer(nullptr);
    // With no layer, CheckItems fails and clears the items, both name lists and the built state.
    EXPECT_FALSE(Layout().CheckItems());
    EXPECT_TRUE(Layout().IsEmpty());
    EXPECT_TRUE(Layout().GetPatternNames().empty());
    EXPECT_TRUE(Layout().GetSizeNames().empty());
    EXPECT_FALSE(Layout().IsBuilt());
    // The layer taken out by SetLayer is put back, so the document has it again when the test
    // ends.
    m_doc->SetLayer(std::move(kept));
}
