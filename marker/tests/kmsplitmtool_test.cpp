#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/testing/gui_test_application.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolsplitm.h"

namespace {

class KMSplitMToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lengths over the lines are texts, which need fonts.
        EnsureGuiApplication();
        tool = h.Install(KToolSplitM::kId, std::make_unique<KToolSplitM>(h.View()));
        // The whole fabric and the dimension lines below it in sight.
        h.SetScale(0.35);
        for (double x : {500.0, 1200.0, 2000.0}) Grid().AddXSplit(x);
    }
    KSplitGrid& Grid() { return h.Bed().GetSplitGrid(); }
    // Where the dimension lines run: 10 pixels below the fabric.
    double LineY() { return KMToolHarness::kFabricWidth + h.View().GetKDC()->DToLLen(10); }
    void Pick(double x) { h.click(x, LineY()); }
    // The list's entries when the right button opens it.
    struct Listed {
        int lines = -1;
        std::vector<int> indexes;
        std::vector<int> signs;
    };
    void ExpectList(Listed& listed) {
        h.Ui().PushPrompt<KMeasureListPresenter>([&listed](KMeasureListPresenter& list) {
            listed.lines = list.m_grid.GetXSplitCount();
            listed.indexes = list.GetIndexes();
            listed.signs = list.GetSigns();
            return true;
        });
    }

    KMToolHarness h{"vzlay-split-measure"};
    KToolSplitM* tool = nullptr;
};

}  // namespace

TEST_F(KMSplitMToolTest, PicksEachSegmentOnceAndListsThemInOrder) {
    // The first move only takes the bed's lines.
    h.move(100, 100);
    EXPECT_TRUE(h.Ui().Cursors().empty());
    h.move(100, 100);
    EXPECT_EQ(h.Ui().Cursors().back(), KMBaseTool::kCursorPlain);
    h.move(1600, LineY());
    EXPECT_EQ(h.Ui().Cursors().back(), KToolSplitM::kCursorOnSegment);
    EXPECT_EQ(tool->IsIdeal(), 1);
    Pick(1600);
    Pick(250);
    Pick(1610);
    Pick(1600);
    EXPECT_EQ(tool->GetPicked(), (std::vector<int>{2, 0}));
    EXPECT_EQ(tool->IsIdeal(), 0);
    h.WritePng("marker_split_measure_picks.png");
    Listed listed;
    ExpectList(listed);
    h.rclick(800, 800);
    EXPECT_EQ(listed.lines, 3);
    EXPECT_EQ(listed.indexes, (std::vector<int>{2, 0}));
    EXPECT_EQ(listed.signs, (std::vector<int>{1, 1}));
    EXPECT_TRUE(tool->GetPicked().empty());
    // Without picks a right click opens nothing.
    h.rclick(800, 800);
    EXPECT_EQ(h.Ui().Ran().size(), 1u);
    EXPECT_EQ(h.Modified(), 0);
}

TEST_F(KMSplitMToolTest, ChangedLinesDropThePicks) {
    h.move(100, 100);
    Pick(850);
    ASSERT_EQ(tool->GetPicked(), (std::vector<int>{1}));
    // The X ruler moves the line at 1200 to 1300.
    h.Ui().PushPrompt<KAuxLinePresenter>([](KAuxLinePresenter& line) {
        line.m_dPosition = 1300;
        return true;
    });
    h.View().OnLButtonDown(KViewCore::kFlagLButton, {h.ToDevice(1200, 0).x, 1});
    ASSERT_EQ(Grid().GetAtXSplit(1), 1300);
    EXPECT_EQ(tool->GetPicked(), (std::vector<int>{1}));
    h.move(100, 100);
    EXPECT_TRUE(tool->GetPicked().empty());

    // A press right after a change, with no move between, picks from the
    // new lines.
    Pick(850);
    Grid().AddXSplit(3000);
    Pick(2500);
    EXPECT_EQ(tool->GetPicked(), (std::vector<int>{3}));
    Listed listed;
    ExpectList(listed);
    h.rclick(800, 800);
    EXPECT_EQ(listed.lines, 4);
    EXPECT_EQ(listed.indexes, (std::vector<int>{3}));
}

TEST_F(KMSplitMToolTest, NoVerticalLinesNothingToPick) {
    Grid().RemoveAllXSplit();
    Grid().AddYSplit(700);
    for (double x : {0.0, 250.0, 2500.0}) Pick(x);
    EXPECT_TRUE(tool->GetPicked().empty());
    h.rclick(800, 800);
    EXPECT_TRUE(h.Ui().Ran().empty());
}
