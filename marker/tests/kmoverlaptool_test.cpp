/*
 * Tests the overlap tool and its measure functions on a harness bed, where each Box or Place adds
 * a group holding one piece with a closed outline in thousandths of a millimetre. Verdicts from
 * GetMaxOverlap are checked against shapely. Border tip lines, overlap marking under the display
 * unit, and hovering, selecting and resetting are driven through the harness mouse and key events.
 * Further tests cover the placement report text, that measuring leaves the layer bytes unchanged,
 * tip box line lengths, and a hovered group freed by undo. The mouse positions used fall inside
 * the boxes when read as millimetres.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolmoverlap.h"
#include "marker/tools/overlap/kmborderreport.h"
#include "marker/tools/overlap/kmoverlapmeasures.h"
#include "marker/tools/overlap/kmtipbox.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KMOverlapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts with the tool installed and millimetres as the display unit.
        tool = h.Install(KToolMOverlap::kId, std::make_unique<KToolMOverlap>(h.View()));
        Unit(0);
    }
    // The display unit: 0 millimetre, 1 centimetre.
    void Unit(int index) {
        KLenUnitTable* units = h.Maker().GetLenUnitTable();
        units->SetCurrLenUnit(units->GetAt(index));
    }
    // A group of one piece with the outline, in thousandths.
    KMArrange* Place(std::initializer_list<std::pair<int32_t, int32_t>> points) {
        auto piece = std::make_unique<KMMarkEnding>();
        piece->GetOuterOutline() = kmsample::Outline(points, true);
        auto group = std::make_unique<KMArrange>();
        group->Add(std::move(piece));
        // Refreshes the group's bounds after its piece is added. The bed takes ownership, and the
        // raw pointer is only for inspection.
        group->_InitRect();
        KMArrange* raw = group.get();
        h.Bed().AddArrange(std::move(group));
        return raw;
    }
    KMArrange* Box(int32_t l, int32_t t, int32_t r, int32_t b) {
        return Place({{l, t}, {r, t}, {r, b}, {l, b}});
    }

    KMToolHarness h{"vzlay-overlap"};
    KToolMOverlap* tool = nullptr;
};

}  // namespace

TEST_F(KMOverlapTest, OverlapVerdictsAgreeWithShapely) {
    Box(100000, 100000, 300000, 200000);
    Box(298000, 120000, 400000, 180000);                                  // 2 mm into the first
    Box(300000, 200000, 350000, 260000);                                  // corner to corner
    Place({{500000, 100000}, {700000, 100000}, {500000, 300000}});        // a triangle
    Place({{610000, 210000}, {700000, 210000}, {700000, 300000}});        // beside its slope
    Place({{590000, 150000}, {690000, 150000}, {690000, 240000}});        // across its slope
    // The far box. The nearest other outline reaches 700 mm, so its smallest gap is 1000 - 700 =
    // 300 mm, checked at the end as group 6.
    Box(1000000, 150000, 1100000, 250000);
    const std::filesystem::path file = TestOutputDir() / "marker_overlap_cases.txt";
    {
        std::ofstream out(file);
        std::vector<KMMarkEnding*> hits;
        for (const auto& g : h.Bed().GetArrange()) {
            // hits receives the pieces that GetMaxOverlap counts against g. Every ordered pair is
            // written with that verdict for the script.
            GetMaxOverlap(h.Maker(), g.get(), hits);
            for (const auto& other : h.Bed().GetArrange()) {
                if (other == g) continue;
                const bool ours = std::find(hits.begin(), hits.end(), other->GetAt(0)) != hits.end();
                kmsample::WriteOverlapCase(out, ours, g->GetAt(0)->GetOuterOutline(),
                                           other->GetAt(0)->GetOuterOutline());
            }
        }
    }
    const std::string verdict = kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + file.string() + "'");
    EXPECT_EQ(verdict.rfind("OK", 0), 0u) << verdict;
    std::vector<KMMarkEnding*> hits;
    // The first two boxes overlap by 2 mm, so the absolute value is 2000.
    EXPECT_EQ(std::abs(GetMaxOverlap(h.Maker(), h.Bed().GetArrange()[0].get(), hits)), 2000);
    EXPECT_EQ(GetMinGap(h.Maker(), h.Bed().GetArrange()[6].get()), 300000);
}

TEST_F(KMOverlapTest, OneGroupInsideTheBorders) {
    Box(100000, 100000, 300000, 200000);
    h.move(150, 150);
    // With no other group the smallest gap is reported as -1.
    EXPECT_EQ(tool->GetMinGap(), -1);
    const std::vector<std::string> lines = tool->TipLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"距离左边界: 100.000 毫米", "距离上边界: 100.000 毫米",
                                               "距离下边界: 1300.000 毫米"}));
    h.dblclick(150, 150);
    // A double click runs the check over the bed and shows exactly one message.
    ASSERT_EQ(h.Prompt().Messages().size(), 1u);
    EXPECT_EQ(h.Prompt().Messages()[0], "无重叠裁片,无裁片超界!");
    EXPECT_EQ(h.Prompt().Captions()[0], "重叠");
}

TEST_F(KMOverlapTest, OverlapCountsAsItShowsInTheUnit) {
    struct Case {
        int unit;
        int32_t depth;
        bool marked;
    };
    // Depth is in model units. One unit shows as 0.001 mm and is marked. In centimetres, 4 units
    // are 0.0004 cm and show as zero, while 6 units round up to 0.001 cm and are marked. A depth
    // of 0 only touches.
    const Case cases[] = {{0, 1, true}, {1, 4, false}, {1, 6, true}, {0, 0, false}};
    for (const Case& c : cases) {
        h.Maker().ClearMark();
        Unit(c.unit);
        KMArrange* a = Box(100000, 100000, 200000, 200000);
        KMArrange* b = Box(200000 - c.depth, 100000, 300000, 200000);
        EXPECT_EQ(MarkOverlapGroups(h.Maker()), c.marked) << c.unit << " " << c.depth;
        EXPECT_EQ(a->m_overlapMark, c.marked ? 1 : 0);
        EXPECT_EQ(b->m_overlapMark, c.marked ? 1 : 0);
    }
}

TEST_F(KMOverlapTest, TipOfAGroupBeyondTheTop) {
    // The top at -2 mm is 2 mm beyond the top border, and the bottom at 1495 mm is 5 mm from the
    // bottom one. Lines about crossing come first, then an empty line.
    Box(100000, -2000, 300000, 1495000);
    h.move(200, 500);
    EXPECT_EQ(tool->TipLines(),
              (std::vector<std::string>{"超出上边界: 2.000 毫米", "", "距离左边界: 100.000 毫米",
                                        "距离下边界: 5.000 毫米"}));
    h.dblclick(200, 500);
    EXPECT_EQ(h.Prompt().Messages().back(), "有裁片超界!");
    EXPECT_EQ(h.Prompt().Captions().back(), "超界");
}

TEST_F(KMOverlapTest, HoverSelectMarkAndReset) {
    // Texts need the fonts of an application.
    VZ_REQUIRE_WIDGET_APPLICATION();
    KMArrange* a = Box(100000, 100000, 300000, 200000);
    KMArrange* b = Box(298000, 120000, 400000, 180000);
    // This box starts 1 mm left of the border, so the double click below reports both overlap and
    // crossing.
    Box(-1000, 500000, 100000, 600000);
    h.move(200, 150);
    EXPECT_EQ(tool->GetHovered(), a);
    EXPECT_EQ(h.Ui().Cursors().back(), KToolMOverlap::kCursorOnGroup);
    const int invalidations = h.Host().Invalidations();
    // The test expects no redraw here, nor when the mouse leaves every group.
    h.move(210, 160);  // the same group: nothing computed, no redraw
    EXPECT_EQ(h.Host().Invalidations(), invalidations);
    h.move(2000, 1000);
    EXPECT_EQ(tool->GetHovered(), nullptr);
    EXPECT_EQ(h.Host().Invalidations(), invalidations);
    EXPECT_EQ(h.Ui().Cursors().back(), KMBaseTool::kCursorPlain);
    h.click(350, 150);
    EXPECT_EQ(h.Maker().GetSelectA(), (std::vector<KMArrange*>{b}));
    h.dblclick(350, 150);
    EXPECT_EQ(h.Prompt().Messages().back(), "有重叠裁片并且有裁片超界!");
    EXPECT_EQ(a->m_overlapMark + b->m_overlapMark, 2);
    h.move(200, 150);
    h.WritePng("marker_overlap_tool.png");
    const int before = h.Host().Invalidations();
    // Key 16 clears every mark and the hover and redraws, without a snapshot or a modification to
    // the document.
    h.key(16);
    EXPECT_GT(h.Host().Invalidations(), before);
    for (const auto& g : h.Bed().GetArrange()) {
        EXPECT_EQ(g->m_overlapMark + g->m_outOfBorderMark, 0);
    }
    EXPECT_EQ(tool->GetHovered(), nullptr);
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_EQ(h.Modified(), 0);
}

TEST_F(KMOverlapTest, PlacementReportLines) {
    h.Maker().GetSystemVar()->SetOverlapMessageTip(1);
    KMArrange* a = Box(-3000, 100000, 100000, 200000);
    KMArrange* b = Box(98000, 120000, 200000, 180000);
    KMArrange* c = Box(400000, -1000, 500000, 1504000);
    EXPECT_EQ(PopBoderMessageTip(h.Maker(), {}), 0);
    EXPECT_EQ(PopBoderMessageTip(h.Maker(), {a, b, c}), 1);
    ASSERT_EQ(h.Prompt().Messages().size(), 1u);
    // a crosses the left border by 3 mm and b overlaps it by 2 mm. c starts 1 mm above the top and
    // ends at 1504 mm, 4 mm past the 1500 mm border.
    EXPECT_EQ(h.Prompt().Messages()[0],
              "重叠: 2.000 毫米超出左边界: 3.000 毫米\n超出上边界: 1.000 毫米\n超出下边界: 4.000 毫米");
    EXPECT_EQ(h.Prompt().Captions()[0], "重叠测试");
    // After a right-button drop the overlap needs its own switch.
    h.Maker().GetSystemVar()->SetRBOverlapMessageTip(0);
    PopBoderRBMessageTip(h.Maker(), {b});
    EXPECT_EQ(h.Prompt().Messages().size(), 1u);
    h.Maker().GetSystemVar()->SetOverlapMessageTip(0);
    // With the main switch off, nothing is reported and the call returns 0.
    EXPECT_EQ(PopBoderMessageTip(h.Maker(), {a}), 0);
}

TEST_F(KMOverlapTest, MeasuresLeaveTheBedAsItWas) {
    h.Bed().GetMaterial().SetMatRatio(0.03, 0.02);
    Box(100000, 100000, 300000, 200000);
    Box(298000, 120000, 400000, 1600000);
    // The serialised layer is compared after each group's measures.
    const std::string before = h.LayerBytes();
    std::vector<KMMarkEnding*> hits;
    int32_t l = 0, t = 0, b = 0;
    for (const auto& g : h.Bed().GetArrange()) {
        GetMaxOverlap(h.Maker(), g.get(), hits);
        GetMinGap(h.Maker(), g.get());
        GetBorderDistance(h.Maker(), l, t, b, g.get());
        EXPECT_EQ(h.LayerBytes(), before);
    }
    // The borders are measured in model units: the 1500 mm fabric holds
    // 1470 mm of piece under a 2 % shrink, so 1600 mm reach 130 mm beyond.
    EXPECT_EQ(b, -130000);
}

TEST(KMTipBoxTest, LongestLineByFileBytes) {
    KMTipBox box(0, 0);
    // An empty box's longest line is empty. Among the two six-byte lines the earlier one is kept.
    EXPECT_EQ(box.GetLongestLine(), "");
    box.AddLine("abcde");
    box.AddLine("重叠ab");  // 6 bytes as the files hold it
    box.AddLine("123456");
    EXPECT_EQ(box.GetLongestLine(), "重叠ab");
}

TEST_F(KMOverlapTest, HoveredGroupSurvivesUndo) {
    Box(100000, 100000, 300000, 200000);
    Box(298000, 120000, 400000, 180000);
    h.move(350, 150);
    ASSERT_NE(tool->GetHovered(), nullptr);
    h.Undo()._AddTail();
    // After undo and a new tail, painting must drop the freed group from the hover. Moving again
    // finds a live group.
    h.Undo()._Undo();  // the hovered group's layer goes to the redo list
    h.Undo()._AddTail();  // and is freed with it
    h.View().DelayEraseBkgnd(0);
    h.Paint();
    EXPECT_EQ(tool->GetHovered(), nullptr);
    h.move(350, 150);
    EXPECT_NE(tool->GetHovered(), nullptr);
}
