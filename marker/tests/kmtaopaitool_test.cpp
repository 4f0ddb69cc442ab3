/*
 * Tests the tao-pai tool by driving it with clicks through a tool harness, over groups built on a
 * bench. A first click stores a point. A second click copies every unsplit group, turned a half
 * turn about the centre of all groups, then shifted as a whole to a free place. The tool then
 * disarms and hands over to its linked hand-mark tool. If no free place is found, nothing changes
 * and the stored point stays for a retry. A right click after the first click disarms without
 * touching the bed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmgroupbench.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolhandmark.h"
#include "marker/tools/ktoolmtaopai.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KMTaoPaiToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hand-mark tool must be installed before Link can name it as the tool that takes over
        // after a placement.
        h.Install(KToolHandMark::kId, std::make_unique<KToolHandMark>(h.View()));
        tool = h.Install(KToolMTaoPai::kId, std::make_unique<KToolMTaoPai>(h.View()));
        h.View().GetToolCommands().Link(KToolMTaoPai::kId, KToolHandMark::kId);
    }
    // Counts every arrangement on the bed, split pieces included.
    size_t Groups() { return h.Bed().GetArrange().size(); }
    KTool* Current() { return h.View().GetToolCommands().GetCurrTool(); }

    KMToolHarness h{"vzlay-taopai"};
    KMGroupBench bench{h};
    KToolMTaoPai* tool = nullptr;
};

}  // namespace

// With no groups, the clicks neither store a point nor disarm the tool.
TEST_F(KMTaoPaiToolTest, WithoutGroupsClicksDoNothing) {
    h.click(100, 100);
    h.click(300, 100);
    EXPECT_TRUE(tool->IsArmed());
    EXPECT_FALSE(tool->HasPoints());
    EXPECT_EQ(Current(), tool);
    EXPECT_EQ(Groups(), 0u);
}

TEST_F(KMTaoPaiToolTest, TwoClicksOnOneSpotTurnTheCopyOverTheMarker) {
    // The three boxes span 100..400 by 100..400, so their shared centre is ((100+400)/2,
    // (100+400)/2) = (250, 250).
    KMArrange* a = bench.Corner(100, 100, 300, 400);
    KMArrange* s1 = bench.Box(300, 300, 350, 400);
    KMArrange* s2 = bench.Box(350, 300, 400, 400);
    // s1 and s2 share one UUID and are treated as pieces of one split group, which the tool does
    // not copy.
    s1->SetUUID(8.5);
    s2->SetUUID(8.5);
    // The centre of all three, split ones included: (250, 250).
    h.click(200, 300);
    // The first click only stores the point; the layer is not yet marked modified.
    EXPECT_TRUE(tool->HasPoints());
    EXPECT_EQ(h.Modified(), 0);
    h.click(200, 300);
    // Three groups plus a single copy of a, since the split pieces are not copied.
    ASSERT_EQ(Groups(), 4u);
    EXPECT_FALSE(tool->IsArmed());
    EXPECT_EQ(h.Snapshots(), 1);
    EXPECT_EQ(h.Modified(), 1);
    EXPECT_EQ(h.Commands(), std::vector<uint32_t>{23});
    EXPECT_NE(Current(), tool);  // on to the linked tool
    // The copy is its original turned a half turn about the centre, then
    // moved by the adjustment as a whole.
    const KMArrange* copy = h.Bed().GetArrange()[3].get();
    const KMOutline& o = bench.Outline(copy);
    const KMOutline& from = bench.Outline(a);
    // A half turn about (250, 250) maps x to 2·250000 − x in outline units. dx and dy are the
    // offset left over at the first vertex, and the loop checks that every vertex carries that
    // same offset.
    const int32_t dx = o.x[0] - (500000 - from.x[0]);
    const int32_t dy = o.y[0] - (500000 - from.y[0]);
    ASSERT_EQ(o.x.size(), from.x.size());
    for (size_t k = 0; k < o.x.size(); ++k) {
        EXPECT_EQ(o.x[k], 500000 - from.x[k] + dx) << k;
        EXPECT_EQ(o.y[k], 500000 - from.y[k] + dy) << k;
    }
    EXPECT_FALSE(copy->IsSplit());
    // The half turn flips the PAT reverse flag but keeps the left flag and the source piece.
    EXPECT_EQ(copy->GetPATRev(), !a->GetPATRev());
    EXPECT_EQ(copy->GetPATLeft(), a->GetPATLeft());
    EXPECT_EQ(copy->GetSrcMarkEnding(), a->GetSrcMarkEnding());
    EXPECT_FALSE(bench.CheckOverlapsWithShapely("marker_taopai_placed.txt"));
    h.ExpectReloadIdentical();
    // Disarmed: nothing more until the next Enter.
    h.View().GetToolCommands().SetCurrTool(KToolMTaoPai::kId);
    EXPECT_TRUE(tool->IsArmed());
}

TEST_F(KMTaoPaiToolTest, SplitGroupsArePreviewedTurnedButNotCopied) {
    // Needs a widget application because the test reads the rendered view.
    VZ_REQUIRE_WIDGET_APPLICATION();
    bench.Box(100, 100, 200, 200);
    KMArrange* s1 = bench.Box(300, 300, 350, 400);
    KMArrange* s2 = bench.Box(350, 300, 400, 400);
    s1->SetUUID(2.5);
    s2->SetUUID(2.5);
    // The centre is (250, 250): the split piece shows turned at
    // (100..200, 100..200) moved down by 300.
    const KDevicePoint edge = h.ToDevice(100, 420);
    const KDevicePoint inside = h.ToDevice(150, 420);
    h.click(100, 100);
    // Draws the view once so the baseline pixels are read before the preview exists.
    h.View().EraseBkgnd(nullptr);
    const KSurface& shown = h.View().GetShownImage();
    const KColorRef edgeBefore = shown.GetPixel(edge.x, edge.y);
    const KColorRef insideBefore = shown.GetPixel(inside.x, inside.y);
    h.move(100, 400);
    h.WritePng("marker_taopai_preview.png");
    EXPECT_NE(h.View().GetShownImage().GetPixel(edge.x, edge.y), edgeBefore);
    // Only the preview's outline is drawn; its inside keeps the old pixels.
    EXPECT_EQ(h.View().GetShownImage().GetPixel(inside.x, inside.y), insideBefore);
    h.click(100, 400);
    ASSERT_EQ(Groups(), 4u);
    EXPECT_FALSE(h.Bed().GetArrange()[3]->IsSplit());
}

TEST_F(KMTaoPaiToolTest, WithoutAFreePlaceTheBedStaysAndTheNextClickRetries) {
    // A bed of 300 by 300 mm full of pieces; all but the first are split,
    // so only that one is copied, onto the far corner.
    h.Bed().GetBedInfo().SetLength(300);
    h.Bed().GetMaterial().SetMatWidth(300);
    KMArrange* corner = nullptr;
    // Tiles are laid row by row: i % 3 gives the column and i / 3 the row. The loop ends with
    // corner holding tile 8 at (200..300, 200..300).
    for (int i = 0; i < 9; ++i) {
        const double x = 100 * (i % 3), y = 100 * (i / 3);
        KMArrange* tile = bench.Box(x, y, x + 100, y + 100);
        if (i > 0) tile->SetUUID(4.5);
        corner = tile;
    }
    const std::string before = h.LayerBytes();
    // Turned about the bed's centre (150, 150), tile 0 at 0..100 would land on 200..300. That spot
    // is taken, so this attempt fails.
    h.click(50, 50);
    h.click(50, 50);
    EXPECT_TRUE(h.LayerBytes() == before);
    EXPECT_TRUE(tool->IsArmed());
    // After the failure the tool keeps its point and stays armed, so one more click retries.
    EXPECT_TRUE(tool->HasPoints());
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_EQ(h.Modified(), 0);
    // The far corner freed, the same pick places the copy there.
    h.Bed().RemoveArrange(corner);
    h.click(50, 50);
    // Eight tiles remain, plus the copy.
    ASSERT_EQ(Groups(), 9u);
    EXPECT_EQ(bench.Left(h.Bed().GetArrange().back().get()), 200000);
    EXPECT_EQ(bench.Top(h.Bed().GetArrange().back().get()), 200000);
    EXPECT_FALSE(tool->IsArmed());
    EXPECT_FALSE(bench.CheckOverlapsWithShapely("marker_taopai_retry.txt"));
}

TEST_F(KMTaoPaiToolTest, ARightClickAfterTheFirstClickDisarms) {
    bench.Box(100, 100, 200, 200);
    // A right click before any point is stored leaves the tool armed and the layer unmarked.
    h.rclick(150, 150);  // without points: nothing
    EXPECT_TRUE(tool->IsArmed());
    EXPECT_EQ(h.Modified(), 0);
    const std::string before = h.LayerBytes();
    h.click(150, 150);
    h.move(400, 150);
    // Disarming marks the layer modified and records a command, but leaves the bed bytes unchanged
    // and takes no snapshot.
    h.rclick(400, 150);
    EXPECT_TRUE(h.LayerBytes() == before);
    EXPECT_FALSE(tool->IsArmed());
    EXPECT_FALSE(tool->HasPoints());
    EXPECT_EQ(h.Modified(), 1);
    EXPECT_EQ(h.Commands(), std::vector<uint32_t>{23});
    EXPECT_EQ(h.Snapshots(), 0);
    h.click(150, 150);  // disarmed
    EXPECT_FALSE(tool->HasPoints());
    EXPECT_EQ(Current(), tool);
}
