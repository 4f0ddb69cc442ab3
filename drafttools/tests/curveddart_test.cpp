// The curved dart tool on a 200 x 100 rectangle (100..300 by 350..450),
// driven in world millimetres.
#include <gtest/gtest.h>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "drafttools/spread/ktoolpatcpleate.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"

// Fixture for the curved dart tool. The piece has a closed rectangle outline, with corner 0
// repeated at the end, plus two points on the top edge at y 350 and two inside at (200, 420) and
// (150, 400).
class CurvedDart : public PieceToolTest<KToolPATCPleate> {
protected:
    void SetUp() override {
        source = KToolLayer::Piece(harness.Layer(), Design(), "方");
        KPoint* corners[] = {Point(100, 350, source), Point(100, 450, source),
                             Point(300, 450, source), Point(300, 350, source)};
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        for (const auto& [x, y] : {std::pair{150.0, 350.0}, {250.0, 350.0}, {200.0, 420.0},
                                   {150.0, 400.0}}) {
            Point(x, y, source);
        }
        // Making the piece the current frame is what lets the tool work on it.
        harness.Layer().SetSelFrame(source);
    }
    // Each click is followed by a move 2 mm right and 9 mm down. The expected coordinates show
    // that this move does not shift a point already placed.
    void Clicks(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
            harness.move(x + 2, y + 9);
        }
    }
    KPatternData& Marks() { return source->GetPatternData(); }

    KPattern* source = nullptr;
};

// Each leg runs from a top-edge point, through one free point, to the inside point (200, 420).
TEST_F(CurvedDart, FromTheOutlineTheDartOpensOnItWithFreePointsBetween) {
    const int points = source->GetPointCount();
    Clicks({{150, 350}, {160, 380}, {200, 420}});
    EXPECT_TRUE(harness.Paint());
    ASSERT_EQ(tool->Leg(0).size(), 4u);
    EXPECT_DOUBLE_EQ(tool->Leg(0)[1]->x, 161);  // a free point 1 off the click
    EXPECT_DOUBLE_EQ(tool->Leg(0)[1]->y, 381);
    harness.rclick(200, 420);
    EXPECT_FALSE(tool->IsFirstLegActive());
    Clicks({{250, 350}, {240, 380}, {245, 390}});
    // The right click here removes the free point at (245, 390) rather than ending the leg, so the
    // second leg keeps three entries.
    harness.rclick(200, 420);  // takes the last free point back
    EXPECT_EQ(tool->Leg(1).size(), 3u);
    Clicks({{200, 420}});
    // Finishing the dart yields one pleat of kind 3 with six elements. The two legs that start on
    // the outline give two outer flags, and the shared inside end gives one inner flag. Each of
    // the two kept free points adds one point and one free-point rule.
    ASSERT_EQ(Marks().GetPleateDataCount(), 1);
    KPleateData* dart = Marks().GetAtPleateData(0);
    EXPECT_EQ(dart->GetKind(), 3);
    EXPECT_EQ(dart->GetElementCount(), 6);
    EXPECT_EQ(Marks().GetOuterFlagDataCount(), 2);
    EXPECT_EQ(Marks().GetInnerFlagDataCount(), 1);
    EXPECT_EQ(source->GetPointCount(), points + 2);
    EXPECT_EQ(Rules(KCurveFreePointSource::kSourceID).size(), 2u);
    EXPECT_EQ(KDocument::GetAtSelObject(0), dart);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(tool->Leg(0).empty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_curveddart.png");
}

// When both legs start at the inside point (150, 400), the dart is of kind 4, with no outer flags
// and two inner flags. A right click after a single point cancels the leg and leaves nothing.
TEST_F(CurvedDart, FromInsideTheDartIsClosedAndCancelLeavesNothing) {
    Clicks({{150, 400}});
    harness.rclick(150, 400);  // one point: cancel
    EXPECT_TRUE(tool->Leg(0).empty());
    Clicks({{150, 400}, {170, 430}, {200, 420}});
    harness.rclick(200, 420);
    Clicks({{150, 400}, {180, 390}, {200, 420}});
    ASSERT_EQ(Marks().GetPleateDataCount(), 1);
    EXPECT_EQ(Marks().GetAtPleateData(0)->GetKind(), 4);
    EXPECT_EQ(Marks().GetOuterFlagDataCount(), 0);
    EXPECT_EQ(Marks().GetInnerFlagDataCount(), 2);
    harness.ExpectReloadIdentical();
}
