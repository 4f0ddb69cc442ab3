/*
 * Tests the group select-and-move tool: clicks, boxes and Shift for selecting, a press on the
 * selection to start a move, left or right clicks to put groups down, and Ctrl to copy through a
 * dialog. Results are checked as selection lists, outlines in coordinates a thousand times the
 * pointer's, and undo snapshot and modified counts. Some tests also check the overlap messages and
 * pictures of the ghost and the box.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmgroupbench.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolmswitch.h"
#include "marker/tools/overlap/kmoverlapmeasures.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Modifier flags passed with the harness's pointer events.
constexpr unsigned kCtrl = KViewCore::kFlagControl;
constexpr unsigned kShift = KViewCore::kFlagShift;

class KMSwitchToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = h.Install(KToolMSwitch::kId, std::make_unique<KToolMSwitch>(h.View()));
        KLenUnitTable* units = h.Maker().GetLenUnitTable();
        // Unit 0 is current, so overlap messages come in millimetres.
        units->SetCurrLenUnit(units->GetAt(0));
    }
    const std::vector<KMArrange*>& Selection() { return h.Maker().GetSelectA(); }
    // Selection order follows the list, and the checks compare against that order.
    void Select(std::initializer_list<KMArrange*> groups) {
        h.Maker().RemoveSelectAll();
        for (KMArrange* g : groups) h.Maker().AddSelect(g);
    }
    // The copy dialog answers OK with the mode chosen: 0 plain, 1 top to
    // bottom, 2 left to right.
    void AnswerCopy(int mode) {
        // The dialog must open with both mirror flags cleared. OnOK gets (plain, left-right,
        // top-bottom), so mode 1 passes (false, false, true).
        h.Ui().PushPrompt<KCopyModePresenter>([mode](KCopyModePresenter& p) {
            EXPECT_EQ(p.m_nLR, 0);
            EXPECT_EQ(p.m_nUD, 0);
            p.OnOK(mode == 0, mode == 2, mode == 1);
            return true;
        });
    }

    KMToolHarness h{"vzlay-switch"};
    KMGroupBench bench{h};
    KToolMSwitch* tool = nullptr;
};

}  // namespace

TEST_F(KMSwitchToolTest, ClicksOnEmptySpaceKeepTheSelectionARightClickEmptiesIt) {
    KMArrange* a = bench.Box(100, 100, 200, 200);
    Select({a});
    h.click(500, 500);
    EXPECT_EQ(Selection(), std::vector<KMArrange*>{a});
    EXPECT_FALSE(tool->HasPoints());
    // A box under 10 pixels both ways is a click on its start: nothing there.
    h.press(500, 500);
    // The drag spans 9 each way, under the 10 of the threshold, so it counts as a click at 500,
    // 500, where there is nothing.
    h.move(509, 491);
    h.click(509, 491);
    EXPECT_EQ(Selection(), std::vector<KMArrange*>{a});
    h.rclick(500, 500);
    EXPECT_TRUE(Selection().empty());
    // Selection changes take no snapshot and do not modify the document.
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_EQ(h.Modified(), 0);
}

// A box picks every group it touches, not only those wholly inside it: 50–450 × 50–150 covers just
// the top halves of a and b. A box dragged upward or leftward works the same.
TEST_F(KMSwitchToolTest, BoxesSelectAndShiftBoxesOnlyAdd) {
    KMArrange* a = bench.Box(100, 100, 200, 200);
    KMArrange* b = bench.Box(300, 100, 400, 200);
    KMArrange* c = bench.Box(600, 100, 700, 200);
    struct Case {
        std::vector<KMArrange*> before;
        double l, t, r, b;
        unsigned flags;
        std::vector<KMArrange*> after;
    };
    const Case cases[] = {
        {{c}, 50, 50, 250, 250, 0, {a}},                // a box replaces the selection
        {{a}, 50, 50, 450, 150, kShift, {a, b}},        // a Shift box never deselects
        {{}, 350, 220, 650, 150, kShift, {b, c}},       // an empty selection takes both
        {{a}, 800, 300, 900, 400, 0, {a}},              // an empty box changes nothing
        {{a}, 250, 250, 350, 150, 0, {b}},              // dragged up and left
    };
    for (const Case& k : cases) {
        Select({});
        for (KMArrange* g : k.before) h.Maker().AddSelect(g);
        h.press(k.l, k.t, k.flags);
        h.move(k.r, k.b, k.flags);
        h.click(k.r, k.b, k.flags);
        EXPECT_EQ(Selection(), k.after) << k.l << " " << k.t;
        // After each box the tool is back in box mode with no points kept.
        EXPECT_EQ(tool->GetMode(), KToolMSwitch::kModeBox);
        EXPECT_FALSE(tool->HasPoints());
    }
}

TEST_F(KMSwitchToolTest, ShiftClicksAddAndDeselectWithoutStartingAMove) {
    KMArrange* a = bench.Box(100, 100, 200, 200);
    KMArrange* b = bench.Box(300, 100, 400, 200);
    struct Case {
        std::vector<KMArrange*> before;
        double x, y;
        std::vector<KMArrange*> after;
    };
    const Case cases[] = {
        {{a, b}, 150, 150, {b}},  // on a selected group: deselected
        {{a}, 350, 150, {a, b}},  // on another: added
        {{}, 150, 150, {a}},      // an empty selection takes it
        {{a}, 500, 500, {a}},     // on empty space: nothing
    };
    for (const Case& k : cases) {
        Select({});
        for (KMArrange* g : k.before) h.Maker().AddSelect(g);
        // With Shift a click toggles the group under it and never starts a move.
        h.click(k.x, k.y, kShift);
        EXPECT_EQ(Selection(), k.after) << k.x;
        EXPECT_EQ(tool->GetMode(), KToolMSwitch::kModeBox);
        EXPECT_FALSE(tool->HasPoints());
    }
    EXPECT_EQ(h.Snapshots(), 0);
}

// MergeFoundGroups applies the selection rules to a found list directly, without pointer events.
TEST_F(KMSwitchToolTest, MergingWhatWasFound) {
    // A press on a group starts a move, so a single pick reaches the merge
    // only from the tool's box; the rules themselves are these.
    KMArrange* a = bench.Box(100, 100, 200, 200);
    KMArrange* b = bench.Box(300, 100, 400, 200);
    struct Case {
        std::vector<KMArrange*> before;
        std::vector<KMArrange*> found;
        bool shift, single;
        std::vector<KMArrange*> after;
    };
    const Case cases[] = {
        {{a, b}, {a}, true, true, {b}},       // Shift on a selected group deselects it
        {{a, b}, {a}, true, false, {a, b}},   // a Shift box does not
        {{b}, {a}, true, true, {b, a}},       // Shift adds an unselected one
        {{}, {a}, true, true, {a}},           // an empty selection takes it
        {{a, b}, {b}, false, true, {b}},      // without Shift: the found list
        {{a}, {}, true, true, {a}},           // nothing found: unchanged
        {{b}, {a, a}, false, false, {a}},     // found once per piece, selected once
        {{}, {a, a}, true, false, {a}},       // the same with Shift
    };
    for (const Case& k : cases) {
        Select({});
        for (KMArrange* g : k.before) h.Maker().AddSelect(g);
        MergeFoundGroups(h.Maker(), k.found, k.shift, k.single);
        EXPECT_EQ(Selection(), k.after);
    }
    EXPECT_EQ(FindGroupIndex({}, a), -1);
    EXPECT_EQ(FindGroupIndex({b, a}, a), 1);
    int32_t l = 7, t = 7, r = 7, bottom = 7;
    // An empty list leaves all four outputs untouched: 7 × 4 = 28.
    GetGroupsRect({}, l, t, r, bottom);
    EXPECT_EQ(l + t + r + bottom, 28);
    GetGroupsRect({b, a}, l, t, r, bottom);
    // The union of b and a: left of a, right of b, and the shared top and bottom.
    EXPECT_EQ(std::vector<int32_t>({l, t, r, bottom}),
              std::vector<int32_t>({100000, 100000, 400000, 200000}));
}

TEST_F(KMSwitchToolTest, ABoxSelectsATwoPieceGroupOnceAndMovesItOnce) {
    KMArrange* a = bench.Box(100, 100, 200, 200);
    auto second = std::make_unique<KMMarkEnding>(*a->GetAt(0));
    second->_Move(0, 150000);
    a->Add(std::move(second));
    // The group's rectangle is recomputed after the second piece is added, so the box and the hit
    // test see both pieces.
    a->_InitRect();
    h.press(50, 50);
    h.move(250, 400);
    h.click(250, 400);
    ASSERT_EQ(Selection(), std::vector<KMArrange*>{a});
    h.click(150, 150);
    h.move(450, 170);
    // The offset is (450 − 150, 170 − 150) = (300, 20), so the left becomes 400000 and the tops
    // 120000 and 270000.
    h.rclick(450, 170);  // put down exactly where dragged
    for (const int i : {0, 1}) {
        const KMOutline& o = a->GetAt(i)->GetCoarseOutline();
        EXPECT_EQ(o.m_left, 400000) << i;
        EXPECT_EQ(o.m_top, 120000 + i * 150000) << i;
    }
}

// Moving two selected groups onto a third puts them down clear of it, in one snapshot, and one
// undo restores the layer bytes exactly.
TEST_F(KMSwitchToolTest, AMoveIsOneSnapshotUndoneWhole) {
    KMArrange* a = bench.Box(100, 100, 200, 200);
    KMArrange* b = bench.Box(300, 100, 400, 200);
    KMArrange* c = bench.Box(800, 100, 900, 200);
    const std::string before = h.LayerBytes();
    h.press(50, 50);
    h.move(450, 250);
    h.click(450, 250);
    ASSERT_EQ(Selection(), (std::vector<KMArrange*>{a, b}));
    h.click(150, 150);  // on the selection: the move starts
    EXPECT_EQ(tool->GetMode(), KToolMSwitch::kModeMove);
    h.move(850, 450);
    h.Paint();
    h.WritePng("marker_switch_ghost.png");
    h.click(850, 450);  // onto c: put down clear of it
    EXPECT_FALSE(tool->HasPoints());
    EXPECT_EQ(h.Snapshots(), 1);
    EXPECT_EQ(h.Commands(), std::vector<uint32_t>{23});
    EXPECT_EQ(h.Modified(), 1);
    // Both moved by one vector.
    EXPECT_EQ(bench.Left(b) - bench.Left(a), 200000);
    EXPECT_EQ(bench.Top(b), bench.Top(a));
    EXPECT_NE(bench.Left(a), 100000);
    EXPECT_EQ(bench.Left(c), 800000);
    EXPECT_FALSE(bench.CheckOverlapsWithShapely("marker_switch_move.txt"));
    h.ExpectReloadIdentical();
    // One undo restores the whole move, matching the bytes from before the box.
    h.Undo()._Undo();
    EXPECT_EQ(h.LayerBytes(), before);
}

// The offset is (251 − 150, 130 − 150) = (101, −20), so a lands at 201000, 80000. It then spans to
// 301 against b's 300, and the overlap of 1.000 mm is reported with its caption.
TEST_F(KMSwitchToolTest, ARightClickDropsExactlyWithTheRightButtonReport) {
    h.Maker().GetSystemVar()->SetOverlapMessageTip(1);
    h.Maker().GetSystemVar()->SetRBOverlapMessageTip(1);
    KMArrange* a = bench.Box(100, 100, 200, 200);
    bench.Box(300, 100, 400, 200);
    h.click(150, 150);  // an unselected group: it alone, moving, ghost at once
    EXPECT_EQ(Selection(), std::vector<KMArrange*>{a});
    h.move(251, 130);
    h.rclick(251, 130);
    EXPECT_EQ(bench.Left(a), 201000);
    EXPECT_EQ(bench.Top(a), 80000);
    EXPECT_EQ(h.Snapshots(), 1);
    ASSERT_EQ(h.Prompt().Messages().size(), 1u);
    EXPECT_EQ(h.Prompt().Messages()[0], "重叠: 1.000 毫米");
    EXPECT_EQ(h.Prompt().Captions()[0], "重叠测试");
    // The overlap left by the drop is confirmed independently.
    EXPECT_TRUE(bench.CheckOverlapsWithShapely("marker_switch_rdrop.txt"));
    h.ExpectReloadIdentical();
}

// Copying with Ctrl skips the groups that share a UUID, so only a is copied, and the selection
// stays as it was. The mirror mode decides the copy's flags and where its corner point lies.
TEST_F(KMSwitchToolTest, CopiesLeaveSplitGroupsOutAndKeepTheSelection) {
    KMArrange* a = bench.Corner(100, 100, 200, 300);
    KMArrange* s1 = bench.Box(300, 100, 350, 200);
    KMArrange* s2 = bench.Box(350, 100, 400, 200);
    s1->SetUUID(12.5);
    s2->SetUUID(12.5);
    // Where the copy's right angle lies in its rectangle: plain at the top
    // left, mirrored top to bottom at the bottom left, left to right at the
    // top right.
    struct Case {
        int mode;
        bool left, reversed, atRight, atBottom;
    };
    const Case cases[] = {{0, true, false, false, false},
                          {1, false, false, false, true},
                          {2, false, true, true, false}};
    for (const Case& k : cases) {
        Select({a, s1, s2});
        h.click(150, 120);
        ASSERT_EQ(tool->GetMode(), KToolMSwitch::kModeMove);
        h.move(150, 1120);
        AnswerCopy(k.mode);
        h.click(150, 1120, kCtrl);
        // Only a's copy is added to the three groups.
        ASSERT_EQ(h.Bed().GetArrange().size(), 4u) << k.mode;
        KMArrange* copy = h.Bed().GetArrange().back().get();
        EXPECT_EQ(copy->GetSrcMarkEnding(), a->GetSrcMarkEnding());
        EXPECT_FALSE(copy->IsSplit());
        EXPECT_EQ(copy->GetPATLeft(), k.left) << k.mode;
        EXPECT_EQ(copy->GetPATRev(), k.reversed) << k.mode;
        const KMOutline& o = bench.Outline(copy);
        int32_t l = 0, t = 0, r = 0, b = 0;
        bench.Rect(copy, l, t, r, b);
        // The copy keeps a's 100 × 200 size, mirrored or not.
        EXPECT_EQ(r - l, 100000);
        EXPECT_EQ(b - t, 200000);
        EXPECT_EQ(o.x[0], k.atRight ? r : l) << k.mode;
        EXPECT_EQ(o.y[0], k.atBottom ? b : t) << k.mode;
        EXPECT_GT(t, 500000);  // near where the pointer put it
        EXPECT_EQ(Selection(), (std::vector<KMArrange*>{a, s1, s2}));
        EXPECT_FALSE(tool->HasPoints());
        h.ExpectReloadIdentical();
        // The copy is removed so that every case starts from the same three groups.
        h.Maker().CancelMarkEnding(h.Maker().TakeMarkEnding(copy));
    }
    // One snapshot per copy made.
    EXPECT_EQ(h.Snapshots(), 3);
    // Every queued dialog answer was used.
    EXPECT_EQ(h.Ui().PendingPrompts(), 0);
    // A cancelled dialog ends the move with nothing made.
    h.click(150, 120);
    h.move(150, 1120);
    h.click(150, 1120, kShift);
    EXPECT_EQ(h.Bed().GetArrange().size(), 3u);
    EXPECT_FALSE(tool->HasPoints());
    EXPECT_EQ(h.Snapshots(), 3);
}

// When no free place exists, the copies keep the pointer's offset and an overlap message is shown.
TEST_F(KMSwitchToolTest, CopiesWithoutAFreePlaceStayAtThePointerAndReportTheOverlap) {
    h.Maker().GetSystemVar()->SetOverlapMessageTip(1);
    KMArrange* a = bench.Box(100, 100, 200, 200);
    KMArrange* b = bench.Box(300, 100, 400, 200);
    // The bed is full: nothing fits anywhere.
    bench.Box(0, 0, KMToolHarness::kBedLength, KMToolHarness::kFabricWidth);
    Select({a, b});
    h.click(150, 150);
    h.move(450, 170);
    AnswerCopy(0);
    h.click(450, 170, kCtrl);
    ASSERT_EQ(h.Bed().GetArrange().size(), 5u);
    // The offset (300, 20) puts a's copy at 400000, 120000 and b's copy at 300000 + 300000 =
    // 600000.
    EXPECT_EQ(bench.Left(h.Bed().GetArrange()[3].get()), 400000);
    EXPECT_EQ(bench.Top(h.Bed().GetArrange()[3].get()), 120000);
    EXPECT_EQ(bench.Left(h.Bed().GetArrange()[4].get()), 600000);
    EXPECT_EQ(h.Snapshots(), 1);
    ASSERT_EQ(h.Prompt().Messages().size(), 1u);
    EXPECT_EQ(h.Prompt().Messages()[0].rfind("重叠: ", 0), 0u) << h.Prompt().Messages()[0];
    EXPECT_TRUE(bench.CheckOverlapsWithShapely("marker_switch_full.txt"));
    h.ExpectReloadIdentical();
}

// Deleting a selection that holds both pieces of a split group, plus another group, removes three
// groups in one snapshot. A delete with nothing selected records nothing.
TEST_F(KMSwitchToolTest, DeleteRemovesASplitPieceOnceAndSelectAllTakesEveryGroup) {
    KMArrange* s1 = bench.Box(100, 100, 150, 200);
    KMArrange* s2 = bench.Box(150, 100, 200, 200);
    KMArrange* other = bench.Box(300, 100, 400, 200);
    bench.Box(600, 100, 700, 200);
    s1->SetUUID(5.5);
    s2->SetUUID(5.5);
    // Selects all four groups.
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_EQ(Selection().size(), 4u);
    Select({s1, other, s2});
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(h.Snapshots(), 1);
    EXPECT_EQ(h.Commands(), std::vector<uint32_t>{23});
    EXPECT_EQ(tool->Delete(), 1);  // nothing selected: nothing recorded
    EXPECT_EQ(h.Snapshots(), 1);
    h.ExpectReloadIdentical();
}

TEST_F(KMSwitchToolTest, TheGhostIsXorAndTheBoxIsDotted) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    bench.Box(100, 100, 300, 200);
    KMArrange* b = bench.Corner(400, 100, 600, 300);
    h.Bed().GetMaterial().SetMatRatio(0.02, 0);
    Select({b});
    h.View().EraseBkgnd(nullptr);
    // copy() takes a deep copy, so the drawing below cannot change the reference image.
    const QImage clean = h.View().GetShownImage().GetImage().copy();
    DrawMoveGhost(h.View().GetKDC(), h.Maker(), 50000, 0);
    EXPECT_TRUE(h.View().GetShownImage().GetImage() != clean);
    DrawMoveGhost(h.View().GetKDC(), h.Maker(), 50000, 0);
    // Drawing the same ghost a second time gives back the clean image, as XOR drawing does.
    EXPECT_TRUE(h.View().GetShownImage().GetImage() == clean);
    // The box as it is dragged.
    h.press(50, 50);
    h.move(350, 250);
    h.WritePng("marker_switch_box.png");
    // The right side: black dots with gaps between them.
    const KDevicePoint top = h.ToDevice(350, 60), bottom = h.ToDevice(350, 240);
    // Counts the black pixels down the box's right edge, from y 60 to y 240.
    int black = 0;
    for (int y = top.y; y <= bottom.y; ++y) {
        if (h.View().GetShownImage().GetPixel(top.x, y) == KRgb(0, 0, 0)) ++black;
    }
    EXPECT_GT(black, 0);
    // Some but not all pixels are black, so the edge is broken into dots.
    EXPECT_LT(black, bottom.y - top.y + 1);
    h.click(350, 250);
    EXPECT_EQ(Selection().size(), 1u);
}
