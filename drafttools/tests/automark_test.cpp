#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/testing/pixel_canvas.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/grading/ktoolautomark.h"
#include "drafttools/tests/graded_piece_tool_test.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// The layer's rectangle, current, graded by points over seven sizes (the
// fourth the base size): its top right corner moves 5 mm right per size.
class AutoMark : public GradedPieceToolTest<KToolAutoMark> {
protected:
    AutoMark() {
        UseGradedPiece(layer.rectangle, 7, 3, 1);
        GradePoint(1, 5, 0);
    }

    // The graded coarse outlines' right edge per size.
    double RightOf(int size) {
        const KPolygon& outline = Marks().GetAtMarkEnding(size)->GetCleanOutline();
        double right = outline.m_x.front();
        for (const double x : outline.m_x) {
            right = std::max(right, x);
        }
        return right;
    }

    // The right edge of a graded coarse outline.
    double CoarseRightOf(int size) {
        const KPolygon& outline = Marks().GetAtMarkEnding(size)->GetCoarseOutline();
        return *std::max_element(outline.m_x.begin(), outline.m_x.end());
    }
};

TEST_F(AutoMark, AClickedPointBecomesTheBasePointAndGradesEverySize) {
    const int snapshots = undo.Snapshots();
    harness.click(400, 220);
    EXPECT_EQ(Marks().GetBasePoint(), piece->GetAtPoint(3));
    ASSERT_EQ(Marks().GetMarkEndingCount(), 7);
    EXPECT_NEAR(RightOf(3), 600, 1e-6);
    EXPECT_NEAR(RightOf(6), 615, 1e-6);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("automark_graded.png");

    // Set again, the base point regrades; a right click elsewhere does nothing.
    Marks().GetAtMarkEnding(0)->GetCleanOutline().m_x[0] += 50;
    harness.click(400, 220);
    EXPECT_NEAR(RightOf(6), 615, 1e-6);
    harness.rclick(600, 220);
    EXPECT_EQ(Marks().GetBasePoint(), piece->GetAtPoint(3));
    harness.rclick(400, 220);
    EXPECT_EQ(Marks().GetBasePoint(), nullptr);
    EXPECT_EQ(Marks().GetMarkEndingCount(), 7);
    harness.ExpectReloadIdentical();
}

TEST_F(AutoMark, DeleteAsksBeforeRemovingTheBasePoint) {
    harness.click(400, 220);
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_NE(Marks().GetBasePoint(), nullptr);
    prompt.QueueAnswer(true);
    tool->Delete();
    EXPECT_EQ(Marks().GetBasePoint(), nullptr);
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[0], KToolAutoMark::kDeleteQuestion);
}

TEST_F(AutoMark, CommandsElevenToFourteenGradeWithoutAsking) {
    for (const unsigned command : {10u, 11u, 12u, 13u, 14u, 15u}) {
        KCreateMark::NewStepCreateMarkInit(piece);
        EXPECT_EQ(tool->Command(command, 0, 0), 1);
        const bool grades = command >= 11 && command <= 14;
        EXPECT_EQ(Marks().GetMarkEndingCount(), grades ? 7 : 0) << command;
    }
    // A locked piece stays as it is, and nobody is asked.
    KCreateMark::NewStepCreateMarkInit(piece);
    Marks().SetLocked(1);
    tool->Command(13, 0, 0);
    EXPECT_EQ(Marks().GetMarkEndingCount(), 0);
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(Marks().GetLocked(), 1);
}

TEST_F(AutoMark, ALockedPieceIsGradedOnlyAfterYes) {
    Marks().SetLocked(1);
    prompt.QueueAnswer(false);
    harness.click(400, 220);
    EXPECT_EQ(Marks().GetMarkEndingCount(), 0);
    EXPECT_EQ(Marks().GetLocked(), 1);
    prompt.QueueAnswer(true);
    harness.click(400, 220);
    EXPECT_EQ(Marks().GetMarkEndingCount(), 7);
    EXPECT_EQ(Marks().GetLocked(), 0);
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[1], KToolAutoMark::kLockedQuestion);
    harness.ExpectReloadIdentical();
}

TEST_F(AutoMark, SevenSizesDrawInFiveColoursTheLastTwoReused) {
    for (int i = 0; i < KSystemSetting::kGradeColorCount; ++i) {
        setting.GradeColor[static_cast<size_t>(i)] = KRgb(10 * (i + 1), 200, 30);
    }
    setting.OperationColor = KRgb(0, 0, 250);
    setting.ShowCleanSeam = 0;
    tool->Command(11, 0, 0);
    PixelCanvas canvas(800, 400);
    tool->OnDraw(&canvas.dc);
    // The right corner of sizes 5 and 6 carries colours 0 and 1 again.
    for (const int size : {5, 6}) {
        const int x = static_cast<int>(CoarseRightOf(size));
        const KColorRef colour = setting.GradeColor[static_cast<size_t>(size % 5)];
        EXPECT_GT(canvas.Count(colour, x - 1, 0, x + 1, 399), 0) << size;
    }
    for (const KColorRef colour : setting.GradeColor) {
        EXPECT_GT(canvas.Count(colour), 0);
    }
    EXPECT_GT(canvas.Count(setting.OperationColor), 0);  // the grain lines
}

TEST_F(AutoMark, WithoutASizeTableNothingIsGraded) {
    KGlobalData::SetSysSizeTable(nullptr);
    tool->Command(11, 0, 0);
    EXPECT_EQ(Marks().GetMarkEndingCount(), 0);
}

// A double click on a piece without seam allowance switches it on, puts the
// piece into the selected group, tells the window and grades; without a
// selected group the piece stays out of groups; without an outline rule
// nothing happens at all.
TEST_F(AutoMark, DoubleClickSwitchesSeamAllowanceOnAndGrades) {
    auto group = std::make_unique<KPatternGroup>();
    KPatternGroup* selected = group.get();
    harness.Layer().AddPatternGroup(std::move(group));
    harness.Layer().SetSelGroup(selected);
    for (const bool withGroup : {true, false}) {
        if (!withGroup) {
            harness.Layer().SetSelGroup(nullptr);
        }
        KPattern* fresh = RectanglePiece(withGroup ? "新" : "另", 400, 300, 500, 380);
        fresh->GetMarkData().SetMarkMethod(1);
        harness.Layer().SetSelFrame(fresh);
        ASSERT_EQ(KSewCreate::IsSewedPAT(fresh), 0);
        harness.Commands().Clear();
        const int snapshots = undo.Snapshots();
        harness.dblclick(450, 340);
        EXPECT_NE(KSewCreate::IsSewedPAT(fresh), 0) << withGroup;
        EXPECT_EQ(selected->FindPattern(fresh) >= 0, withGroup);
        EXPECT_EQ(undo.Snapshots(), snapshots + 1);
        ASSERT_FALSE(harness.Commands().Commands().empty());
        EXPECT_EQ(harness.Commands().Commands().front(), SewStructChanged);
        EXPECT_EQ(fresh->GetMarkData().GetMarkEndingCount(), 7) << withGroup;
        EXPECT_TRUE(harness.Document().IsModified());
        harness.ExpectReloadIdentical();
    }

    // An outline without a rule: no seam, no grading.
    KPattern* bare = RectanglePiece("裸", 600, 300, 700, 380);
    bare->GetCleanOutline()->SetSource(nullptr);
    harness.Layer().SetSelFrame(bare);
    harness.Document().SetModifiedFlag(0);
    harness.dblclick(650, 340);
    EXPECT_EQ(KSewCreate::IsSewedPAT(bare), 0);
    EXPECT_EQ(bare->GetMarkData().GetMarkEndingCount(), 0);
    EXPECT_FALSE(harness.Document().IsModified());
}

// Another piece's graded outlines appear only in the all-pieces view with
// the multi-size switch on, where that piece lies.
TEST_F(AutoMark, OtherPiecesAreDrawnOnlyInTheAllPiecesView) {
    for (int i = 0; i < KSystemSetting::kGradeColorCount; ++i) {
        setting.GradeColor[static_cast<size_t>(i)] = KRgb(10 * (i + 1), 200, 30);
    }
    setting.MultiSizeShow = 1;
    KPattern* other = layer.curved;
    other->CreateAll(nullptr);
    other->GetMarkData().SetMarkMethod(1);
    other->SetCoordinate(KCoordinate(0, 150));
    harness.Layer().SetSelFrame(other);
    tool->Command(11, 0, 0);
    ASSERT_EQ(other->GetMarkData().GetMarkEndingCount(), 7);
    harness.Layer().SetSelFrame(piece);
    tool->Command(11, 0, 0);
    const auto inkedBelow = [this] {
        PixelCanvas canvas(1000, 500);
        tool->OnDraw(&canvas.dc);
        int count = 0;
        for (const KColorRef colour : setting.GradeColor) {
            count += canvas.Count(colour, 650, 260, 999, 499);  // the curved piece, moved down
        }
        return count;
    };
    EXPECT_EQ(inkedBelow(), 0);
    KFrame::SetViewState(kViewAllPieces);
    EXPECT_GT(inkedBelow(), 0);
    setting.MultiSizeShow = 0;
    EXPECT_EQ(inkedBelow(), 0);
    KFrame::SetViewState(kViewDesign);
}

}  // namespace
