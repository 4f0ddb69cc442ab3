// The parameter point tool and the digitized point conversion tool.
#include <gtest/gtest.h>

#include <vector>

#include "core/model/registry/kundomanage.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "drafttools/digitized/ktoolparampoint.h"
#include "drafttools/digitized/ktoolparampointtd.h"
#include "drafttools/tests/digitized/digitized_fixture.h"
#include "rules/axis/ksource2px.h"

namespace {

// Returns the point that a KBParamPointSource rule binds point to. It returns null when the
// point's rule is of another type; dynamic_cast of a null source also gives null.
KPoint* ParameterOf(const KPoint* point) {
    const auto* rule = dynamic_cast<const KBParamPointSource*>(point->GetSource());
    return rule ? rule->GetParamPoint() : nullptr;
}

}  // namespace

class ParamPoint : public DigitizedToolTest<KToolParamPoint> {
protected:
    void SetUp() override {
        p = Digitized("数字", 100, 320);
        x = Constructed(250, 420);
        y = Constructed(300, 420);
    }
    // Adds a point at (px, py) with a KSourceEmptyPoint rule. This gives the piece a constructed
    // point to bind digitized points to, unlike the points Digitized makes.
    KPoint* Constructed(double px, double py) {
        auto* point = new KPoint(px, py);
        p.piece->AddPoint(point);
        p.piece->AddSource(new KSourceEmptyPoint(point));
        return point;
    }
    // Drags a box from (x1, y1) to (x2, y2) with one move between the press and the release.
    void Box(double x1, double y1, double x2, double y2) {
        harness.Driver().press(x1, y1);
        harness.move(x2, y2);
        harness.Driver().release(x2, y2);
    }
    DigitizedPiece p;
    KPoint* x = nullptr;
    KPoint* y = nullptr;
};

TEST_F(ParamPoint, BoxedPointsBoundToAConstructedPointFollowIt) {
    Box(600, 400, 650, 450);  // nothing
    Box(300, 490, 340, 505);  // a hidden curve free point only
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_FALSE(tool->IsBoxMode());

    // The layer is saved before binding so that the single Undo at the end can be compared against
    // it.
    const std::string bytes = harness.LayerBytes();
    Box(90, 310, 410, 330);
    ASSERT_EQ(tool->Picks().Count(), 3);  // A, B and the rubber band
    harness.move(x->x, x->y);
    EXPECT_TRUE(harness.Paint());
    harness.click(x->x, x->y);
    EXPECT_EQ(ParameterOf(p.a), x);
    EXPECT_EQ(ParameterOf(p.b), x);
    EXPECT_EQ(tool->Selected(), (std::vector<KPoint*>{p.a, p.b}));
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_digitized_bound.png");
    // Moving x by 10 and recomputing moves both bound points by 10. They end at 110 and 410, so
    // they stood at 100 and 400 before.
    x->x += 10;
    harness.Document().CreateAll(nullptr);
    EXPECT_DOUBLE_EQ(p.a->x, 110);
    EXPECT_DOUBLE_EQ(p.b->x, 410);
    // One undo returns the layer to its state before the binding, even after the move and the
    // recompute.
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), bytes);
}

TEST_F(ParamPoint, ABoundPointIsBoundAgainAndDoubleClickSelectsIt) {
    harness.click(p.a->x, p.a->y);
    harness.click(p.b->x, p.b->y);  // another reference point: ignored
    harness.click(x->x, x->y);
    ASSERT_EQ(ParameterOf(p.a), x);
    // Clicking a bound point and then another constructed point rebinds it, so y replaces x.
    harness.click(p.a->x, p.a->y);
    harness.click(y->x, y->y);
    EXPECT_EQ(ParameterOf(p.a), y);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Selected().empty());
    // After the right click cleared the selection, a double click on a bound point selects it
    // without starting a pick.
    harness.dblclick(p.a->x, p.a->y);
    EXPECT_EQ(tool->Selected(), (std::vector<KPoint*>{p.a}));
    EXPECT_TRUE(tool->Picks().IsEmpty());
}

TEST_F(ParamPoint, RightClicksDropPicksThenSelectedThenTheDocumentSelection) {
    harness.click(p.a->x, p.a->y);
    harness.click(x->x, x->y);
    harness.click(p.b->x, p.b->y);
    KDocument::AddSelObject(p.c);
    // Cleared so that only the commands from the three right clicks are compared.
    harness.Commands().Clear();
    // Each right click drops one level: first the picks, then the tool's selection (the one bound
    // point), then the document selection. Only the last sends a command.
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(tool->Selected().size(), 1u);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Selected().empty());
    EXPECT_EQ(KDocument::GetSelObjectCount(), 1);
    harness.rclick(0, 0);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    EXPECT_EQ(harness.Commands().Commands(), (std::vector<KCommandEnum>{SelectionChanged}));
}

TEST_F(ParamPoint, DeleteUnbindsAfterYesAndSelectAllTakesTheBoundPoints) {
    // With nothing bound yet, SelectAll selects nothing.
    tool->SelectAll();
    EXPECT_TRUE(tool->Selected().empty());
    // One point is bound to x directly, and the box binds two more to y. SelectAll then finds all
    // three.
    Bound(*p.piece, 200, 400, x);
    Box(90, 310, 410, 330);
    harness.click(y->x, y->y);
    tool->SelectAll();
    EXPECT_EQ(tool->Selected().size(), 3u);
    // A refused delete changes nothing. The one snapshot counted comes from the binding click
    // above.
    prompt.QueueAnswer(false);
    tool->Delete();
    EXPECT_EQ(ParameterOf(p.a), y);
    EXPECT_EQ(undo.Snapshots(), 1);
    prompt.QueueAnswer(true);
    tool->Delete();
    EXPECT_EQ(prompt.Questions().back(), "是否删除选择参数化数据?");
    EXPECT_EQ(ParameterOf(p.a), nullptr);
    EXPECT_TRUE(KToolParamBase::GetParamObjectS(p.piece).empty());
    // Unbinding also removes the rule's constant data, so no constant is left.
    EXPECT_EQ(p.a->GetSource()->GetConstDataCount(), 0);  // "dx", "dy" gone
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
}

TEST_F(ParamPoint, PiecesNotDigitizedAreRefused) {
    // The Design piece is not digitized, so the click only adds the refusal message and makes no
    // pick.
    harness.Layer().SetSelFrame(Design());
    harness.click(100, 100);
    EXPECT_EQ(Messages(), "非数字层,不能作参数化!\n");
    EXPECT_TRUE(tool->Picks().IsEmpty());
}

class ParamPointTD : public DigitizedToolTest<KToolParamPointTD> {
protected:
    void SetUp() override {
        p = Digitized("数字", 100, 320);
        // X (250, 470) from C and K; Z (250, 320) from A and X.
        x = Ruled(new KPoint(250, 470), p.c, p.k);
        z = Ruled(new KPoint(250, 320), p.a, x);
    }
    // Adds point with a KSource2Px rule on first and second. The coordinates passed are where the
    // point starts, before any recompute.
    KPoint* Ruled(KPoint* point, KPoint* first, KPoint* second) {
        p.piece->AddPoint(point);
        p.piece->AddSource(new KSource2Px(point, first, second));
        return point;
    }
    void Box(double x1, double y1, double x2, double y2) {
        harness.Driver().press(x1, y1);
        harness.move(x2, y2);
        harness.Driver().release(x2, y2);
    }
    DigitizedPiece p;
    KPoint* x = nullptr;
    KPoint* z = nullptr;
};

TEST_F(ParamPointTD, ABoxConvertsAndSelectsExactlyTheConstructedPoints) {
    // Clicking a digitized point asks no question.
    harness.click(p.a->x, p.a->y);  // a digitized point
    EXPECT_TRUE(prompt.Questions().empty());
    // A box holding only digitized points shows the not-found message and takes no snapshot.
    Box(90, 310, 110, 330);  // digitized points only
    EXPECT_EQ(Messages(), "没找到参数点!\n");
    EXPECT_EQ(undo.Snapshots(), 0);

    const std::string bytes = harness.LayerBytes();
    prompt.QueueAnswer(true);
    // The box also holds C, but only the constructed point X is converted and selected.
    Box(240, 460, 410, 480);  // X and C
    EXPECT_EQ(prompt.Questions().back(), "是否转化为数字点?");
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    EXPECT_EQ(KDocument::GetAtSelObject(0), x);
    EXPECT_TRUE(KToolParamBase::IsFreePoint(x));
    EXPECT_TRUE(Sent(SelectionChanged));
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_FALSE(tool->IsBoxOpen());
    harness.ExpectReloadIdentical();

    // After conversion X no longer follows C, so only its own move of 5 counts: 250 + 5 = 255 with
    // y still 470. Z, still ruled by X, takes x 255.
    p.c->x += 10;  // a former parent: X stays
    x->x += 5;     // Z still follows X
    harness.Document().CreateAll(nullptr);
    EXPECT_DOUBLE_EQ(x->x, 255);
    EXPECT_DOUBLE_EQ(x->y, 470);
    EXPECT_DOUBLE_EQ(z->x, 255);
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), bytes);
}

TEST_F(ParamPointTD, AClickedConstructedPointIsConvertedAfterYes) {
    // A "no" answer leaves z constructed. Converting after "yes" keeps it at x 250, and unlike a
    // box it selects nothing.
    prompt.QueueAnswer(false);
    harness.click(z->x, z->y);
    EXPECT_FALSE(KToolParamBase::IsFreePoint(z));
    prompt.QueueAnswer(true);
    harness.click(z->x, z->y);
    EXPECT_TRUE(KToolParamBase::IsFreePoint(z));
    EXPECT_DOUBLE_EQ(z->x, 250);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    harness.ExpectReloadIdentical();
}
