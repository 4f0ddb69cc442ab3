// The common behaviour of the digitized-layer tools (piece copy, drawing of
// free and bound points) and the point drag tool, driven in world millimetres.
#include <gtest/gtest.h>

#include <vector>

#include "core/model/rules/ksourceemptypoint.h"
#include "core/model/values/kdata.h"
#include "drafttools/digitized/ktoolparamdragmuti.h"
#include "drafttools/tests/digitized/digitized_fixture.h"
#include "frame/command/kcommandenum.h"
#include "frame/document/kdocument.h"

namespace {

// Writes the two values of the two-value dialog and confirms.
auto Values(double first, double second) {
    // InitValue with 1 writes each value into the dialog's fields, and returning 1 confirms, so
    // the point moves by (first, second).
    return [=](KData* x, KData* y) {
        x->InitValue(first, 1);
        y->InitValue(second, 1);
        return 1;
    };
}

}  // namespace

class ParamDrag : public DigitizedToolTest<KToolParamDragMuti> {
protected:
    void SetUp() override { p = Digitized("数字", 100, 320); }
    DigitizedPiece p;
};

// The design frame gives the first refusal and the piece holding a bound point gives the second.
// Each is a warning with its own caption, and neither reaches the flip choice or takes a snapshot.
TEST_F(ParamDrag, CopyRefusesDesignFramesAndPiecesNotFullyDigitized) {
    harness.Layer().SetSelFrame(Design());
    tool->Copy();
    harness.Layer().SetSelFrame(p.piece);
    KPoint* bound = Bound(*p.piece, 200, 360, p.a);
    tool->Copy();
    EXPECT_EQ(Messages(), "非数字层,不能作数字点转换!\n包含非数字化点或者已被参数化,不能复制!\n");
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{"数字点转换", "复制"}));
    EXPECT_EQ(prompt.Icons()[0], KPrompt::IconEnum::Warning);
    EXPECT_TRUE(harness.Ui().ChoiceRequests().empty());
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_NE(bound, nullptr);
}

// Choice 0 copies in place and choice 1 mirrors across a vertical line. After the mirror the
// copy's first point lies 300 to the right of its second, the width A-B, while y is kept. Each
// copy takes a snapshot, and a cancelled choice takes none.
TEST_F(ParamDrag, CopyFlipsAsChosen) {
    const struct {
        double choice;
        bool horizontal;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        const int before = Pieces();
        harness.Commands().Clear();
        harness.Layer().SetSelFrame(p.piece);
        harness.Ui().QueueChoice(c.choice);
        tool->Copy();
        ASSERT_EQ(Pieces(), before + 1) << c.choice;
        KPattern* copy = LastPiece();
        EXPECT_EQ(copy->GetName(), "复制数字");
        const KPoint* a = copy->GetAtPoint(0);
        const KPoint* b = copy->GetAtPoint(1);
        EXPECT_DOUBLE_EQ(a->y, p.a->y) << c.choice;  // never flipped vertically
        if (c.horizontal) {
            EXPECT_DOUBLE_EQ(a->x - b->x, p.b->x - p.a->x);
        } else {
            EXPECT_DOUBLE_EQ(a->x, p.a->x);
        }
        EXPECT_TRUE(Sent(PatternsAdded));
        harness.ExpectReloadIdentical();
    }
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.Ui().QueueChoiceCancel();
    tool->Copy();
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
}

// B is a free point and is drawn red. The bound point at (200, 360) is not red, and its rule
// refuses a drag (Draging returns 0). Moving A by 10 and rebuilding carries the bound point from
// 200 to 210, so it keeps its offset (100, 40) from A.
TEST_F(ParamDrag, FreePointsAreRedAndBoundPointsFollowTheirParameter) {
    KPoint* bound = Bound(*p.piece, 200, 360, p.a);
    const QImage image = Shown();
    EXPECT_EQ(ShownAt(image, p.b->x, p.b->y), QColor(255, 0, 0));
    EXPECT_NE(ShownAt(image, bound->x, bound->y), QColor(255, 0, 0));
    EXPECT_EQ(bound->GetSource()->Draging(30, 30), 0);
    p.a->x += 10;
    harness.Document().CreateAll(nullptr);
    EXPECT_DOUBLE_EQ(bound->x, 210);
    EXPECT_DOUBLE_EQ(bound->y, 360);
}

// A at (100, 320) is picked first. The press on K (250, 510) proposes K minus A, which is (150,
// 190), and confirming it unchanged puts A on K, clears the picks and takes one snapshot.
TEST_F(ParamDrag, SecondPressProposesTheOffsetToItsTarget) {
    harness.click(p.a->x, p.a->y);
    harness.move(240, 500);
    EXPECT_TRUE(harness.Paint());
    std::vector<double> proposed;
    auto keep = [&](KData* x, KData* y) {
        proposed = {x->GetValue(), y->GetValue()};
        return 1;
    };
    harness.Ui().QueueEdit(keep);
    harness.click(p.k->x, p.k->y);  // onto K
    EXPECT_EQ(proposed, (std::vector<double>{150, 190}));
    EXPECT_DOUBLE_EQ(p.a->x, 250);
    EXPECT_DOUBLE_EQ(p.a->y, 510);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();

    // With nothing under the press, the offset runs to the press itself: from B (400, 320) to
    // (430, 300) is (30, -20).
    harness.click(p.b->x, p.b->y);
    harness.move(430, 300);
    harness.Ui().QueueEdit(keep);
    harness.click(430, 300);  // into empty space
    EXPECT_EQ(proposed, (std::vector<double>{30, -20}));
    EXPECT_DOUBLE_EQ(p.b->x, 430);
}

// The box reaches only y 330, so it holds A and B but not C at 470, and the selection becomes
// those two.
TEST_F(ParamDrag, BoxSelectionMovesWithTheDraggedPointEachOnce) {
    harness.Driver().press(90, 310);
    harness.move(410, 330);
    EXPECT_TRUE(tool->IsBoxOpen());
    harness.WritePng("vzdraft_digitized_box.png");
    harness.Driver().release(410, 330);
    EXPECT_FALSE(tool->IsBoxOpen());
    ASSERT_EQ(KDocument::GetSelObjectCount(), 2);
    EXPECT_TRUE(Sent(SelectionChanged));
    KDocument::AddSelObject(Design()->GetAtLine(0));  // a line chosen elsewhere stays put
    const double lineX = Design()->GetAtLine(0)->x1;

    // Dragging C, which is not selected, moves C and each selected point once by (10, 5): A.x goes
    // 100 to 110, B.y 320 to 325 and C.x 400 to 410. The design line in the selection is left
    // alone.
    harness.click(p.c->x, p.c->y);  // a third point
    harness.Ui().QueueEdit(Values(10, 5));
    harness.click(450, 480);
    EXPECT_DOUBLE_EQ(p.a->x, 110);
    EXPECT_DOUBLE_EQ(p.b->y, 325);
    EXPECT_DOUBLE_EQ(p.c->x, 410);
    EXPECT_DOUBLE_EQ(Design()->GetAtLine(0)->x1, lineX);

    // Dragging the selected A by (-10, 0) moves A and B back. C was only picked, not selected, so
    // it stays at 410.
    harness.click(p.a->x, p.a->y);  // one of the selected
    harness.Ui().QueueEdit(Values(-10, 0));
    harness.click(0, 0);
    EXPECT_DOUBLE_EQ(p.a->x, 100);
    EXPECT_DOUBLE_EQ(p.b->x, 400);
    EXPECT_DOUBLE_EQ(p.c->x, 410);
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
}

// The first box takes A alone. With Shift the wider box toggles, so A goes out and B comes in,
// leaving B. The constructed point at y 340 lies outside both boxes.
TEST_F(ParamDrag, ShiftBoxTogglesAndOnlyReferencePointsCount) {
    KPoint* constructed = new KPoint(250, 340);
    p.piece->AddPoint(constructed);
    p.piece->AddSource(new KSourceEmptyPoint(constructed));  // a rule of another kind
    harness.Driver().press(90, 310);
    harness.move(110, 330);
    harness.Driver().release(110, 330);
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    harness.Driver().press(90, 310, KToolParamBase::kFlagShift);
    harness.move(410, 330, KToolParamBase::kFlagShift);
    harness.Driver().release(410, 330, KToolParamBase::kFlagShift);
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    EXPECT_EQ(KDocument::GetAtSelObject(0), p.b);

    // Curve free points (hidden) and constructed points are never taken.
    harness.Driver().press(160, 340);
    // This box takes in the constructed point (250, 340) and the hidden f1 and f2 at y 500, but
    // not K at 510, and it selects nothing.
    harness.move(340, 505);
    harness.Driver().release(340, 505);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
}

// A cancelled offset dialog leaves A in place, takes no snapshot and clears the picks. The right
// button after a pick clears them too, so the document stays unmodified.
TEST_F(ParamDrag, CancelAndRightButtonLeaveEverything) {
    harness.click(p.a->x, p.a->y);
    harness.Ui().QueueEditCancel();
    harness.click(200, 200);
    EXPECT_DOUBLE_EQ(p.a->x, 100);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.click(p.a->x, p.a->y);
    harness.rclick(200, 200);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_FALSE(harness.Document().IsModified());
}

// The layer's first piece is marked digitized, but each of its points the tool reports as
// unparameterised is bound to A. It has no free point left, so the second refusal follows the
// first.
TEST_F(ParamDrag, RefusesPiecesNotDigitizedOrWithoutFreePoints) {
    harness.Layer().SetSelFrame(Design());
    harness.click(100, 100);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.Layer().SetSelFrame(harness.Layer().GetAtPattern(0));  // not digitized
    harness.Layer().GetAtPattern(0)->SetFrameTYPE(1);
    for (KPoint* point : KToolParamBase::GetUnParamObjectS(harness.Layer().GetAtPattern(0))) {
        static_cast<KBParamPointSource*>(point->GetSource())->SetParamPoint(p.a);
    }
    harness.click(400, 100);
    EXPECT_EQ(Messages(), "非数字层,不能作数字点拖动!\n无数字点,不能作数字点拖动!\n");
}

// The single form is installed under its own id. With B already selected, a press on empty space
// neither picks nor opens a box, and dragging A by (5, 5) leaves B at 400.
TEST_F(ParamDrag, SingleFormMovesOnlyThePickedPoint) {
    auto* single = harness.Install(
        9999, std::make_unique<KToolParamDrag>(&harness.Document(), &harness.View()));
    KDocument::AddSelObject(p.b);
    harness.click(300, 200);  // nothing under it: no box
    EXPECT_TRUE(single->Picks().IsEmpty());
    harness.click(p.a->x, p.a->y);
    harness.Ui().QueueEdit(Values(5, 5));
    harness.click(0, 0);
    EXPECT_DOUBLE_EQ(p.a->x, 105);
    EXPECT_DOUBLE_EQ(p.b->x, 400);
    harness.ExpectReloadIdentical();
}
