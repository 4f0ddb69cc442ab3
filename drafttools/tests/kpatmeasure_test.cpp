/*
 * Tests the piece-measurement presenter and its Qt dialog against a fixture of three sizes and two
 * point-graded pieces. The fixture fills a size table, registers it as the system size table for
 * its lifetime, and builds the sample layer after that. Presenter tests set a layer and a mode. In
 * mode 2 they set a frame piece; in mode 1 they add measure items. They then call OnInitDialog or
 * FillData and read the text rows back, parsing cells to compare growth, grade steps and totals.
 * Saved() serialises the layer, so a test can show that measuring leaves the saved bytes as they
 * were.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunittable.h"
#include "core/model/values/kunittable.h"
#include "drafttools/dialogs/kpatmeasurepresenter.h"
#include "drafttools/widgets/kpatmeasuredlg.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/text/knumbertext.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Three sizes S0..S2 with S1 current, in millimetres; two pieces of 100 x 50
// in one group with shrinkage, each graded by points: corner 2 moves 4 to
// the right and 2 down per size from corner 0, the base point.
class PATMeasureFixture {
public:
    // The table gets its unit and sizes and is registered before the layer is built and created,
    // and the marks are added only after creation, since they refer to the created pieces'
    // corners.
    PATMeasureFixture() {
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        // The caption check expects millimetres, so the unit at index 0 here is the millimetre
        // unit.
        lengths->SetCurrLenUnit(lengths->GetAt(0));
        for (const char* name : {"S0", "S1", "S2"}) {
            m_table.GetSizeGroup().AddCol(KSizeCol(name));
        }
        // Column 1, the middle of S0..S2, is the current size, which puts one size on each side of
        // it.
        m_table.GetSizeGroup().SetCurrCol(1);
        KGlobalData::SetSysSizeTable(&m_table);
        BuildSampleLayer(layer, 2, 2);
        layer.CreateAll(nullptr);
        for (int i = 0; i < layer.GetPatternCount(); ++i) {
            KPattern* piece = layer.GetAtPattern(i);
            KMarkData& marks = piece->GetMarkData();
            // Each piece gets method 1 with a single point record; both the text and the numeric
            // user value of each step are set, kept equal through Length.
            marks.SetMarkMethod(1);
            auto record = std::make_unique<KMPointData>();
            record->SetPoint(piece->GetAtPoint(2));
            *record->GetDataX() = Length("4", 4);
            *record->GetDataY() = Length("-2", -2);
            marks.AddMPointData(std::move(record));
            // Corner 0 is the base point, so it stays put while corner 2 moves by (4, -2) per
            // size.
            marks.SetBasePoint(piece->GetAtPoint(0));
        }
    }
    // Clears the global pointer, so nothing reads this fixture's table after it is destroyed.
    ~PATMeasureFixture() { KGlobalData::SetSysSizeTable(nullptr); }
    // Copying is disabled because the registered global pointer refers to this instance's table.
    PATMeasureFixture(const PATMeasureFixture&) = delete;
    PATMeasureFixture& operator=(const PATMeasureFixture&) = delete;

    static KData Length(const std::string& text, double value) {
        KData data(kDataLength);
        data.SetData(text);
        data.SetUserValue(value);
        return data;
    }

    // Serialises the whole layer; Save must return 1, and the bytes let a test compare the layer
    // before and after measuring.
    std::string Saved() const {
        KFile file;
        EXPECT_EQ(layer.Save(&file), 1);
        return file.Bytes();
    }

    KPattern* Piece(int i) const { return layer.GetAtPattern(i); }
    KPatternGroup* Group() const { return layer.GetAtPatternGroup(0); }

    // A length item between two corners of a piece.
    KMeasureItem Item(int piece, int from, int to) const {
        KMeasureItem item;
        item.Pattern = Piece(piece);
        item.First = Piece(piece)->GetAtPoint(from);
        item.Second = Piece(piece)->GetAtPoint(to);
        return item;
    }

    // Grades a piece and locks it, as after hand correction.
    void GradeAndLock(int piece) {
        // Grades the piece within group 0, which creates its graded pieces, then locks it. The
        // presenter then reports corrected rows from those stored pieces.
        KCreateMark(Group(), Piece(piece)).CreateMark();
        Piece(piece)->GetMarkData().SetLocked(1);
    }

    // Records every message and caption the presenter shows, so tests can compare them exactly.
    KRecordingPrompt prompt;
    KSizeTable m_table;
    KLayer layer;
};

class KPATMeasurePresenterTest : public ::testing::Test, public PATMeasureFixture {};

double Number(const std::string& text) {
    return KNumberText::ParseDouble(text);
}

// A piece in no group is refused: OnInitDialog is false, FillData yields no rows, and exactly one
// message appears with an empty caption.
TEST_F(KPATMeasurePresenterTest, APieceOutsideEveryGroupIsNotMeasured) {
    KPattern loose;
    KPATMeasurePresenter viewer;
    viewer.SetLayer(&layer);
    viewer.SetMode(2);
    viewer.SetFrame(&loose);
    EXPECT_FALSE(viewer.OnInitDialog());
    viewer.FillData();
    EXPECT_TRUE(viewer.GetRows().empty());
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"裁片没有放缝,不能观察测量数据!"}));
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{""}));

    // In mode 1 every item's piece must be in a group.
    KPATMeasurePresenter items;
    items.SetLayer(&layer);
    items.SetMode(1);
    items.AddMeasureItem(Item(0, 0, 1));
    EXPECT_TRUE(items.OnInitDialog());
    KMeasureItem outside = Item(0, 0, 1);
    outside.Pattern = &loose;
    items.AddMeasureItem(outside);
    EXPECT_FALSE(items.OnInitDialog());
}

TEST_F(KPATMeasurePresenterTest, SeamLengthsWithAndWithoutShrinkage) {
    KPATMeasurePresenter viewer;
    viewer.SetLayer(&layer);
    viewer.SetMode(2);
    viewer.SetFrame(Piece(0));
    ASSERT_TRUE(viewer.OnInitDialog());
    EXPECT_EQ(viewer.GetCaption(), "长度测量         长度单位:毫米");
    // The size names alternate with grade-step columns: three sizes give 1 + 3 + 2 = 6 columns.
    EXPECT_EQ(viewer.GetColumns(), (std::vector<std::string>{"测量类型", "S0", "档差", "S1", "档差", "S2"}));
    EXPECT_EQ(viewer.GetColumnWidth(0), 80);
    EXPECT_EQ(viewer.GetColumnWidth(1), 70);
    EXPECT_TRUE(viewer.CanMeasureWithoutShrink());
    viewer.FillData();
    const auto shrunk = viewer.GetRows();
    ASSERT_EQ(shrunk.size(), 2u);  // unlocked: no corrected rows
    EXPECT_EQ(shrunk[0][0], "净缝长度");
    EXPECT_EQ(shrunk[1][0], "毛缝长度");
    ASSERT_EQ(shrunk[0].size(), 6u);
    // The clean outline grows with the sizes; the cut one lies outside it.
    EXPECT_LT(Number(shrunk[0][1]), Number(shrunk[0][3]));
    EXPECT_LT(Number(shrunk[0][3]), Number(shrunk[0][5]));
    // Column 2 is the step between its neighbours, S1 minus S0.
    EXPECT_NEAR(Number(shrunk[0][2]), Number(shrunk[0][3]) - Number(shrunk[0][1]), 1e-9);
    EXPECT_GT(Number(shrunk[1][3]), Number(shrunk[0][3]));

    // Measuring without shrinkage changes the S1 length. Switching back restores identical rows,
    // and the group's shrink (0.5, 1) stays unchanged.
    viewer.OnNoShrink(true);
    const auto plain = viewer.GetRows();
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NE(plain[0][3], shrunk[0][3]);
    viewer.OnNoShrink(false);
    EXPECT_EQ(viewer.GetRows(), shrunk);
    double x = 0;
    double y = 0;
    Group()->GetShrink(x, y);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 1);

    // With zero shrinkage there is nothing to remove, so the option is unavailable.
    Group()->SetShrink(0, 0);
    EXPECT_FALSE(viewer.CanMeasureWithoutShrink());
    // An unlocked piece keeps the last run's graded pieces.
    EXPECT_EQ(Piece(0)->GetMarkData().GetMarkEndingCount(), 3);
}

TEST_F(KPATMeasurePresenterTest, LockedPieceShowsItsCorrectedLengthsAndKeepsThem) {
    GradeAndLock(0);
    // Hand correction: the graded clean outline of S2 made longer.
    KMarkEnding* s2 = Piece(0)->GetMarkData().GetAtMarkEnding(2);
    // Only vertex 1 of the S2 clean outline moves, so the corrected rows match the computed ones
    // for S0 and S1 and are longer only for S2.
    s2->GetCleanOutline().m_x[1] += 10;
    const std::string before = Saved();

    KPATMeasurePresenter viewer;
    viewer.SetLayer(&layer);
    viewer.SetMode(2);
    viewer.SetFrame(Piece(0));
    viewer.FillData();
    const auto rows = viewer.GetRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][0], "净缝修正长度");
    EXPECT_EQ(rows[3][0], "毛缝修正长度");
    EXPECT_EQ(rows[2][1], rows[0][1]);
    EXPECT_EQ(rows[2][3], rows[0][3]);
    EXPECT_GT(Number(rows[2][5]), Number(rows[0][5]));  // the moved vertex
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(prompt.Messages().empty());

    // A size added since the hand grading: no corrected rows, the message.
    m_table.GetSizeGroup().AddCol(KSizeCol("S3"));
    viewer.FillData();
    EXPECT_EQ(viewer.GetRows().size(), 2u);
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"放码数据修改后尺寸表发生改变,请重新放码!"}));
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{"提示"}));
    EXPECT_EQ(Saved(), before);
}

TEST_F(KPATMeasurePresenterTest, ItemsOnBothPiecesTotalTheirSignedLengths) {
    // Both pieces locked, the second hand-corrected: each item's piece keeps
    // its graded pieces, not only the first item's.
    GradeAndLock(0);
    GradeAndLock(1);
    Piece(1)->GetMarkData().GetAtMarkEnding(0)->GetCleanOutline().m_x[1] += 3;
    const std::string before = Saved();
    KPATMeasurePresenter viewer;
    viewer.SetLayer(&layer);
    viewer.SetMode(1);
    viewer.AddMeasureItem(Item(0, 1, 2));  // the graded right edge
    viewer.AddMeasureItem(Item(1, 1, 2));
    // Mode 1 adds a sign column, so the size values sit in columns 2, 4 and 6, and column 0
    // narrows to 70.
    EXPECT_EQ(viewer.GetColumns(), (std::vector<std::string>{"测量类型", "+-", "S0", "档差", "S1", "档差", "S2"}));
    EXPECT_EQ(viewer.GetColumnWidth(0), 70);
    viewer.FillData();
    auto rows = viewer.GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "长度");
    EXPECT_EQ(rows[0][1], "+");
    EXPECT_EQ(rows[2][0], "累计");
    EXPECT_EQ(rows[2][1], "");
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 this gives columns 2, 4, 6: the S0, S1 and S2 values.
        const size_t c = static_cast<size_t>(2 + 2 * i);
        // Totals of the values as shown, each shown to two places.
        EXPECT_NEAR(Number(rows[2][c]), Number(rows[0][c]) + Number(rows[1][c]), 0.011) << i;
    }
    EXPECT_LT(Number(rows[0][2]), Number(rows[0][6]));

    // Double-clicking an item row flips its sign to -1 and shows "-". Double-clicking the total
    // row changes nothing.
    viewer.OnDblClickRow(1);
    viewer.OnDblClickRow(2);  // the total row: nothing
    rows = viewer.GetRows();
    EXPECT_EQ(rows[1][1], "-");
    EXPECT_EQ(viewer.GetItems()[1].Sign, -1);
    for (int i = 0; i < 3; ++i) {
        const size_t c = static_cast<size_t>(2 + 2 * i);
        EXPECT_NEAR(Number(rows[2][c]), Number(rows[0][c]) - Number(rows[1][c]), 0.011) << i;
        EXPECT_NEAR(Number(rows[2][c]), 0, 0.011) << i;  // the same edge on both pieces
    }
    EXPECT_FALSE(viewer.GetItems()[0].Text.empty());
    EXPECT_EQ(Saved(), before);
}

class PATMeasureDialog : public KWidgetTest, public PATMeasureFixture {
protected:
    KScriptedDialogRunner runner;
};

TEST_F(PATMeasureDialog, ShowsTheListAndRecomputesOnTheCheck) {
    // Runs while the modal dialog is shown. It reads the table and check box by control id, clicks
    // the check to recompute the S1 cell, then clicks control 1 so DoModal returns Accepted.
    runner.Queue([](QDialog& dialog) {
        auto* list = FindControl<QTableWidget>(&dialog, 4051);
        auto* check = FindControl<QCheckBox>(&dialog, 4176);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->isEnabled());
        EXPECT_EQ(list->rowCount(), 2);
        EXPECT_EQ(list->columnWidth(0), 80);
        const QString shrunk = list->item(0, 3)->text();
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "piece_measure_viewer.png").string()));
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_NE(list->item(0, 3)->text(), shrunk);
        QTest::mouseClick(FindControl<QPushButton>(&dialog, 1), Qt::LeftButton);
    });
    KPATMeasureDlg dialog;
    dialog.SetLayer(&layer);
    dialog.SetMode(2);
    dialog.SetFrame(Piece(0));
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"长度测量         长度单位:毫米"}));

    // Outside every group: OK at once, nothing shown.
    KPattern loose;
    // For a piece in no group, DoModal returns Accepted without showing anything, so the runner
    // records no second title.
    KPATMeasureDlg refused;
    refused.SetLayer(&layer);
    refused.SetMode(2);
    refused.SetFrame(&loose);
    EXPECT_EQ(refused.DoModal(), QDialog::Accepted);
    EXPECT_EQ(runner.Titles().size(), 1u);
}

}  // namespace
