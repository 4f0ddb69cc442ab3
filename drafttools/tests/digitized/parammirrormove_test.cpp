// The point mirror and move tools of the digitized layer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/model/registry/kundomanage.h"
#include "drafttools/digitized/ktoolparammirror.h"
#include "drafttools/digitized/ktoolparammove.h"
#include "drafttools/tests/digitized/digitized_fixture.h"

class ParamMirror : public DigitizedToolTest<KToolParamMirror> {
protected:
    void SetUp() override { p = Digitized("数字", 100, 320); }
    // These are the visible key points; the hidden f1 and f2 are checked separately.
    std::vector<KPoint*> Corners() { return {p.a, p.b, p.c, p.d, p.k}; }
    DigitizedPiece p;
};

// Hovering over C makes it the centre. A no to the grading question leaves B's record at 0.5 while
// the points turn half round C (400, 470), so A (100, 320) goes to (800 - 100, 940 - 320) = (700,
// 620).
TEST_F(ParamMirror, TwiceAboutAPointComesBack) {
    KMPointData* record = GradePoint(p.piece, p.b);
    record->SetXAngle(0.5);
    const std::string before = Places(Corners());
    const KPoint f1 = *p.f1;
    harness.move(p.c->x, p.c->y);
    EXPECT_EQ(tool->Center(), p.c);
    harness.WritePng("vzdraft_digitized_mirror_preview.png");
    prompt.QueueAnswer(false);  // the grading stays
    harness.click(p.c->x, p.c->y);
    EXPECT_EQ(prompt.Questions().back(), "包含点放码数据,是否旋转放码数据!");
    EXPECT_DOUBLE_EQ(record->GetXAngle(), 0.5);
    EXPECT_DOUBLE_EQ(p.c->x, 400);  // the centre stays
    EXPECT_NEAR(p.a->x, 700, 1e-6);
    EXPECT_NEAR(p.a->y, 620, 1e-6);
    EXPECT_NEAR(p.f1->x, 800 - f1.x, 1e-6);  // curve free points follow
    EXPECT_NEAR(p.f1->y, 940 - f1.y, 1e-6);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();

    // The second turn, answered yes, turns the record as well, so its angle moves off 0.5. Each
    // mirror takes a snapshot.
    prompt.QueueAnswer(true);
    harness.click(p.c->x, p.c->y);
    EXPECT_NE(record->GetXAngle(), 0.5);
    EXPECT_EQ(undo.Snapshots(), 2);
    // Half a turn is the constant 3.14159265358, so twice is a hair short of
    // a whole turn: the places come back within a micrometre.
    ExpectChecked("moved 0 0 '" + before + "' '" + Places(Corners()) + "'");
}

// A piece with a bound point and then the design frame give the two refusals in turn, with no
// snapshot and B unmoved.
TEST_F(ParamMirror, RefusesBoundAndConstructedPoints) {
    Bound(*p.piece, 200, 400, p.a);
    harness.click(p.a->x, p.a->y);
    harness.Layer().SetSelFrame(Design());
    harness.click(100, 100);
    EXPECT_EQ(Messages(),
              "包含非数字化点或者已被参数化,不能作数字镜像!\n非数字层,不能作数字镜像!\n");
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_DOUBLE_EQ(p.b->x, 400);
}

class ParamMove : public DigitizedToolTest<KToolParamMove> {
protected:
    void SetUp() override { p = Digitized("数字", 100, 320); }
    DigitizedPiece p;
};

// The bound point sits on a design point at (200, 400). A yes to the parameterised question lets A
// be picked. The press on the bound point lands A exactly there, a move of (100, 80) shared by B,
// C, K and the grain line (x 250 to 350), while the bound point stays put.
TEST_F(ParamMove, ToAnotherPointLandsExactlyThereAndCarriesTheGrainLine) {
    KPoint* bound = Bound(*p.piece, 200, 400, this->layer.a);  // bound to a design point
    prompt.QueueAnswer(true);
    harness.click(p.a->x, p.a->y);
    EXPECT_EQ(prompt.Questions().back(), "已经做过参数化,是否移动剩余数字化点?");
    harness.move(190, 390);
    EXPECT_TRUE(harness.Paint());
    harness.WritePng("vzdraft_digitized_move_preview.png");
    const std::string before = Places({p.b, p.c, p.k});
    harness.click(bound->x, bound->y);
    EXPECT_DOUBLE_EQ(p.a->x, 200);
    EXPECT_DOUBLE_EQ(p.a->y, 400);
    EXPECT_DOUBLE_EQ(bound->x, 200);  // only its parameter moves it
    EXPECT_DOUBLE_EQ(p.piece->GetSiLiuLineInfo().GetLine().x1, 350);
    EXPECT_DOUBLE_EQ(p.piece->GetSiLiuLineInfo().GetLine().x2, 350);
    ExpectChecked("moved 100 80 '" + before + "' '" + Places({p.b, p.c, p.k}) + "'");
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
}

// Each case starts from A's current place. With Shift still down the vector keeps only its longer
// part: (100, 20) gives (100, 0) and (15, 100) gives (0, 100). Releasing Shift before the press
// gives the raw (15, 100), and snapping ends after every press.
TEST_F(ParamMove, ShiftSnapsTheVectorWhileHeld) {
    const struct {
        double x, y;    // the second press, from A
        bool held;      // Shift still down at the press
        double dx, dy;  // the move
    } cases[] = {
        {100, 20, true, 100, 0},
        {15, 100, true, 0, 100},
        {15, 100, false, 15, 100},
    };
    for (const auto& c : cases) {
        const double x0 = p.a->x;
        const double y0 = p.a->y;
        harness.click(x0, y0);
        tool->OnKeyDown(KToolParamBase::kKeyShift, 1, 0);
        EXPECT_TRUE(tool->IsSnapping());
        if (!c.held) {
            tool->OnKeyUp(KToolParamBase::kKeyShift, 1, 0);
        }
        harness.move(x0 + c.x, y0 + c.y);
        harness.click(x0 + c.x, y0 + c.y);
        EXPECT_DOUBLE_EQ(p.a->x - x0, c.dx) << c.x;
        EXPECT_DOUBLE_EQ(p.a->y - y0, c.dy) << c.x;
        EXPECT_FALSE(tool->IsSnapping());
    }
    const KPoint b = *p.b;
    harness.click(p.a->x, p.a->y);
    // Control snaps to a diagonal: (80, 75) becomes two equal parts of more than 70 each, and B
    // moves with A.
    tool->OnKeyDown(KToolParamBase::kKeyControl, 1, 0);
    harness.click(p.a->x + 80, p.a->y + 75);
    EXPECT_GT(p.b->x - b.x, 70);
    EXPECT_NEAR(p.b->x - b.x, p.b->y - b.y, 1e-9);  // a diagonal
}

// Pressing A twice is a zero move that still takes a snapshot. From A (100, 320) to (150, 300) is
// (50, -20), taking B.x from 400 to 450, and two undos restore the layer's bytes.
TEST_F(ParamMove, AZeroVectorStillTakesOneSnapshotAndUndoRestores) {
    const std::string bytes = harness.LayerBytes();
    harness.click(p.a->x, p.a->y);
    harness.click(p.a->x, p.a->y);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.click(p.a->x, p.a->y);
    harness.click(150, 300);
    EXPECT_DOUBLE_EQ(p.b->x, 450);
    KUndoManage::Undo();
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), bytes);
}

// A no to the parameterised question picks nothing and shows no message, while a yes picks A and
// the right button drops it. Only the design frame's refusal produces a message.
TEST_F(ParamMove, RefusalsAndTheRightButton) {
    Bound(*p.piece, 200, 400, p.a);
    prompt.QueueAnswer(false);
    harness.click(p.a->x, p.a->y);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    prompt.QueueAnswer(true);
    harness.click(p.a->x, p.a->y);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.Layer().SetSelFrame(Design());
    harness.click(100, 100);
    EXPECT_EQ(Messages(), "非数字层,不能作数字层移动!\n");
    EXPECT_EQ(undo.Snapshots(), 0);
}
