#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/geometry/kmath.h"
#include "core/view/kviewcore.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "drafttools/grading/ktoolpointmarktype.h"
#include "drafttools/tests/piece_tool_test.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"

namespace {

// The copy dialog's answer that copies both components.
constexpr uint32_t kCopyBoth = 0x00010001u;

// The layer's rectangle, current and graded by points over five sizes.
class PointMark : public PieceToolTest<KToolPointMarkType> {
protected:
    PointMark() {
        for (int i = 0; i < 5; ++i) {
            m_table.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        m_table.GetSizeGroup().SetCurrCol(2);
        KGlobalData::SetSysSizeTable(&m_table);
        piece = layer.rectangle;
        harness.Layer().SetSelFrame(piece);
        piece->CreateAll(nullptr);
        Marks().SetMarkMethod(1);
        tool->Enter();
    }
    ~PointMark() override {
        KGlobalData::SetSysSizeTable(nullptr);
    }

    KMarkData& Marks() { return piece->GetMarkData(); }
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

    KSizeTable m_table;
    KPattern* piece = nullptr;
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

}  // namespace
