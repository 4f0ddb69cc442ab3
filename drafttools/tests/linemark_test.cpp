#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/grading/kmarkeditor.h"
#include "drafttools/grading/ktoollinemark.h"
#include "drafttools/tests/graded_piece_tool_test.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmlinedata.h"

namespace {

// The layer's rectangle, current and graded by lines over five sizes.
class LineMark : public GradedPieceToolTest<KToolLineMark> {
protected:
    LineMark() {
        UseGradedPiece(layer.rectangle, 5, 2, 2);
        tool->Enter();
    }

    KMLineData* Record(int i) { return Marks().GetAtMLineData(i); }
    // A line drawn with two clicks.
    void Draw(double x1, double y1, double x2, double y2) {
        harness.click(x1, y1);
        harness.move(x2, y2);
        harness.click(x2, y2);
    }
};

// Snap is on after Enter: a line 3 degrees off horizontal is stored level;
// after one Ctrl it is stored as drawn.
TEST_F(LineMark, SnapStoresANearlyLevelLineLevelUntilCtrl) {
    const double dy = 100 * std::tan(KMath::Radian(3));
    for (const bool snapped : {true, false}) {
        const double y = snapped ? 130 : 180;
        const int snapshots = undo.Snapshots();
        Draw(420, y, 520, y + dy);
        ASSERT_EQ(Marks().GetMLineDataCount(), snapped ? 1 : 2);
        const KMLineData* record = Record(Marks().GetMLineDataCount() - 1);
        EXPECT_EQ(undo.Snapshots(), snapshots + 1);
        EXPECT_NEAR(record->GetPoint1().y, y, 0.5);
        if (snapped) {
            EXPECT_DOUBLE_EQ(record->GetPoint2().y, record->GetPoint1().y);
        } else {
            EXPECT_NEAR(record->GetPoint2().y - record->GetPoint1().y, dy, 1.0);
        }
        EXPECT_EQ(tool->Selection().back(), record);
        EXPECT_EQ(tool->GetState(), KToolLineMark::State::Idle);
        harness.key(KToolLineMark::kKeyControl);
    }
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("linemark_records.png");

    // Two clicks closer than 20 device units make nothing.
    harness.rclick(300, 300);
    harness.click(430, 200);
    harness.click(431, 200);
    EXPECT_EQ(Marks().GetMLineDataCount(), 2);
    EXPECT_EQ(tool->GetState(), KToolLineMark::State::Idle);
}

// A press on an unselected line's end selects the line rather than dragging
// the end; once selected, its end is dragged, and a right click mid-drag
// leaves the end where it went.
TEST_F(LineMark, EndsAreDraggedOnlyOnSelectedLines) {
    Draw(420, 130, 520, 130);
    harness.rclick(300, 300);  // nothing selected now
    ASSERT_TRUE(tool->Selection().empty());
    harness.click(520, 130);
    ASSERT_EQ(tool->Selection().size(), 1u);
    EXPECT_DOUBLE_EQ(Record(0)->GetPoint2().x, 520);
    EXPECT_EQ(tool->GetState(), KToolLineMark::State::Idle);

    harness.Driver().press(520, 130);
    EXPECT_EQ(tool->GetState(), KToolLineMark::State::DragTail);
    harness.move(560, 131);  // snapped level to the other end
    harness.rclick(560, 131);
    EXPECT_NEAR(Record(0)->GetPoint2().x, 560, 0.5);
    EXPECT_DOUBLE_EQ(Record(0)->GetPoint2().y, Record(0)->GetPoint1().y);
    EXPECT_EQ(tool->GetState(), KToolLineMark::State::Idle);
    EXPECT_EQ(tool->IsIdeal(), 1);

    // The line itself moves both ends.
    harness.Driver().press(470, 130);
    EXPECT_EQ(tool->GetState(), KToolLineMark::State::DragLine);
    harness.move(470, 150);
    harness.Driver().release(470, 150);
    EXPECT_NEAR(Record(0)->GetPoint1().y, 150, 0.5);
    EXPECT_NEAR(Record(0)->GetPoint2().y, 150, 0.5);
    harness.ExpectReloadIdentical();
}

TEST_F(LineMark, SelectAllThenDeleteEmptiesThePieceAndTheEditor) {
    Draw(420, 130, 520, 130);
    Draw(420, 180, 520, 180);
    tool->SelectAll();
    ASSERT_EQ(tool->Selection().size(), 2u);
    EXPECT_EQ(tool->Editor().Editor().List().GetItemCount(), 2);
    prompt.QueueAnswer(false);
    tool->Delete();
    EXPECT_EQ(Marks().GetMLineDataCount(), 2);
    prompt.QueueAnswer(true);
    const int snapshots = undo.Snapshots();
    tool->Delete();
    EXPECT_EQ(Marks().GetMLineDataCount(), 0);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_EQ(prompt.Questions().back(), KToolLineMark::kDeleteQuestion);
    EXPECT_EQ(tool->Editor().Editor().List().GetItemCount(), 0);
    harness.ExpectReloadIdentical();
}

// The selection stays with its piece: once another piece is current (say,
// chosen in the panes), Delete neither asks nor removes, and the lines are
// not drawn over the other piece.
TEST_F(LineMark, AnotherPieceMadeCurrentLeavesTheSelectionBehind) {
    Draw(420, 130, 520, 130);
    ASSERT_EQ(tool->Selection().size(), 1u);
    harness.Layer().SetSelFrame(layer.curved);
    const int snapshots = undo.Snapshots();
    prompt.QueueAnswer(true);
    tool->Delete();
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(undo.Snapshots(), snapshots);
    EXPECT_TRUE(tool->Selection().empty());
    EXPECT_EQ(Marks().GetMLineDataCount(), 1);
    EXPECT_EQ(tool->Editor().Editor().List().GetItemCount(), 0);
}

// Another grading method leaves the tool idle.
TEST_F(LineMark, PointGradedPiecesAreLeftAlone) {
    Marks().SetMarkMethod(1);
    Draw(420, 130, 520, 130);
    EXPECT_EQ(Marks().GetMLineDataCount(), 0);
    EXPECT_EQ(tool->GetState(), KToolLineMark::State::Idle);
}

}  // namespace
