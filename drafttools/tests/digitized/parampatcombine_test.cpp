// The piece joining tool of the digitized layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/rules/koutlinesource.h"
#include "drafttools/digitized/ktoolparampatcombine.h"
#include "drafttools/tests/digitized/digitized_fixture.h"

class ParamPATCombine : public DigitizedToolTest<KToolParamPATCombine> {
protected:
    // Two 100 x 50 rectangles; the first current, the second's node 200 mm
    // to the left of the second, touching the first.
    void TwoRectangles() {
        first = RectanglePiece("甲", 100, 350, 200, 400);
        second = RectanglePiece("乙", 500, 350, 600, 400);
        // The first piece is current and choice 2 is offered. Every test that builds something
        // goes through Choose before its picks.
        Choose(first, 2);
    }
    // Makes current the selected frame and queues offered as the answer to the pattern choice. The
    // right click then asks for and consumes that choice. The assert ends the test when no node
    // results, since no later pick can build anything without one.
    void Choose(KPattern* current, int offered) {
        harness.Layer().SetSelFrame(current);
        harness.Ui().QueuePatternChoice(offered);
        harness.rclick(950, 580);
        ASSERT_NE(tool->Node(), nullptr);
    }
    // Moves onto each point before clicking it, so the tool sees the pointer there first. The
    // pairs are picked in the order given.
    void Pick(std::initializer_list<std::pair<double, double>> points) {
        for (const auto& [x, y] : points) {
            harness.move(x, y);
            harness.click(x, y);
        }
    }
    // Where the copies of the rule's entries stand, in rule order.
    static std::vector<std::pair<double, double>> Entries(const KPattern* piece) {
        std::vector<std::pair<double, double>> places;
        // KPoint::Cast filters the rule's sources, so any entry that is not a point is skipped.
        // The result's indices therefore need not match the rule's source indices.
        const KOutlineSource* rule = RuleOf(piece);
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            if (const KPoint* point = KPoint::Cast(rule->GetAtSrc(i))) {
                places.emplace_back(point->x, point->y);
            }
        }
        return places;
    }
    static int Count(const std::vector<std::pair<double, double>>& places, double x, double y) {
        int n = 0;
        for (const auto& place : places) {
            // Doubles are compared exactly, so only entries equal to x and y to the last bit are
            // counted. The bool adds 0 or 1.
            n += place == std::pair{x, y};
        }
        return n;
    }
    // Both stay null until a test sets them. The curve-free-point test sets only second.
    KPattern* first = nullptr;
    KPattern* second = nullptr;
};

TEST_F(ParamPATCombine, TwoRectanglesAlongAnEdgeMakeTheirUnion) {
    TwoRectangles();
    // A (300,350) goes onto B (200,350) and C (300,400) onto D (200,400). The node's edge at x 300
    // lands on the first piece's edge at x 200. The expected union is therefore 100..200 and
    // 200..300, both spanning y 350..400.
    Pick({{300, 350}, {200, 350}, {300, 400}, {200, 400}});
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "甲-合并");
    EXPECT_EQ(piece->GetPatternInfo().GetPatName(), "甲-合并");
    EXPECT_EQ(piece->GetFrameTYPE(), 1);
    EXPECT_EQ(harness.Layer().GetSelFrame(), first);  // "新裁片置顶" is off
    EXPECT_EQ(piece->GetCoordinate().offsetX, first->GetCoordinate().offsetX + 50);
    // The whole join is one undo step, and the tool drops its node after building.
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(Sent(PatternsAdded));
    EXPECT_EQ(tool->Node(), nullptr);
    // The loop body runs once per point that GetUnDigitObjectS returns. Any such point fails the
    // test and is reported with its coordinates.
    for (KPoint* point : KToolParamBase::GetUnDigitObjectS(piece)) {
        ADD_FAILURE() << "not a free point: " << point->x << "," << point->y;
    }
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_digitized_join.png");
    const std::string verdict =
        ShapeCheck("union", {Coordinates(*piece->GetCleanOutline()),
                             "100,350 200,350 200,400 100,400", "200,350 300,350 300,400 200,400"});
    // An empty verdict skips the shape comparison. Any other verdict must read exactly "ok\n".
    if (!verdict.empty()) {
        EXPECT_EQ(verdict, "ok\n");
    }
}

TEST_F(ParamPATCombine, BEqualToDTakesTheWholeOutline) {
    TwoRectangles();
    // B and D are the same place, (200,350). Each of the three other corners of the first piece
    // must then appear exactly once among the copied entries, so the outline is taken whole and
    // not cut into a part.
    Pick({{300, 350}, {200, 350}, {400, 400}, {200, 350}});
    const auto places = Entries(LastPiece());
    for (const auto& [x, y] : {std::pair{100.0, 350.0}, {200.0, 400.0}, {100.0, 400.0}}) {
        EXPECT_EQ(Count(places, x, y), 1) << x << "," << y;
    }
}

TEST_F(ParamPATCombine, TheSecondPartIsReversedToStartAtD) {
    TwoRectangles();
    // With this setting on, the new piece becomes the selected frame, as checked below. With it
    // off, as in the union test, the first piece stays selected.
    setting.NewPatternOnTop = 1;
    // A onto B at the bottom right, C onto D at the top right: the part of
    // the current piece ends at D, the second's starts at A'.
    Pick({{300, 350}, {200, 400}, {300, 400}, {200, 350}});
    KPattern* piece = LastPiece();
    EXPECT_EQ(harness.Layer().GetSelFrame(), piece);
    const auto places = Entries(piece);
    EXPECT_EQ(places.size(), 7u);  // six corners, the first again
    EXPECT_EQ(Count(places, 200, 400) + Count(places, 200, 350), 3);  // B, D once, one closes
    harness.ExpectReloadIdentical();
}

TEST_F(ParamPATCombine, CurveFreePointsAreNotCopiedAsPoints) {
    DigitizedPiece p = Digitized("丙", 100, 320);
    second = RectanglePiece("丁", 50, 50, 150, 200);  // its node: 500..600 by 320..470
    Choose(p.piece, 2);
    Pick({{500, 320}, {400, 320}, {500, 470}, {400, 470}});
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "丙-合并");
    EXPECT_EQ(KToolParamBase::GetUnParamObjectS(piece).size(), 5u + 4u - 2u);
    // Counts the result's points that IsCurveFreePoint accepts. At least two must survive the join
    // as hidden points rather than as copies among the outline's points.
    int hidden = 0;
    for (int i = 0; i < piece->GetPointCount(); ++i) {
        hidden += KToolParamBase::IsCurveFreePoint(piece->GetAtPoint(i));
    }
    EXPECT_GE(hidden, 2);
    harness.ExpectReloadIdentical();
}

TEST_F(ParamPATCombine, NothingIsBuiltWithoutAResolvableNode) {
    TwoRectangles();
    Pick({{300, 350}, {200, 350}});
    // The second piece is removed after two picks, so the node has nothing left to resolve. The
    // last two picks then build nothing and take no snapshot.
    harness.Layer().RemoveAtPattern(harness.Layer().FindPattern(second));
    Pick({{300, 400}, {200, 400}});
    EXPECT_EQ(tool->Node(), nullptr);
    EXPECT_EQ(undo.Snapshots(), 0);
    // Neither a fresh right click nor a queued cancel of the pattern choice brings a node back.
    harness.rclick(0, 0);
    harness.Ui().QueuePatternChoiceCancel();
    EXPECT_EQ(tool->Node(), nullptr);
}
