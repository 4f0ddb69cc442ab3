// The seam walking tool: a second piece's node walked along the current
// piece's outline, fixed, and a point of the second piece matched.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/model/geometry/kmath.h"
#include "drafttools/digitized/ktoolparamgdfh.h"
#include "drafttools/tests/digitized/digitized_fixture.h"

class ParamGDFH : public DigitizedToolTest<KToolParamGDFH> {
protected:
    // The second piece is made before the digitized one, so it is the last but one. The right
    // button then offers the pieces, and the queued index makes it the node.
    void SetUp() override {
        second = RectanglePiece("乙", 50, 50, 150, 100);  // its node: 500..600 by 320..370
        second->SetFrameTYPE(1);
        p = Digitized("甲", 100, 320);
        harness.Ui().QueuePatternChoice(Pieces() - 2);  // the last but one offered
        harness.rclick(950, 580);
        ASSERT_NE(tool->Node(), nullptr);
        ASSERT_EQ(tool->Node()->pattern, second);
    }
    // Walks from the node's first corner put on B.
    void StartAtB() {
        // The press on the node's corner (500, 320) takes the corner, and the press on B puts it
        // there and starts the walk.
        harness.click(500, 320);
        harness.move(p.b->x, p.b->y);
        harness.click(p.b->x, p.b->y);
        ASSERT_TRUE(tool->Node()->walking);
    }
    // The walk is computed for the node's mouse place after the move and must succeed.
    KToolParamGDFH::KWalk WalkTo(double x, double y) {
        harness.move(x, y);
        KToolParamGDFH::KWalk walk;
        EXPECT_TRUE(tool->WalkPATNode(tool->Node()->mouse, walk));
        return walk;
    }
    // The clean outline is closed by repeating its first point, so the closing edge D-A counts in
    // the length.
    double Perimeter() {
        KPolyline closed;
        closed.m_x = p.piece->GetCleanOutline()->m_x;
        closed.m_y = p.piece->GetCleanOutline()->m_y;
        closed.m_x.push_back(closed.m_x.front());
        closed.m_y.push_back(closed.m_y.front());
        return closed.GetLength();
    }
    KPattern* second = nullptr;
    DigitizedPiece p;
};

// Walking onto B itself has zero length, and shifting the node start by the walk puts it on B
// (400, 320).
TEST_F(ParamGDFH, WalkingOntoTheStartShowsNothingWalked) {
    EXPECT_DOUBLE_EQ(tool->Node()->points[0].x, 500);
    EXPECT_DOUBLE_EQ(tool->Node()->points[0].y, 320);
    StartAtB();
    const KToolParamGDFH::KWalk walk = WalkTo(p.b->x, p.b->y);
    EXPECT_NEAR(walk.length, 0, 1e-9);
    KPoint start = tool->Node()->nodeStart;
    start.Move(walk.dx, walk.dy);
    EXPECT_NEAR(start.x, 400, 1e-9);
    EXPECT_NEAR(start.y, 320, 1e-9);
    EXPECT_TRUE(harness.Paint());
}

// From B, (400, 350) is 30 down B-C. (390, 320) is 10 back along B-A, which going forward is the
// whole outline less 10, until Shift reverses the direction.
TEST_F(ParamGDFH, BackwardsPastTheStartGoesTheLongWayUnlessReversed) {
    StartAtB();
    EXPECT_NEAR(WalkTo(400, 350).length, 30, 1e-6);
    EXPECT_NEAR(WalkTo(390, 320).length, Perimeter() - 10, 1e-6);
    harness.key(KToolParamBase::kKeyShift);
    EXPECT_TRUE(tool->IsReverse());
    EXPECT_NEAR(WalkTo(390, 320).length, 10, 1e-6);
    harness.WritePng("vzdraft_digitized_walk.png");
    harness.rclick(390, 320);  // stops walking, keeps the node
    ASSERT_NE(tool->Node(), nullptr);
    EXPECT_FALSE(tool->Node()->walking);
}

// The walk to D is B-C (150) plus the curve, longer than the node's 300 perimeter. With, say, a
// walk of 480, the arc is fmod(120, 300) = 120.
TEST_F(ParamGDFH, AWalkLongerThanTheNodeWrapsRoundIt) {
    StartAtB();
    const KToolParamGDFH::KWalk walk = WalkTo(p.d->x, p.d->y);
    ASSERT_GT(walk.length, 300);  // the node's perimeter
    EXPECT_NEAR(walk.nodeArc, std::fmod(600 - walk.length, 300), 1e-6);
    // The node point at that arc position touches the contact point.
    KPolygon placed = walk.outline;
    double x = walk.contact.x;
    double y = walk.contact.y;
    EXPECT_GE(placed.MapPoint(&x, &y), 0);
    EXPECT_NEAR(std::hypot(x - walk.contact.x, y - walk.contact.y), 0, 1e-6);
}

// A zero walk onto B is fixed by a press. The walked corner is then matched to C, which moves the
// second piece's node point 1.
TEST_F(ParamGDFH, APointMatchMovesTheSecondPiecesPointAndResetsTheNode) {
    StartAtB();
    WalkTo(p.b->x, p.b->y);
    harness.click(p.b->x, p.b->y);  // fixed
    const KToolParamGDFH::PATTERN_NODE placed = *tool->Node();
    ASSERT_TRUE(placed.placed);
    const KPoint corner = placed.points[1];  // the second's top right, walked
    harness.click(corner.x, corner.y);
    ASSERT_EQ(tool->Picks().Count(), 2);
    harness.move(p.c->x, p.c->y);
    harness.click(p.c->x, p.c->y);
    KPoint* moved = KToolParamPATCombine::GetNodePoint(second, 1);
    // Adding back the shift and the walk shift puts the moved point in the walked frame. The check
    // is given the placed centre and the walk angle along with that place and C.
    KPoint back(moved->x + placed.shift.x + placed.walkShift.x,
                moved->y + placed.shift.y + placed.walkShift.y);
    ExpectChecked("turned " + Num(placed.center.x) + " " + Num(placed.center.y) + " " +
                  Num(placed.walkAngle) + " '" + Places({&back}) + "' '" + Places({p.c}) + "'");
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    // After the match the node is rebuilt unplaced from the piece, with its corner at the moved
    // point plus the plain shift.
    ASSERT_NE(tool->Node(), nullptr);
    EXPECT_FALSE(tool->Node()->placed);
    EXPECT_DOUBLE_EQ(tool->Node()->points[1].x, moved->x + tool->Node()->shift.x);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
}

// Removing the second piece while its corner is picked clears the node and the picks by the next
// paint.
TEST_F(ParamGDFH, TheNodeGoesWithItsPiece) {
    harness.click(500, 320);
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.Layer().RemoveAtPattern(harness.Layer().FindPattern(second));
    harness.click(400, 320);
    harness.move(450, 300);
    harness.Paint();
    EXPECT_EQ(tool->Node(), nullptr);
    EXPECT_TRUE(tool->Picks().IsEmpty());
}

// A bound point on the current piece refuses the start with a plain message: an empty caption and
// no icon.
TEST_F(ParamGDFH, BoundPointsRefuseTheStart) {
    Bound(*p.piece, 200, 400, p.a);
    harness.click(500, 320);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(Messages(), "已经做过参数化,不能做缝合处理!\n");
    EXPECT_EQ(prompt.Captions().back(), "");
    EXPECT_EQ(prompt.Icons().back(), KPrompt::IconEnum::None);
}
