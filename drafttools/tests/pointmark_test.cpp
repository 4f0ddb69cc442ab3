#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/geometry/kmath.h"
#include "core/testing/pixel_canvas.h"
#include "core/view/kviewcore.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "drafttools/grading/ktoolpointmark.h"
#include "drafttools/grading/ktoolpointmarktype.h"
#include "drafttools/tests/graded_piece_tool_test.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"

namespace {

// The copy dialog's answer that copies both components.
constexpr uint32_t kCopyBoth = 0x00010001u;

// The layer's rectangle, current and graded by points over five sizes.
class PointMark : public GradedPieceToolTest<KToolPointMarkType> {
protected:
    PointMark() {
        UseGradedPiece(layer.rectangle, 5, 2, 1);
        tool->Enter();
    }
    ~PointMark() override { KFrame::SetViewState(kViewDesign); }

    KMPointData* Record(int i) { return Marks().GetAtMPointData(i); }
    static void SetX(KMPointData* record, double value) {
        KData data(kDataLength);
        data.SetData(std::to_string(static_cast<int>(value)));
        data.SetUserValue(value);
        *record->GetDataX() = data;
    }
    static double X(KMPointData* record) { return record->GetDataX()->GetUserValue(); }
    // Records at the first three corners, all selected, the first with a step.
    void ThreeRecords() {
        harness.click(400, 100);
        harness.click(600, 100);
        harness.click(600, 220);
        SetX(Record(0), 5);
        tool->SelectAll();
    }

    // A straight curve of the piece from (420, 140) to (480, 140).
    KPolyline* PieceCurve() {
        return Curve({Point(420, 140, piece), Point(480, 140, piece)}, piece);
    }
    // Both pieces grade by points; the curved one lies 50 mm right and 20 mm
    // down in the all-pieces view.
    void AllPieces() {
        layer.curved->CreateAll(nullptr);
        layer.curved->GetMarkData().SetMarkMethod(1);
        layer.curved->SetCoordinate(KCoordinate(50, 20));
        KFrame::SetViewState(kViewAllPieces);
    }
};

TEST_F(PointMark, ClickingAPointTwiceKeepsOneRecordLastAndCopiesNothing) {
    const int snapshots = undo.Snapshots();
    harness.click(400, 100);
    harness.click(600, 100);
    ASSERT_EQ(Marks().GetMPointDataCount(), 2);
    EXPECT_EQ(undo.Snapshots(), snapshots + 2);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.rclick(500, 160);  // nothing under it: the selection emptied
    EXPECT_TRUE(tool->Selection().empty());
    harness.click(400, 100);  // a copy drag released where it began
    EXPECT_EQ(Marks().GetMPointDataCount(), 2);
    ASSERT_EQ(tool->Selection().size(), 1u);
    EXPECT_EQ(tool->Selection().back(), Record(0));
    EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Idle);
    harness.ExpectReloadIdentical();
    harness.WritePng("pointmark_records.png");
}

TEST_F(PointMark, ACopyDragPastesOntoAnotherPoint) {
    harness.click(400, 100);
    SetX(Record(0), 7);
    harness.rclick(500, 160);
    harness.Ui().QueuePointMarkCopy(kCopyBoth);
    harness.Driver().press(400, 100);
    harness.move(600, 220);
    harness.Driver().release(600, 220);
    ASSERT_EQ(Marks().GetMPointDataCount(), 2);
    EXPECT_EQ(Record(1)->GetPoint(), piece->GetAtPoint(2));
    EXPECT_DOUBLE_EQ(X(Record(1)), 7);
    harness.ExpectReloadIdentical();
}

TEST_F(PointMark, SnappedAnglesTurnToWholeQuarterTurns) {
    const struct {
        double degrees;
        double snapped;
    } cases[] = {{100, 90}, {-30, 270}, {0, 0}, {359, 270}, {89.9, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(KMath::Angle(KToolPointMarkType::SnapAngle(KMath::Radian(c.degrees))), c.snapped,
                    1e-6)
            << c.degrees;
    }
}

TEST_F(PointMark, PasteGivesOneEntryToAllOrOneToEach) {
    ThreeRecords();
    tool->DataChanged(Record(0));
    tool->Copy();
    tool->SelectAll();
    EXPECT_EQ(tool->CanPaste(), 1);
    harness.Ui().QueuePointMarkCopy(kCopyBoth);
    tool->Paste();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(X(Record(i)), 5) << i;
    }
    // Two entries onto three records: nothing.
    tool->DataChanged(Record(0));
    harness.click(600, 100, KViewCore::kFlagControl);
    ASSERT_EQ(tool->Selection().size(), 2u);
    tool->Copy();
    tool->SelectAll();
    EXPECT_EQ(tool->CanPaste(), 0);
    harness.ExpectReloadIdentical();
}

TEST_F(PointMark, PasteAfterTheSourceWasDeleted) {
    ThreeRecords();
    tool->DataChanged(Record(0));
    tool->Copy();
    prompt.QueueAnswer(true);
    tool->Delete();
    ASSERT_EQ(Marks().GetMPointDataCount(), 2);
    tool->SelectAll();
    harness.Ui().QueuePointMarkCopy(kCopyBoth);
    tool->Paste();
    EXPECT_DOUBLE_EQ(X(Record(0)), 5);
    EXPECT_DOUBLE_EQ(X(Record(1)), 5);
    harness.ExpectReloadIdentical();
}

TEST_F(PointMark, TypeZeroClearsTheReferencesAndTypeOnePicksTwoPoints) {
    ThreeRecords();
    Record(0)->SetPolylineEx2(layer.curve);
    harness.Ui().QueueChoice(1);
    harness.rclick(400, 100);
    EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Reference);
    harness.click(400, 220);
    harness.click(600, 220);
    EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Idle);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Record(i)->GetType(), 1);
        EXPECT_EQ(Record(i)->GetPointEx1(), piece->GetAtPoint(3));
        EXPECT_EQ(Record(i)->GetPointEx2(), piece->GetAtPoint(2));
        EXPECT_EQ(Record(i)->GetPolylineEx2(), nullptr);
    }
    EXPECT_EQ(prompt.Messages().back(), KToolPointMarkType::kTypeDone);
    harness.ExpectReloadIdentical();

    harness.Ui().QueueChoice(0);
    harness.rclick(400, 100);
    EXPECT_EQ(Record(0)->GetType(), 0);
    EXPECT_EQ(Record(0)->GetPointEx1(), nullptr);

    // Reference picking cancelled by the right button.
    harness.Ui().QueueChoice(2);
    harness.rclick(400, 100);
    harness.rclick(500, 160);
    EXPECT_EQ(prompt.Messages().back(), KToolPointMarkType::kTypeCancelled);
    EXPECT_EQ(Record(0)->GetType(), 0);
}

TEST_F(PointMark, DeleteAsksAndCommandsEmptyTheSelection) {
    ThreeRecords();
    prompt.QueueAnswer(false);
    tool->Delete();
    EXPECT_EQ(Marks().GetMPointDataCount(), 3);
    EXPECT_EQ(tool->Command(15, 0, 0), 1);
    EXPECT_EQ(tool->Selection().size(), 3u);
    EXPECT_EQ(tool->Command(12, 0, 0), 1);
    EXPECT_TRUE(tool->Selection().empty());
    EXPECT_EQ(tool->CanCopy(), 0);
    tool->SelectAll();
    prompt.QueueAnswer(true);
    tool->Delete();
    EXPECT_EQ(Marks().GetMPointDataCount(), 0);
    EXPECT_EQ(prompt.Questions().back(), KToolPointMarkType::kDeleteQuestion);
    harness.ExpectReloadIdentical();
}

TEST_F(PointMark, DoubleClickShowsTheGradedPiecesAndControlUpHidesThem) {
    harness.click(600, 100);
    SetX(Record(0), 5);
    harness.dblclick(500, 160);
    EXPECT_TRUE(tool->ShowsGraded());
    EXPECT_EQ(Marks().GetMarkEndingCount(), 5);
    harness.WritePng("pointmark_graded.png");
    harness.key(17);
    EXPECT_FALSE(tool->ShowsGraded());
    harness.key(16);
    EXPECT_TRUE(tool->IsSnapping());
}

// The X axis end turned by about 100 and -30 degrees with snap on: 90
// and 270 degrees, the Y axis untouched; a whole-axes drag turns both.
TEST_F(PointMark, DraggingAnAxisEndTurnsItAndSnapsToQuarterTurns) {
    harness.click(600, 100);
    KMPointData* record = Record(0);
    harness.key(KToolPointMark::kKeyShift);
    ASSERT_TRUE(tool->IsSnapping());
    for (const auto& [degrees, snapped] : {std::pair(100.0, 90.0), std::pair(-30.0, 270.0)}) {
        record->SetXAngle(0);
        record->SetYAngle(0);
        double xx, xy, yx, yy;
        record->GetAxisHandles(harness.View().GetKDC(), xx, xy, yx, yy);
        harness.Driver().press(xx, xy);
        ASSERT_EQ(tool->GetState(), KToolPointMarkType::State::RotateX) << degrees;
        double cx, cy;
        KMath::Rotate(cx, cy, xx, xy, 600, 100, KMath::Radian(degrees));
        harness.move(cx, cy);
        harness.Driver().release(cx, cy);
        EXPECT_NEAR(KMath::Angle(record->GetXAngle()), snapped, 1e-6) << degrees;
        EXPECT_DOUBLE_EQ(record->GetYAngle(), 0) << degrees;
        EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Idle);
    }
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();

    // Without snap the whole-axes line turns both axes by the drag.
    harness.key(KToolPointMark::kKeyShift);
    record->SetXAngle(0);
    record->SetYAngle(0);
    double xx, xy, yx, yy;
    record->GetAxisHandles(harness.View().GetKDC(), xx, xy, yx, yy);
    const double mx = (600 + xx) / 2;
    harness.Driver().press(mx, 100);
    ASSERT_EQ(tool->GetState(), KToolPointMarkType::State::RotateBoth);
    double cx, cy;
    KMath::Rotate(cx, cy, mx, 100, 600, 100, KMath::Radian(10));
    harness.move(cx, cy);
    harness.rclick(cx, cy);  // a right click ends the drag where it is
    // Whole device pixels near the point make the turn only roughly 10 degrees.
    EXPECT_NEAR(KMath::Angle(record->GetXAngle()), 10, 5);
    EXPECT_DOUBLE_EQ(record->GetXAngle(), record->GetYAngle());
    EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Idle);
}

// Type 5 from a curve and a pair of points; type 1 from a curve keeps the
// second curve.
TEST_F(PointMark, ReferencesFromCurvesAndPoints) {
    KPolyline* curve = PieceCurve();
    ThreeRecords();
    for (int i = 0; i < 3; ++i) {
        Record(i)->SetPointEx1(piece->GetAtPoint(1));
        Record(i)->SetPolylineEx2(curve);
    }
    harness.Ui().QueueChoice(5);
    harness.rclick(400, 100);
    harness.click(450, 140);  // the curve: the first reference
    EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Reference);
    harness.click(400, 220);
    harness.move(500, 230);
    EXPECT_EQ(tool->IsIdeal(), 0);  // a rubber line from the first point
    harness.click(600, 220);
    EXPECT_EQ(tool->GetState(), KToolPointMarkType::State::Idle);
    for (int i = 0; i < 3; ++i) {
        const KMPointData* record = Record(i);
        EXPECT_EQ(record->GetType(), 5);
        EXPECT_EQ(record->GetPolylineEx1(), curve);
        EXPECT_EQ(record->GetPointEx1(), nullptr);
        EXPECT_EQ(record->GetPointEx2(), nullptr);
        EXPECT_EQ(record->GetPointEx3(), piece->GetAtPoint(3));
        EXPECT_EQ(record->GetPointEx4(), piece->GetAtPoint(2));
        EXPECT_EQ(record->GetPolylineEx2(), nullptr);
    }
    EXPECT_EQ(prompt.Messages().back(), KToolPointMarkType::kTypeDone);
    harness.ExpectReloadIdentical();

    Record(0)->SetPolylineEx2(curve);
    harness.Ui().QueueChoice(1);
    harness.rclick(400, 100);
    harness.click(450, 140);
    EXPECT_EQ(Record(0)->GetType(), 1);
    EXPECT_EQ(Record(0)->GetPolylineEx1(), curve);
    EXPECT_EQ(Record(0)->GetPolylineEx2(), curve);
    EXPECT_EQ(Record(0)->GetPointEx1(), nullptr);
    harness.ExpectReloadIdentical();
}

// In the all-pieces view a copy drag reaches a point of another piece, and
// a record selected in one piece is drawn where that piece lies after
// Ctrl switched to another.
TEST_F(PointMark, CopyOntoAnotherPieceAndDrawInItsPlace) {
    AllPieces();
    harness.click(600, 100);
    SetX(Record(0), 7);
    harness.rclick(500, 160);  // unselected, its point starts a copy, not a turn
    harness.Ui().QueuePointMarkCopy(kCopyBoth);
    harness.Driver().press(600, 100);
    harness.move(750, 120);
    harness.Driver().release(750, 120);  // P of the curved piece, shifted
    const KMarkData& other = layer.curved->GetMarkData();
    ASSERT_EQ(other.GetMPointDataCount(), 1);
    EXPECT_EQ(other.GetAtMPointData(0)->GetPoint()->x, 700);
    EXPECT_DOUBLE_EQ(X(other.GetAtMPointData(0)), 7);
    EXPECT_EQ(Marks().GetMPointDataCount(), 1);

    harness.click(850, 170, KViewCore::kFlagControl);  // inside the curved piece
    ASSERT_EQ(KDocument::GetCurrFrame(), layer.curved);
    ASSERT_EQ(tool->Selection().size(), 1u);
    setting.OperationColor = KRgb(0, 0, 250);
    setting.ObjectColor = KRgb(0, 200, 0);
    PixelCanvas canvas(1000, 400);
    tool->OnDraw(&canvas.dc);
    EXPECT_GT(canvas.Count(setting.OperationColor, 596, 96, 604, 104), 0);
    EXPECT_EQ(canvas.Count(setting.OperationColor, 646, 116, 654, 124), 0);
    EXPECT_GT(canvas.Count(setting.ObjectColor, 746, 116, 754, 124), 0);
    harness.ExpectReloadIdentical();
}

// The exported tool without types: a right click on a selected point asks
// nothing, and Delete removes records from the current piece only.
TEST_F(PointMark, ThePlainToolHasNoTypesAndKeepsToTheCurrentPiece) {
    AllPieces();
    auto* plain = harness.Install(
        1, std::make_unique<KToolPointMark>(&harness.Document(), &harness.View()));
    plain->Enter();
    harness.click(600, 100);
    ASSERT_EQ(plain->Selection().size(), 1u);
    harness.rclick(600, 100);
    EXPECT_TRUE(harness.Ui().ChoiceRequests().empty());
    EXPECT_EQ(plain->GetState(), KToolPointMark::State::Idle);
    harness.click(850, 170, KViewCore::kFlagControl);
    ASSERT_EQ(KDocument::GetCurrFrame(), layer.curved);
    prompt.QueueAnswer(true);
    plain->Delete();
    EXPECT_EQ(Marks().GetMPointDataCount(), 1);
    EXPECT_TRUE(plain->Selection().empty());
    // Its double click shows the graded pieces even off a grading piece.
    layer.curved->GetMarkData().SetMarkMethod(0);
    harness.dblclick(850, 170);
    EXPECT_TRUE(plain->ShowsGraded());
}

}  // namespace
