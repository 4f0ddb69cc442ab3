#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/grading/ktoolautomark.h"
#include "drafttools/grading/ktoolmodifymark.h"
#include "drafttools/tests/graded_piece_tool_test.h"
#include "frame/command/kcommandenum.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kdeleteobject.h"

namespace {

// The layer's curved piece, current, graded by points over five sizes (the
// third the base): the curve's middle point R moves 30 mm down per size.
class ModifyMark : public GradedPieceToolTest<KToolModifyMark> {
protected:
    ModifyMark() {
        UseGradedPiece(layer.curved, 5, 2, 1);
        GradePoint(2, 0, 30);
        Grade(0);
        tool->Enter();
    }

    KMarkEnding* Graded(int size) { return Marks().GetAtMarkEnding(size); }
    // Grades with the viewer; true when it graded.
    bool Grade(int ask) {
        KToolAutoMark viewer(&harness.Document(), &harness.View());
        return viewer.CreateMark(piece, 1, ask);
    }
    const KCurveSource* CurrentRule() {
        KPolyline* curve = tool->GetCurrentCurve();
        return curve ? dynamic_cast<const KCurveSource*>(curve->GetSource()) : nullptr;
    }
    // Chooses the base size's curve by a click on its lowest point.
    void ChooseBaseCurve() {
        harness.click(800, 250);
        ASSERT_NE(CurrentRule(), nullptr);
    }
};

TEST_F(ModifyMark, TabStepsThroughTheSizesAndEscShowsAll) {
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        harness.key(KToolModifyMark::kKeyTab);
        seen.push_back(tool->GetSizeFilter());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, -1}));
    harness.key(KToolModifyMark::kKeyTab);
    harness.key(KToolModifyMark::kKeyTab);
    harness.key(KToolModifyMark::kKeyEscape);
    EXPECT_EQ(tool->GetSizeFilter(), -1);
}

// A dragged control point reshapes that size's graded outlines, sets the
// lock (so the viewer asks before grading again), and leaves the piece's
// own outlines as they were.
TEST_F(ModifyMark, AControlDragReshapesTheGradedPieceAndLocks) {
    const KPolygon clean = *piece->GetCleanOutline();
    const KPolygon coarse = *piece->GetCoarseOutline();
    const KPolygon before = Graded(2)->GetCleanOutline();
    ChooseBaseCurve();
    EXPECT_EQ(tool->GetCurves().size(), 5u);  // one curved stretch per size
    const KCurveSource* rule = CurrentRule();
    ASSERT_GE(rule->GetPointSize(), 3);
    const KPoint* inner = rule->GetAtPoint(rule->GetPointSize() / 2);
    const double x = inner->x;
    const double y = inner->y;
    const int snapshots = undo.Snapshots();
    harness.Driver().press(x, y);
    harness.move(x, y + 20);
    harness.Driver().release(x, y + 20);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_EQ(Marks().GetLocked(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    const KPolygon& after = Graded(2)->GetCleanOutline();
    double lowest = 0;
    for (const double v : after.m_y) {
        lowest = std::max(lowest, v);
    }
    double lowestBefore = 0;
    for (const double v : before.m_y) {
        lowestBefore = std::max(lowestBefore, v);
    }
    EXPECT_GT(lowest, lowestBefore + 5);
    EXPECT_EQ(piece->GetCleanOutline()->m_x, clean.m_x);
    EXPECT_EQ(piece->GetCleanOutline()->m_y, clean.m_y);
    EXPECT_EQ(piece->GetCoarseOutline()->m_x, coarse.m_x);
    EXPECT_EQ(piece->GetCoarseOutline()->m_y, coarse.m_y);
    harness.ExpectReloadIdentical();
    harness.WritePng("modifymark_edited.png");

    prompt.QueueAnswer(false);
    EXPECT_FALSE(Grade(1));
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_EQ(prompt.Questions().back(), KToolAutoMark::kLockedQuestion);
}

// A click on the curve between control points inserts one and drags it; a
// right click on an end removes nothing and applies; on an inner point it
// removes it.
TEST_F(ModifyMark, ControlPointsAreInsertedAndRemoved) {
    ChooseBaseCurve();
    const KCurveSource* rule = CurrentRule();
    const int count = rule->GetPointSize();
    KPolyline* curve = tool->GetCurrentCurve();
    // A curve vertex halfway between two control points.
    const size_t middle = curve->m_x.size() / 2 + 2;
    const double x = curve->m_x[middle];
    const double y = curve->m_y[middle];
    harness.Driver().press(x, y);
    EXPECT_EQ(rule->GetPointSize(), count + 1);
    harness.Driver().release(x, y);
    EXPECT_EQ(Marks().GetLocked(), 1);

    Marks().SetLocked(0);
    const KPoint* first = rule->GetAtPoint(0);
    harness.rclick(first->x, first->y);
    EXPECT_EQ(rule->GetPointSize(), count + 1);
    EXPECT_EQ(Marks().GetLocked(), 1);
    const KPoint* second = rule->GetAtPoint(1);
    harness.rclick(second->x, second->y);
    EXPECT_EQ(rule->GetPointSize(), count);
    harness.ExpectReloadIdentical();

    // Elsewhere a right click lets the curve go.
    harness.rclick(600, 380);
    EXPECT_EQ(tool->GetCurrentCurve(), nullptr);
}

// With a curve chosen, a graded grain line is dragged; its release sets the
// lock without an undo step. A double click on a graded outline shows only
// that size.
TEST_F(ModifyMark, GrainLinesAreDraggedAndADoubleClickChoosesTheSize) {
    ChooseBaseCurve();
    KComline& grain = Graded(0)->GetSiliuLine();
    ASSERT_EQ(grain.m_x.size(), 2u);
    const double x = (grain.m_x[0] + grain.m_x[1]) / 2;
    const double y = (grain.m_y[0] + grain.m_y[1]) / 2;
    const double x0 = grain.m_x[0];
    const int snapshots = undo.Snapshots();
    harness.Driver().press(x, y);
    harness.move(x + 30, y);
    harness.Driver().release(x + 30, y);
    EXPECT_NEAR(grain.m_x[0], x0 + 30, 1);
    EXPECT_EQ(Marks().GetLocked(), 1);
    EXPECT_EQ(undo.Snapshots(), snapshots);
    harness.ExpectReloadIdentical();

    harness.rclick(600, 380);  // the curve let go
    // The vertex of size 3's outline farthest from the top edge.
    const KPolygon& outline = Graded(3)->GetCleanOutline();
    const auto far = std::max_element(outline.m_y.begin(), outline.m_y.end());
    const auto at = static_cast<size_t>(far - outline.m_y.begin());
    harness.dblclick(outline.m_x[at], outline.m_y[at]);
    EXPECT_EQ(tool->GetSizeFilter(), 3);
    harness.dblclick(800, 250);  // only with all sizes shown
    EXPECT_EQ(tool->GetSizeFilter(), 3);
}

// Curves over graded pieces that were graded again are let go at the next
// press.
TEST_F(ModifyMark, RegradingDropsTheCurvesOverTheOldPieces) {
    ChooseBaseCurve();
    Grade(0);
    harness.rclick(600, 380);
    EXPECT_EQ(tool->GetCurrentCurve(), nullptr);
    harness.click(800, 250);
    EXPECT_NE(tool->GetCurrentCurve(), nullptr);
    EXPECT_EQ(tool->GetCurves().size(), 5u);
}

// A new grading may lie where the old one lay: a graded piece that now
// holds another outline than its curves were made over gets new curves.
TEST_F(ModifyMark, AGradedPieceHoldingAnotherOutlineGetsNewCurves) {
    ChooseBaseCurve();
    // The base size replaced in place by a copy 40 mm lower.
    KMarkEnding lower = *Graded(2);
    for (KPolygon* outline : {&lower.GetHalfClean(), &lower.GetCleanOutline()}) {
        for (double& y : outline->m_y) {
            y += 40;
        }
    }
    *Graded(2) = lower;
    harness.rclick(600, 380);
    EXPECT_EQ(tool->GetCurrentCurve(), nullptr);
    for (int i = 0; i < 3; ++i) {
        harness.key(KToolModifyMark::kKeyTab);
    }
    ASSERT_EQ(tool->GetSizeFilter(), 2);
    harness.click(800, 290);
    ASSERT_NE(CurrentRule(), nullptr);
    EXPECT_EQ(tool->GetCurves().size(), 5u);
}

// The current curve stays with its piece: with another piece current, a
// press where the curve lies edits nothing.
TEST_F(ModifyMark, AnotherPieceMadeCurrentLeavesTheCurveBehind) {
    ChooseBaseCurve();
    const KPolyline* curve = tool->GetCurrentCurve();
    const size_t middle = curve->m_x.size() / 2 + 2;
    const double x = curve->m_x[middle];
    const double y = curve->m_y[middle];
    const int count = CurrentRule()->GetPointSize();
    const KPolygon before = Graded(2)->GetCleanOutline();
    harness.Layer().SetSelFrame(layer.rectangle);
    harness.Driver().press(x, y);
    harness.move(x, y + 20);
    harness.Driver().release(x, y + 20);
    EXPECT_EQ(tool->GetCurrentCurve(), nullptr);
    EXPECT_EQ(Marks().GetLocked(), 0);
    EXPECT_EQ(Graded(2)->GetCleanOutline().m_y, before.m_y);
    harness.Layer().SetSelFrame(piece);
    harness.click(800, 250);
    ASSERT_NE(CurrentRule(), nullptr);
    EXPECT_EQ(CurrentRule()->GetPointSize(), count);
}

TEST_F(ModifyMark, ExitRestoresGhostFlagsAndCustomMode) {
    tool->Exit();
    piece->SetIllusion(3);
    tool->Enter();
    EXPECT_EQ(piece->GetIllusion(), 0);
    ChooseBaseCurve();
    tool->Exit();
    EXPECT_EQ(piece->GetIllusion(), 3);
    EXPECT_EQ(tool->GetCurrentCurve(), nullptr);
    EXPECT_TRUE(tool->GetCurves().empty());
}

// A piece deleted while the tool holds curves: the deleted notice lets the
// curves go, and Exit still gives the pieces left their ghost flags.
TEST_F(ModifyMark, ADeletedPieceLetsTheCurvesGo) {
    tool->Exit();
    layer.rectangle->SetIllusion(2);
    tool->Enter();
    ChooseBaseCurve();
    KDeleteObject remover;
    remover.SetLayer(&harness.Layer());
    ASSERT_TRUE(remover.DeletePattern(piece));
    tool->Command(ObjectDeleted, 0, 0);
    EXPECT_EQ(tool->GetCurrentCurve(), nullptr);
    EXPECT_TRUE(tool->GetCurves().empty());
    tool->OnDraw(harness.View().GetKDC());
    harness.click(800, 250);
    tool->Exit();
    EXPECT_EQ(layer.rectangle->GetIllusion(), 2);
}

}  // namespace
