/*
 * Tests the tool that edits a group's grain line, on a harness holding one box group. A press
 * picks a grip (either end or the whole line), moves drag it, and a second click ends the edit.
 * Pointer coordinates are a thousandth of the stored line coordinates, so 105 becomes 105000. The
 * group-switch tool is also installed, so changing tools can be exercised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmgroupbench.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolmsiliu.h"
#include "marker/tools/ktoolmswitch.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KMSiLiuToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed only so that Use can switch away and back; the switch tool's Exit empties the
        // selection.
        h.Install(KToolMSwitch::kId, std::make_unique<KToolMSwitch>(h.View()));
        tool = h.Install(KToolMSiLiu::kId, std::make_unique<KToolMSiLiu>(h.View()));
        // Its grain line runs from (105, 150) to (195, 150).
        a = bench.Box(100, 100, 200, 200);
    }
    // Flattens the first piece's grain line into x0, y0, x1, y1, so a whole line compares with one
    // vector.
    static std::vector<int32_t> Line(const KMArrange* g) {
        const KMComline& l = g->GetAt(0)->GetSiliuLine();
        std::vector<int32_t> points;
        for (size_t i = 0; i < l.x.size(); ++i) {
            points.push_back(l.x[i]);
            points.push_back(l.y[i]);
        }
        return points;
    }
    void Use(unsigned id) { h.View().GetToolCommands().SetCurrTool(id); }

    KMToolHarness h{"vzlay-siliu"};
    KMGroupBench bench{h};
    KToolMSiLiu* tool = nullptr;
    KMArrange* a = nullptr;
};

}  // namespace

TEST_F(KMSiLiuToolTest, EachGripEditsItsPart) {
    struct Case {
        double pressX, pressY;
        int grip;
        double toX, toY;
        std::vector<int32_t> line;
    };
    // Whole-line case: the offset is (160 − 150, 141 − 151) = (10, −10), so 105000,150000 becomes
    // 115000,140000. First-end case: only x is followed, so y 157 is dropped and stays 150000.
    const Case cases[] = {
        // The first end slides along the line, across the second: the line
        // turns round but keeps its direction.
        {105, 150, KToolMSiLiu::kFirstEnd, 250, 157, {250000, 150000, 195000, 150000}},
        // The second end goes where the pointer takes it.
        {195, 150, KToolMSiLiu::kSecondEnd, 180, 120, {105000, 150000, 180000, 120000}},
        // The line between moves whole.
        {150, 151, KToolMSiLiu::kWholeLine, 160, 141, {115000, 140000, 205000, 140000}},
    };
    for (const Case& k : cases) {
        // Each case restarts from the same two-point line, so the cases do not depend on one
        // another.
        a->GetAt(0)->GetSiliuLine() = KMComline();
        a->GetAt(0)->GetSiliuLine().AddPoint(105000, 150000);
        a->GetAt(0)->GetSiliuLine().AddPoint(195000, 150000);
        h.click(k.pressX, k.pressY);
        ASSERT_TRUE(tool->IsEditing()) << k.grip;
        EXPECT_EQ(tool->GetGrip(), k.grip);
        EXPECT_EQ(h.Maker().GetSelectA(), std::vector<KMArrange*>{a});
        // Two moves, halfway and then to the target, so the result does not rely on a single jump.
        h.move((k.pressX + k.toX) / 2, (k.pressY + k.toY) / 2);
        h.move(k.toX, k.toY);
        // The cursor index is the grip cursor base plus the grip number.
        EXPECT_EQ(h.Ui().Cursors().back(), KToolMSiLiu::kCursorGrip0 + k.grip);
        EXPECT_EQ(Line(a), k.line) << k.grip;
        // The dragged line is already in the layer data, so a save and reload must match it
        // mid-edit.
        h.ExpectReloadIdentical();
        h.click(k.toX, k.toY);  // ends the edit
        EXPECT_FALSE(tool->IsEditing());
        EXPECT_EQ(Line(a), k.line) << k.grip;
    }
    // No edit takes an undo snapshot, yet they do mark the document modified.
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_GT(h.Modified(), 0);
}

// A grain line of one point offers no grip, so nothing is found or selected there, while a's
// two-point line is still found.
TEST_F(KMSiLiuToolTest, OnePointLinesAreNeverFound) {
    KMArrange* b = bench.Box(300, 100, 400, 200);
    b->GetAt(0)->GetSiliuLine() = KMComline();
    b->GetAt(0)->GetSiliuLine().AddPoint(305000, 150000);
    h.move(305, 150);
    EXPECT_EQ(h.Ui().Cursors().back(), KMBaseTool::kCursorPlain);
    h.click(305, 150);
    EXPECT_FALSE(tool->IsEditing());
    EXPECT_TRUE(h.Maker().GetSelectA().empty());
    h.move(150, 150);
    EXPECT_EQ(h.Ui().Cursors().back(), KToolMSiLiu::kCursorGrip0 + KToolMSiLiu::kWholeLine);
}

// A group being dragged blocks the tool. When idle, a right click clears a selection, or does
// nothing if there is none, and IsIdeal reports whether anything is selected.
TEST_F(KMSiLiuToolTest, NothingWhileAGroupIsDraggedOrWithoutASelection) {
    h.Maker().SetDraging(std::make_unique<KMArrange>());
    h.click(105, 150);
    EXPECT_FALSE(tool->IsEditing());
    h.Maker().SetDraging(nullptr);
    const std::string before = h.LayerBytes();
    h.rclick(105, 150);  // idle, nothing selected: nothing
    EXPECT_TRUE(h.LayerBytes() == before);
    EXPECT_EQ(tool->IsIdeal(), 1);
    h.Maker().AddSelect(a);
    EXPECT_EQ(tool->IsIdeal(), 0);
    h.rclick(500, 500);  // idle with a selection: cleared
    EXPECT_TRUE(h.Maker().GetSelectA().empty());
    EXPECT_EQ(h.Modified(), 0);
}

// An edit still pending after a tool change ends at the next move without touching any line,
// whether the selection was emptied or another group was selected meanwhile.
TEST_F(KMSiLiuToolTest, AnEditSurvivesAToolChangeOnlyOnItsGroup) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    h.Bed().GetMaterial().SetMatRatio(0.05, 0);
    h.click(195, 150);
    h.move(200, 180);
    h.WritePng("marker_siliu_edit.png");
    // The group copy tool's Exit empties the selection.
    Use(KToolMSwitch::kId);
    Use(KToolMSiLiu::kId);
    ASSERT_TRUE(tool->IsEditing());
    const std::vector<int32_t> edited = Line(a);
    h.move(260, 300);
    // The selection was emptied by the tool change, so this move leaves the line where the edit
    // put it.
    EXPECT_EQ(Line(a), edited);
    EXPECT_FALSE(tool->IsEditing());
    // Another group selected meanwhile: its line is not touched either.
    KMArrange* b = bench.Box(300, 100, 400, 200);
    const std::vector<int32_t> other = Line(b);
    h.click(200, 180);  // the second end, where the edit left it
    ASSERT_TRUE(tool->IsEditing());
    Use(KToolMSwitch::kId);
    Use(KToolMSiLiu::kId);
    h.Maker().AddSelect(b);
    h.move(350, 300);
    EXPECT_EQ(Line(b), other);
    EXPECT_FALSE(tool->IsEditing());
}
