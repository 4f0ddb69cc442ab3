/*
 * These tests cover the piece-setting presenter and its Qt dialog on a bed built in code. File
 * makes a source file with one pattern per name and one piece per size, and Place puts a copy of a
 * piece on the bed linked back to its source. The presenter tests drive SizeEntries, ChosenPieces,
 * FillGrid, OnCellChanged and DeleteChosen directly, with a recording prompt answering queued
 * yes/no questions in order. The dialog tests queue scripted callbacks that run when each dialog
 * opens, then check the pieces once the dialog has closed.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/model/values/klenunittable.h"
#include "marker/dialogs/grid/kpatgridmodel.h"
#include "marker/dialogs/kpatcolorpresenter.h"
#include "marker/dialogs/kpatsettingpresenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmreload.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolmoverlap.h"
#include "marker/widgets/kgridspinedit.h"
#include "marker/widgets/kmakerqtui.h"
#include "marker/widgets/kpatgridctrl.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

using P = KPATSettingPresenter;

namespace {

// A source file with a pattern per name, each holding a piece per size.
std::unique_ptr<KMFile> File(int id, const std::vector<std::string>& sizes,
                             const std::vector<std::string>& patterns) {
    auto file = std::make_unique<KMFile>();
    file->SetFileID(id);
    auto group = std::make_unique<KMPatternGroup>();
    group->SetName("面");
    for (size_t p = 0; p < patterns.size(); ++p) {
        auto pattern = std::make_unique<KMPattern>();
        pattern->SetName(patterns[p]);
        for (size_t s = 0; s < sizes.size(); ++s) {
            // The fourth argument grows by 5000 per pattern, so 前片 gets 30000 and 后片 35000. Every
            // piece gets the fill colour that the grid tests compare against.
            auto piece = kmsample::Piece(patterns[p], 0, 0, 30000 + 5000 * static_cast<int>(p), 20000);
            piece->SetSizeName(sizes[s]);
            piece->SetFileID(id);
            piece->SetFillColor(KRgb(200, 200, 100));
            pattern->Add(std::move(piece));
        }
        group->Add(std::move(pattern));
    }
    file->Add(std::move(group));
    return file;
}

// Places a copy of the source piece on the bed.
KMArrange* Place(KMBed& bed, KMMarkEnding* source, int32_t x) {
    auto group = std::make_unique<KMArrange>();
    // The source link is how colour and rotation changes made on a piece reach its placed copies,
    // as the cell-change test checks.
    group->SetSrcMarkEnding(source);
    group->Add(std::make_unique<KMMarkEnding>(*source));
    // The group is moved to x and its rectangle set before the bed takes ownership. The returned
    // raw pointer stays valid until the group is deleted from the bed.
    group->_Move(x, 0);
    group->_InitRect();
    KMArrange* raw = group.get();
    bed.AddArrange(std::move(group));
    return raw;
}

// Builds the cell-change record that the presenter receives. The check field matters only for the
// rotate column, and it defaults to unchecked.
KPATGridCell Notice(int row, int column, const std::string& text, int check = 0) {
    KPATGridCell record;
    record.row = row;
    record.column = column;
    record.text = text;
    record.check = check;
    return record;
}

// A controller whose bed has one file of sizes S and M with the patterns
// 前片 and 后片; 前片 S is placed twice.
class KPATSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_maker = std::make_unique<KMTestMaker>("vzlay-piece-setting");
        // Unit 0 is the one whose caption reads 毫米; tests that switch to unit 1 get 厘米.
        Units().SetCurrLenUnit(Units().GetAt(0));
        Bed().AddFile(File(1, {"S", "M"}, {"前片", "后片"}));
        // Piece 0 is 前片 in size S. Both placements below copy it, at x 0 and x 40000.
        front = Bed().FindFMarkEnding(0);
        placed[0] = Place(Bed(), front, 0);
        placed[1] = Place(Bed(), front, 40000);
    }
    KMaker& Maker() { return *m_maker->maker; }
    KMBed& Bed() { return m_maker->Bed(); }
    KLenUnitTable& Units() { return *Maker().GetLenUnitTable(); }
    std::vector<KMMarkEnding*> AllPieces() {
        std::vector<KMMarkEnding*> pieces;
        Bed().GetFMakerendingA(pieces);
        return pieces;
    }

    KRecordingPrompt prompt;
    std::unique_ptr<KMTestMaker> m_maker;
    KMMarkEnding* front = nullptr;
    KMArrange* placed[2] = {};
    KPATGridModel grid;
};

}  // namespace

TEST_F(KPATSettingTest, SizeListAndChosenPieces) {
    P presenter(&Maker());
    EXPECT_EQ(presenter.Caption(), "裁片设置  单位:毫米");
    // Entry 0 always means all sizes. With one file, the sizes appear bare; once a second file is
    // added, each entry is prefixed with its file's <款式n>.
    EXPECT_EQ(presenter.SizeEntries(), (std::vector<std::string>{"全部号型", "S", "M"}));
    Bed().AddFile(File(2, {"L"}, {"袖"}));
    EXPECT_EQ(presenter.SizeEntries(),
              (std::vector<std::string>{"全部号型", "<款式1>  S", "<款式1>  M", "<款式2>  L"}));
    // Nothing or "全部号型" chosen: every piece, file after file.
    EXPECT_EQ(presenter.ChosenPieces({}).size(), 5u);
    // Entry 0 among the chosen entries overrides the others, so {0, 2} gives all five pieces, the
    // same as choosing nothing.
    EXPECT_EQ(presenter.ChosenPieces({0, 2}).size(), 5u);
    // Entry 2 is <款式1> M, which gives 前片 M and 后片 M, and entry 3 is <款式2> L, which gives 袖: three
    // pieces, in file order.
    const std::vector<KMMarkEnding*> chosen = presenter.ChosenPieces({2, 3});
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0]->GetSizeName(), "M");
    EXPECT_EQ(chosen[1]->GetName(), "后片");
    EXPECT_EQ(chosen[2]->GetName(), "袖");

    // With no current unit, the caption falls back to 毫米.
    Units().SetCurrLenUnit(nullptr);
    EXPECT_EQ(presenter.Caption(), "裁片设置  单位:毫米");
    Units().SetCurrLenUnit(Units().GetAt(1));
    EXPECT_EQ(presenter.Caption(), "裁片设置  单位:厘米");
}

TEST_F(KPATSettingTest, FillsARowPerPieceUnderTheAllPiecesRow) {
    Units().SetCurrLenUnit(Units().GetAt(1));
    front->SetSpace(2.5);
    front->SetPATCount(3);
    front->SetRotate(false);
    P presenter(&Maker());
    // Choosing size S gives 前片 S and 后片 S, plus the all-pieces row: 3 rows.
    presenter.FillGrid(grid, {1}, 660);
    int rows = 0, columns = 0;
    grid.GetGridSize(rows, columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 11);
    EXPECT_TRUE(grid.IsResizable());
    EXPECT_EQ(grid.GetHeaderCell(0)->text, "裁片名");
    EXPECT_EQ(grid.GetHeaderCell(10)->text, "旋转");
    // Row 0: no name, white colours, the first piece's numbers.
    EXPECT_EQ(grid.GetCell(0, P::kName)->text, "");
    EXPECT_EQ(grid.GetCell(0, P::kColor)->text, std::to_string(kColorWhite));
    EXPECT_EQ(grid.GetCell(0, P::kSize)->text, "");
    EXPECT_EQ(grid.GetCell(0, P::kCount)->text, "3");
    EXPECT_EQ(grid.GetCell(1, P::kName)->text, "前片");
    EXPECT_NE(grid.GetCell(1, P::kName)->picture, nullptr);
    EXPECT_EQ(grid.GetCell(1, P::kColor)->text, std::to_string(KRgb(200, 200, 100)));
    EXPECT_EQ(grid.GetCell(1, P::kGroup)->text, "面");
    EXPECT_EQ(grid.GetCell(2, P::kSize)->text, "S");
    // The spacing is stored as 2.5 and shown as 0.25 in the 厘米 unit.
    EXPECT_EQ(grid.GetCell(1, P::kSpace)->text, "0.25");
    EXPECT_EQ(grid.GetCell(1, P::kRotate)->check, 0);
    // Only 前片 had its rotation turned off; 后片 S keeps the default, which is checked.
    EXPECT_EQ(grid.GetCell(2, P::kRotate)->check, 1);
    struct Type {
        int column, type, minimum, maximum;
    };
    // A minimum and maximum of -1 mean that the cell has no bounds.
    for (const Type& t : {Type{0, 6, -1, -1}, Type{1, 7, -1, -1}, Type{3, 0, -1, -1}, Type{5, 1, 0, 100},
                          Type{6, 1, 0, 10}, Type{8, 1, 0, 200}, Type{9, 2, -1, -1}, Type{10, 5, -1, -1}}) {
        const KPATGridCell& cell = *grid.GetCell(1, t.column);
        EXPECT_EQ(cell.type, t.type) << t.column;
        EXPECT_EQ(cell.minimum, t.minimum) << t.column;
        EXPECT_EQ(cell.maximum, t.maximum) << t.column;
    }
    // W = 600: a share of 54, the name 50 more, the spacing 10 more.
    EXPECT_EQ(grid.GetCell(2, 0)->width, 104);
    EXPECT_EQ(grid.GetCell(2, 9)->width, 64);
    EXPECT_EQ(grid.GetHeaderCell(4)->width, 54);
    EXPECT_EQ(grid.GetCell(1, 0)->height, 24);
    EXPECT_EQ(grid.GetHeaderHeight(), 20);

    // Mark mode shows the shown count; no bed, no grid.
    Bed().SetMarkMode(1);
    // Mark mode adds the 显示片数 column as the twelfth. With nothing chosen, all four pieces plus the
    // all-pieces row make 5 rows.
    presenter.FillGrid(grid, {}, 660);
    grid.GetGridSize(rows, columns);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(columns, 12);
    EXPECT_EQ(grid.GetHeaderCell(11)->text, "显示片数");
    // Once the layer's data is emptied, FillGrid yields no rows and the presenter keeps no pieces.
    Maker().GetLayer()->EmptyData();
    presenter.FillGrid(grid, {}, 660);
    grid.GetGridSize(rows, columns);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(presenter.Pieces().empty());
}

TEST_F(KPATSettingTest, CellChangesReachPiecesAndTheirPlacedCopies) {
    P presenter(&Maker());
    presenter.FillGrid(grid, {}, 660);  // 前片 S, 前片 M, 后片 S, 后片 M
    const std::vector<KMMarkEnding*> all = AllPieces();

    // The all-pieces row sets every piece shown and asks for a refill.
    EXPECT_TRUE(presenter.OnCellChanged(Notice(0, P::kCount, "2")));
    for (KMMarkEnding* piece : all) EXPECT_EQ(piece->GetPATCount(), 2);
    EXPECT_EQ(placed[1]->GetAt(0)->GetPATCount(), 2);
    // One piece only: no refill; the bounds are the buttons' alone.
    EXPECT_FALSE(presenter.OnCellChanged(Notice(2, P::kCount, "150")));
    // With nothing chosen, row r holds all[r - 1], so row 2 is 前片 M and only its count changes.
    EXPECT_EQ(all[1]->GetPATCount(), 150);
    EXPECT_EQ(all[0]->GetPATCount(), 2);
    // A colour on a piece placed twice: the piece and both copies; refill.
    EXPECT_TRUE(presenter.OnCellChanged(Notice(1, P::kColor, std::to_string(KRgb(1, 2, 3)))));
    for (KMMarkEnding* piece : {front, placed[0]->GetAt(0), placed[1]->GetAt(0)}) {
        EXPECT_EQ(piece->GetFillColor(), static_cast<int32_t>(KRgb(1, 2, 3)));
    }
    EXPECT_EQ(all[2]->GetFillColor(), static_cast<int32_t>(KRgb(200, 200, 100)));
    // Rotation is taken from the check field, not the text. It reaches the copies too, but needs
    // no refill.
    EXPECT_FALSE(presenter.OnCellChanged(Notice(1, P::kRotate, "旋转", 0)));
    EXPECT_FALSE(front->GetRotate());
    EXPECT_FALSE(placed[0]->GetAt(0)->GetRotate());
    Units().SetCurrLenUnit(Units().GetAt(1));
    presenter.OnCellChanged(Notice(1, P::kSpace, "0.5"));
    // 0.5 typed in 厘米 is stored as 5.
    EXPECT_DOUBLE_EQ(front->GetSpace(), 5);
    presenter.OnCellChanged(Notice(1, P::kLeft, "abc"));  // not a number: 0
    EXPECT_EQ(front->GetLDouble(), 0);

    // Rows outside the pieces, and the shown-only columns, change nothing.
    for (const KPATGridCell& ignored : {Notice(-1, P::kCount, "9"), Notice(5, P::kCount, "9"),
                                        Notice(1, -1, "9"), Notice(1, P::kName, "9"), Notice(1, P::kSize, "9")}) {
        EXPECT_FALSE(presenter.OnCellChanged(ignored));
    }
    // The count of 2 set through the all-pieces row survives every ignored change.
    EXPECT_EQ(front->GetPATCount(), 2);

    // The shown count for all asks first; No changes nothing.
    Bed().SetMarkMode(1);
    presenter.FillGrid(grid, {}, 660);
    // The queued answer goes to the kAskAll question. Refusing returns false and leaves every
    // shown count as it was.
    prompt.QueueAnswer(false);
    EXPECT_FALSE(presenter.OnCellChanged(Notice(0, P::kShownCount, "4")));
    EXPECT_EQ(front->GetLRVDouble(), all[0]->GetLRVDouble());
    EXPECT_NE(front->GetLRVDouble(), 4);
    prompt.QueueAnswer(true);
    EXPECT_TRUE(presenter.OnCellChanged(Notice(0, P::kShownCount, "4")));
    for (KMMarkEnding* piece : all) EXPECT_EQ(piece->GetLRVDouble(), 4);
    // The question is asked both times, once for each attempt on the all-pieces row.
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{P::kAskAll, P::kAskAll}));
    ExpectKMReloadIdentical(*Maker().GetLayer());
}

TEST_F(KPATSettingTest, DeletingSizesTakesEmptiedPatternsGroupsAndFiles) {
    P presenter(&Maker());
    // Declining the confirmation deletes nothing: all four pieces remain.
    prompt.QueueAnswer(false);
    EXPECT_FALSE(presenter.DeleteChosen({1}));
    EXPECT_EQ(AllPieces().size(), 4u);
    // Size S goes with both its placed copies; the patterns keep size M.
    prompt.QueueAnswer(true);
    // Both placed copies were of 前片 S, so deleting size S empties the bed's placements and leaves
    // the two M pieces.
    EXPECT_TRUE(presenter.DeleteChosen({1}));
    EXPECT_TRUE(Bed().GetArrange().empty());
    EXPECT_EQ(AllPieces().size(), 2u);
    EXPECT_EQ(Bed().GetFile().size(), 1u);
    ExpectKMReloadIdentical(*Maker().GetLayer());
    // The last size of the only file: the file goes too.
    prompt.QueueAnswer(true);
    // Choosing nothing with sizes still present asks the kAskDeleteAll question. Deleting the last
    // pieces also removes their file, so the size list keeps only 全部号型.
    EXPECT_TRUE(presenter.DeleteChosen({}));
    EXPECT_TRUE(Bed().GetFile().empty());
    EXPECT_EQ(presenter.SizeEntries(), (std::vector<std::string>{"全部号型"}));
    presenter.FillGrid(grid, {}, 660);
    EXPECT_TRUE(presenter.Pieces().empty());
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{P::kAskDeleteChosen, P::kAskDeleteChosen,
                                                            P::kAskDeleteAll}));
    ExpectKMReloadIdentical(*Maker().GetLayer());
}

// The view's tool, the selection and the drag let go of what the deletion
// frees (ASan watches).
TEST(KPATSettingDelete, ToolSelectionAndDragLetGo) {
    KMToolHarness h("vzlay-piece-delete");
    // The overlap tool is installed so that a hovered placement exists to be released.
    h.Install(KToolMOverlap::kId, std::make_unique<KToolMOverlap>(h.View()));
    h.Bed().AddFile(File(1, {"S"}, {"前片"}));
    h.Bed().AddFile(File(2, {"L"}, {"后片"}));
    KMMarkEnding* front = h.Bed().FindFMarkEnding(0);
    KMMarkEnding* back = h.Bed().FindFMarkEnding(1);
    KMArrange* hovered = Place(h.Bed(), front, 100000);
    KMArrange* selected = Place(h.Bed(), front, 200000);
    Place(h.Bed(), back, 300000);
    h.Maker().AddSelect(selected);
    auto dragged = std::make_unique<KMArrange>();
    dragged->SetSrcMarkEnding(front);
    dragged->Add(std::make_unique<KMMarkEnding>(*front));
    h.Maker().SetDraging(std::move(dragged));
    // This move puts the hover on the copy placed at 100000, as the assertion checks.
    h.move(110, 10);
    ASSERT_EQ(static_cast<KToolMOverlap*>(h.View().GetToolCommands().GetCurrTool())->GetHovered(), hovered);

    KPATSettingPresenter presenter(&h.Maker());
    // The first file's size: 前片 goes, 后片 and its placed copy stay.
    h.Prompt().QueueAnswer(true);
    // With two files, entry 1 is <款式1> S, which is 前片 alone.
    ASSERT_TRUE(presenter.DeleteChosen({1}));
    // The drag, the selection and the hover all pointed at 前片 objects. Each must be cleared by the
    // deletion.
    EXPECT_EQ(h.Maker().GetDraging(), nullptr);
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    ASSERT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_EQ(h.Bed().GetArrange()[0]->GetSrcMarkEnding(), back);
    EXPECT_EQ(h.Bed().GetFile().size(), 1u);
    EXPECT_EQ(static_cast<KToolMOverlap*>(h.View().GetToolCommands().GetCurrTool())->GetHovered(), nullptr);
    // These moves and the paint would touch any freed placement still held by the tool or view.
    h.move(120, 10);
    h.move(310, 10);
    h.Paint();
    h.ExpectReloadIdentical();
}

namespace {

class KPATSettingDlgTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_maker = std::make_unique<KMTestMaker>("vzlay-piece-setting-dialog");
        KLenUnitTable& units = *m_maker->maker->GetLenUnitTable();
        units.SetCurrLenUnit(units.GetAt(0));
        // The Qt user interface is installed so that EditPATSETTING opens the real dialog for the
        // runner's scripts.
        m_maker->maker->SetMakerUi(std::make_unique<KMakerQtUi>());
        m_maker->Bed().AddFile(File(1, {"S", "M"}, {"前片", "后片"}));
        front = m_maker->Bed().FindFMarkEnding(0);
        copy = Place(m_maker->Bed(), front, 0);
    }
    static KPATGridCtrl* Grid(QDialog& d) { return FindControl<KPATGridCtrl>(&d, P::kIdGrid); }
    // Returns the centre of a cell's rectangle, which the tests click in the grid's viewport.
    static QPoint At(QDialog& d, int row, int column) {
        const KDeviceRect rect = Grid(d)->Model().GetCellRect(row, column);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    static int Rows(QDialog& d) {
        int rows = 0, columns = 0;
        Grid(d)->GetGridSize(rows, columns);
        return rows;
    }

    KScriptedDialogRunner runner;
    KRecordingPrompt prompt;
    std::unique_ptr<KMTestMaker> m_maker;
    KMMarkEnding* front = nullptr;
    KMArrange* copy = nullptr;
};

}  // namespace

TEST_F(KPATSettingDlgTest, EditsBySizeAndDeletesBySize) {
    // The queued callback runs while the dialog is open. It must close the dialog itself, here
    // with Escape.
    runner.Queue([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("裁片设置  单位:毫米"));
        QListWidget* sizes = FindControl<QListWidget>(&d, P::kIdSizeList);
        ASSERT_NE(sizes, nullptr);
        ASSERT_EQ(sizes->count(), 3);
        EXPECT_EQ(sizes->item(0)->text(), QString::fromUtf8("全部号型"));
        EXPECT_TRUE(sizes->selectedItems().isEmpty());
        // No size is selected, so all four pieces are shown under the all-pieces row.
        EXPECT_EQ(Rows(d), 5);
        EXPECT_FALSE(FindControl<QWidget>(&d, P::kIdGridPlace)->isVisible());

        // "件数" 2 in the all-pieces row: every piece, and the refilled grid.
        QTest::mouseClick(Grid(d)->viewport(), Qt::LeftButton, {}, At(d, 0, P::kCount));
        KGridSpinEdit* edit = FindControl<KGridSpinEdit>(&d, KGridSpinEdit::kId);
        ASSERT_TRUE(edit->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, "2");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());  // Enter closes nothing
        // Row 4 is 后片 M, the last piece row, and its refilled count shows the change made through
        // row 0.
        EXPECT_EQ(Grid(d)->GetCell(4, P::kCount)->text, "2");

        // A colour for all opens on green (the row holds white).
        runner.Queue([](QDialog& colour) {
            EXPECT_EQ(FindControl<QColorDialog>(&colour, KPATColorPresenter::kIdPicker)->currentColor(),
                      QColor(32, 192, 32));
            QTest::mouseClick(FindControl<QPushButton>(&colour, 1), Qt::LeftButton);
        });
        QTest::mouseDClick(Grid(d)->viewport(), Qt::LeftButton, {}, At(d, 0, P::kColor));
        EXPECT_EQ(Grid(d)->GetCell(3, P::kColor)->text, std::to_string(KRgb(32, 192, 32)));
        EXPECT_TRUE(d.grab().save(QString::fromStdString((TestOutputDir() / "marker_piece_setting_dialog.png").string())));

        // Size M alone, then deleted.
        sizes->item(2)->setSelected(true);
        // Selecting M filters the grid to 前片 M, 后片 M and the all-pieces row.
        EXPECT_EQ(Rows(d), 3);
        EXPECT_EQ(Grid(d)->GetCell(1, P::kSize)->text, "M");
        prompt.QueueAnswer(true);
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Delete);
        ASSERT_EQ(sizes->count(), 2);
        EXPECT_EQ(sizes->item(1)->text(), "S");
        // After M is deleted, the list and grid show S, with 前片 S and 后片 S under the all-pieces
        // row.
        EXPECT_EQ(Rows(d), 3);
        EXPECT_EQ(Grid(d)->GetCell(2, P::kSize)->text, "S");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // EditPATSETTING returns 1 after the dialog closes with Escape. Two dialogs were titled: the
    // settings dialog and the colour dialog.
    EXPECT_EQ(m_maker->maker->EditPATSETTING(), 1);
    EXPECT_EQ(runner.Titles().size(), 2u);
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{P::kAskDeleteChosen}));
    std::vector<KMMarkEnding*> left;
    m_maker->Bed().GetFMakerendingA(left);
    ASSERT_EQ(left.size(), 2u);
    for (KMMarkEnding* piece : left) {
        EXPECT_EQ(piece->GetPATCount(), 2);
        EXPECT_EQ(piece->GetFillColor(), static_cast<int32_t>(KRgb(32, 192, 32)));
    }
    // The colour set for all pieces also reached the remaining placed copy.
    EXPECT_EQ(copy->GetAt(0)->GetFillColor(), static_cast<int32_t>(KRgb(32, 192, 32)));
    ExpectKMReloadIdentical(*m_maker->maker->GetLayer());
}

TEST_F(KPATSettingDlgTest, ClosingKeepsATypedEditAndResizingDropsIt) {
    const auto typeFlipped = [](QDialog& d, const char* text) {
        // Clicking a cell opens the spin edit, and setText types into it without committing
        // anything.
        QTest::mouseClick(Grid(d)->viewport(), Qt::LeftButton, {}, At(d, 1, P::kFlipped));
        FindControl<KGridSpinEdit>(&d, KGridSpinEdit::kId)->setText(text);
    };
    // Closing ends the edit: the typed text reaches the piece.
    runner.Queue([&](QDialog& d) {
        typeFlipped(d, "7");
        // Rejecting the dialog ends the open edit first, so the 7 reaches the piece, even though
        // RunPieceSetting returns false.
        d.reject();
    });
    KMakerQtUi ui;
    EXPECT_FALSE(ui.RunPieceSetting());
    EXPECT_EQ(front->GetPATRevCount(), 7);
    // A resize lays the list and the grid out anew, spreads the columns and
    // resets the scrolling, which drops the edit.
    runner.Queue([&](QDialog& d) {
        typeFlipped(d, "9");
        d.resize(1000, 500);
        QCoreApplication::sendPostedEvents();
        // After the resize, the list is 200 wide and the grid starts at 210. The grid's 790 pixels
        // are split over 11 columns.
        EXPECT_EQ(FindControl<QListWidget>(&d, P::kIdSizeList)->width(), 200);
        EXPECT_EQ(Grid(d)->x(), 210);
        EXPECT_EQ(Grid(d)->GetCell(2, 0)->width, 790 / 11);
        EXPECT_FALSE(FindControl<KGridSpinEdit>(&d, KGridSpinEdit::kId)->isVisible());
        d.reject();
    });
    EXPECT_FALSE(ui.RunPieceSetting());
    // The 9 was dropped by the resize, so the piece keeps the 7 from the first dialog.
    EXPECT_EQ(front->GetPATRevCount(), 7);
}
