/*
 * Checks the KOPEA helpers that find the piece under a point, convert between local and world
 * coordinates, and tell whether a layer still holds a piece. Each test starts from a fixture that
 * scrolls the harness view to the origin and adds two overlapping pieces. The static view state of
 * KFrame decides whether the lookups search at all, so the tests switch it between design,
 * all-pieces and one-piece views. The destructor puts it back to design so later tests start
 * alike.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/testing/ktoolharness.h"
#include "frame/tests/piecescene.h"
#include "frame/view/kopea.h"

namespace {

class KOPEATest : public testing::Test {
protected:
    KOPEATest() {
        harness.View().ScrollToPosition({0, 0});
        KLayer& layer = harness.Layer();
        // first spans 100..200 and second 150..250 on both axes, as the hit cases bear out, so the
        // square 150..200 belongs to both.
        first = AddPiece(layer, 100, 100, 100);
        second = AddPiece(layer, 150, 150, 100);
        dc = harness.View().GetKDC();
    }
    ~KOPEATest() override { KFrame::SetViewState(kViewDesign); }

    KToolHarness harness;
    KPattern* first = nullptr;
    KPattern* second = nullptr;
    KDC* dc = nullptr;
};

}  // namespace

TEST_F(KOPEATest, FindPatternInOnlyInTheAllPiecesView) {
    struct Case {
        KViewStateEnum state;
        double x, y;
        int found;  // 0 none, 1 first, 2 second
    };
    // The last two cases use a point inside first, so a miss there comes from the view state
    // alone.
    const Case cases[] = {
        {kViewAllPieces, 175, 175, 1},  // overlap: the earlier piece
        {kViewAllPieces, 230, 230, 2},
        {kViewAllPieces, 400, 400, 0},
        {kViewDesign, 120, 120, 0},
        {kViewOnePiece, 120, 120, 0},
    };
    for (const Case& c : cases) {
        KFrame::SetViewState(c.state);
        KPattern* expected = c.found == 1 ? first : c.found == 2 ? second : nullptr;
        EXPECT_EQ(KOPEA::FindPatternIn(dc, c.x, c.y), expected) << c.x;
    }
    // A piece is tried in its own place; one without a clean outline never.
    KFrame::SetViewState(kViewAllPieces);
    // Moving second 500 to the right carries its old point 230, 230 to 730, 230, where it is
    // found.
    second->SetCoordinate(KCoordinate(500, 0));
    EXPECT_EQ(KOPEA::FindPatternIn(dc, 730, 230), second);
    second->SetCleanOutline(nullptr);
    EXPECT_EQ(KOPEA::FindPatternIn(dc, 730, 230), nullptr);
    // 750, 250 is second's shifted corner, yet even with a tolerance of 4 nothing is taken once
    // the clean outline is gone.
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 750, 250, 4), nullptr);
}

TEST_F(KOPEATest, FindPatternOnTakesTheCurrentFrameOnlyWhenItIsAPiece) {
    KFrame::SetViewState(kViewAllPieces);
    // 200, 120 lies on first's right edge and 250, 240 on second's, both within the tolerance of
    // 4.
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 200, 120, 4), first);
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 250, 240, 4), second);
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 400, 400, 4), nullptr);

    // The one-piece view tries the current piece with the point as given.
    KFrame::SetViewState(kViewOnePiece);
    harness.Layer().SetSelFrame(second);
    second->SetCoordinate(KCoordinate(500, 0));
    // second was moved to x 500, yet 250, 240 still hits it, so its coordinate is not applied in
    // this view.
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 250, 240, 4), second);
    // first's edge is not tried, because only the selected piece is.
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 200, 120, 4), nullptr);

    // A plain frame is never taken for a piece.
    harness.Layer().SetSelFrame(harness.Layer().GetAtFrame(0));
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 250, 240, 4), nullptr);
    KFrame::SetViewState(kViewAllPieces);
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 600, 600, 4), nullptr);
    KFrame::SetViewState(kViewDesign);
    // In the design view even first's own edge gives nothing.
    EXPECT_EQ(KOPEA::FindPatternOn(dc, 200, 120, 4), nullptr);
}

TEST_F(KOPEATest, LocalAndWorldCoordinatesByViewState) {
    harness.Layer().SetSelFrame(second);
    // With second at 30, -20, local 10, 5 maps to world 40, -15 and back.
    second->SetCoordinate(KCoordinate(30, -20));
    for (KViewStateEnum state : {kViewDesign, kViewAllPieces}) {
        KFrame::SetViewState(state);
        double x = 10, y = 5;
        KOPEA::LToG(dc, x, y);
        EXPECT_DOUBLE_EQ(x, 40);
        EXPECT_DOUBLE_EQ(y, -15);
        KOPEA::GToL(dc, x, y);
        EXPECT_DOUBLE_EQ(x, 10);
        EXPECT_DOUBLE_EQ(y, 5);
    }
    KFrame::SetViewState(kViewOnePiece);
    double x = 10, y = 5;
    KOPEA::LToG(dc, x, y);
    KOPEA::GToL(dc, x, y);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 5);
}

TEST_F(KOPEATest, FindPatternLooksInThePiecesAndTheGroups) {
    EXPECT_TRUE(KOPEA::FindPattern(first));
    KLayer& layer = harness.Layer();
    // The removed piece is held in a unique_ptr, which keeps first alive and the pointer valid for
    // the group calls below.
    std::unique_ptr<KPattern> removed = layer.RemoveAtPattern(layer.FindPattern(first));
    EXPECT_FALSE(KOPEA::FindPattern(first));
    layer.GetAtPatternGroup(3)->AddPattern(first);
    EXPECT_TRUE(KOPEA::FindPattern(first));
    layer.GetAtPatternGroup(3)->RemovePattern(first);
    EXPECT_FALSE(KOPEA::FindPattern(first));
    // A null pointer is reported as not found.
    EXPECT_FALSE(KOPEA::FindPattern(nullptr));
}
