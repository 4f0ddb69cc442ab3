/*
 * Tests a size-table editor, first through its presenter alone and then through the real Qt
 * dialog. SizeTableWorld builds a table of two parts over three sizes and installs a counting data
 * library globally. It also gives the document one piece whose grading record holds one step per
 * size, so the tests can check that edits to sizes carry into the pattern. The presenter is driven
 * with clicks, keys and command ids, and the tests read back the grid cells, the size group and
 * the grading record. Dialog tests queue a script on the runner, which acts on the dialog while
 * DoModal is running.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>

#include "core/model/base/kstring.h"
#include "core/model/registry/kdatalib.h"
#include "core/testing/ktoolbargrippercheck.h"
#include "drafttools/dialogs/kfractioninput.h"
#include "drafttools/dialogs/ksizetablepresenter.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/widgets/ksizetabledlg.h"
#include "core/widgets/phrase/kwisewordedit.h"
#include "core/widgets/print/ktextprinter.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using P = KSizeTablePresenter;

// Counts the rebuilds of the named values.
class CountingDataLib : public KDataLib {
public:
    // Each call to the rebuild only counts, so tests can check how many times the presenter or
    // dialog asked for it.
    void CreateSimpleDataList() override { ++m_calls; }
    int m_calls = 0;
};

// The fixture's table made into parts 胸围 (step 4) and 腰围 (no step) over
// sizes S, M, L with M current; a document whose layer holds one piece with
// a point grading record of three per-size steps.
class SizeTableWorld : public DraftFixture {
public:
    // Grid layout used throughout: row 0 holds size names, column 0 part names, column 1 the step,
    // and columns 2 onward the values. Grid cell (r, c) is therefore data (r-1, c-2); for example,
    // grid (1,3) is chest at M.
    SizeTableWorld() {
        m_doc.OnNewDocument();  // empties the size table
        KSizeGroup& group = m_table.GetSizeGroup();
        group.Empty();
        KSizeRow chest("胸围");
        // The chest step of 4 is what spreads a typed M value into S and L in the value tests.
        chest.SetDispersion("4");
        group.AddRow(chest);
        group.AddRow(KSizeRow("腰围"));
        for (const char* name : {"S", "M", "L"}) {
            group.AddCol(KSizeCol(name));
        }
        // Only M gets values: chest 96 and waist 80. S and L start unset.
        group.SetData(0L, 1L, "96");
        group.SetData(1L, 1L, "80");
        group.SetCurrColQuiet(group.GetAtCol(1));
        // The destructor clears the global pointer because m_dataLib is a member and is destroyed
        // along with the fixture.
        KGlobalData::SetSysDataLib(&m_dataLib);
        auto piece = std::make_unique<KPattern>();
        auto record = std::make_unique<KMPointData>();
        // One dx entry per size, in size order (S=1, M=2, L=3). The drag test checks that this
        // order follows a moved size.
        record->CreateDataList();
        for (double dx : {1.0, 2.0, 3.0}) {
            record->AddDataList(dx, 0);
        }
        // Keeps a raw pointer before ownership moves to the piece. It stays usable because the
        // document keeps the piece for the life of the fixture.
        m_grading = record.get();
        piece->GetMarkData().AddMPointData(std::move(record));
        m_doc.GetLayer()->AddPattern(std::move(piece));
    }
    ~SizeTableWorld() { KGlobalData::SetSysDataLib(nullptr); }

    KSizeGroup& Group() { return m_table.GetSizeGroup(); }
    std::string Data(long row, long col) { return Group().GetData(row, col); }
    // Returns only the x step of entry i; dy is read and then dropped.
    double GradingDx(int i) {
        double dx = 0;
        double dy = 0;
        m_grading->GetAtDataList(i, dx, dy);
        return dx;
    }
    // Simulates one edit: select the grid cell, set the editor text, then press Enter with the
    // flags true, false, false.
    void Type(P& presenter, long row, long col, const std::string& text) {
        presenter.OnClickGrid(row, col);
        presenter.m_editText = text;
        presenter.OnKey(P::KeyEnum::Enter, true, false, false);
    }
    // The default table file: one part over two sizes.
    void WriteDefaultTable() {
        // One part over two sizes, so a grid loaded from this table has 2 + 2 = 4 columns.
        KSizeTable source;
        source.GetSizeGroup().AddRow(KSizeRow("臀围"));
        source.GetSizeGroup().AddCol(KSizeCol("160"));
        source.GetSizeGroup().AddCol(KSizeCol("165"));
        KFile file;
        ASSERT_TRUE(source.Save(&file));
        // The file goes under the fixture's folder, in DraftorData, where the default table is
        // looked for.
        ASSERT_TRUE(file.SaveAs(m_folder / "DraftorData" / "SizeTable.siz"));
    }

    CountingDataLib m_dataLib;
    KDocument m_doc;
    KMPointData* m_grading = nullptr;
};

// Joins the world to gtest so TEST_F builds a fresh table and document for each test.
class SizeTable : public SizeTableWorld, public testing::Test {};

}  // namespace

// Text that already has a slash, or has no inch mark, is stored as typed. An inch text gets
// "/mode" appended only for modes 8, 16 and 32; modes 0 and 7 leave it as it is.
TEST(CompleteFractionInput, AppendsTheDenominatorOnlyToAnInchTextWithoutSlash) {
    struct Case {
        const char* typed;
        int mode;
        const char* stored;
    } cases[] = {
        {"3/8", 8, "3/8"},       {"12.5", 8, "12.5"},     {"12\"3", 32, "12\"3/32"},
        {"12\"3", 0, "12\"3"},   {"12\"3", 8, "12\"3/8"}, {"12\"3/16", 8, "12\"3/16"},
        {"12\"3", 16, "12\"3/16"}, {"12\"3", 7, "12\"3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompleteFractionInput(c.typed, c.mode), c.stored) << c.typed << " " << c.mode;
    }
    // 12"3 in mode 8 becomes 12"3/8, which is 12 + 3/8 = 12.375.
    EXPECT_DOUBLE_EQ(KString::GetStringValue(CompleteFractionInput("12\"3", 8)), 12.375);
}

// Expected grid size: 1 header row + 2 parts = 3 rows, and name + step + 3 sizes = 5 columns. M is
// the current size, so only its value cells are marked current, not its header. The editor starts
// on the first step, at grid (1,1).
TEST_F(SizeTable, TheGridShowsTheTableWithTheEditorOnTheFirstStep) {
    P presenter;
    presenter.OnInitDialog();
    ASSERT_EQ(presenter.GetRows(), 3);
    ASSERT_EQ(presenter.GetCols(), 5);
    EXPECT_EQ(presenter.GetCell(0, 0), "表(毫米)");
    EXPECT_EQ(presenter.GetCell(0, 1), "档差");
    EXPECT_EQ(presenter.GetCell(0, 3), "M");
    EXPECT_EQ(presenter.GetCell(1, 0), "胸围");
    EXPECT_EQ(presenter.GetCell(1, 1), "4");
    EXPECT_EQ(presenter.GetCell(2, 1), "");
    EXPECT_EQ(presenter.GetCell(1, 3), "96");
    EXPECT_TRUE(presenter.IsCurrentSizeCell(1, 3));
    EXPECT_FALSE(presenter.IsCurrentSizeCell(0, 3));
    EXPECT_FALSE(presenter.IsCurrentSizeCell(1, 2));
    EXPECT_TRUE(presenter.m_editVisible);
    EXPECT_EQ(presenter.m_editRow, 1);
    EXPECT_EQ(presenter.m_editCol, 1);
    // The row height is the start height scaled by 1.1 and truncated by the int cast.
    EXPECT_EQ(presenter.m_rowHeight, static_cast<int>(P::kStartRowHeight * 1.1));
    EXPECT_FALSE(presenter.IsTableChanged());

    // One part with one size leaves the editor hidden; parts without sizes
    // put it on the first name.
    Group().DeleteRow(1);
    // Removing L and then M leaves the single part with only S.
    Group().DeleteCol(2);
    Group().DeleteCol(1);
    presenter.FillTableForm(0);
    EXPECT_FALSE(presenter.m_editVisible);
    // With no sizes left, the editor moves to the part name in column 0.
    Group().DeleteCol(0);
    presenter.FillTableForm(0);
    EXPECT_TRUE(presenter.m_editVisible);
    EXPECT_EQ(presenter.m_editCol, 0);

    // Mode 8 shows halves as 4/8.
    Group().AddCol(KSizeCol("XL"));
    Group().SetData(0L, 0L, "12.5");
    // Mode id kIdModeCommon + 1 selects mode 8. The cell then shows 12.5 as 12 + 4/8, while the
    // stored text stays "12.5".
    presenter.OnCommand(P::kIdModeCommon + 1);
    EXPECT_EQ(Group().GetHexMode(), 8);
    EXPECT_EQ(presenter.GetCell(1, 2), "12\"4/8");
    EXPECT_EQ(Data(0, 0), "12.5");
}

TEST_F(SizeTable, AValueFollowsTheStepIntoTheOtherSizes) {
    P presenter;
    presenter.OnInitDialog();
    // 96 at M with step 4 gives S = 96 - 4 = 92 and L = 96 + 4 = 100. These are stored with five
    // decimals and shown trimmed.
    Type(presenter, 1, 3, "96");
    EXPECT_EQ(Data(0, 0), "92.00000");
    EXPECT_EQ(Data(0, 2), "100.00000");
    EXPECT_EQ(presenter.GetCell(1, 2), "92");
    EXPECT_EQ(presenter.GetCell(1, 4), "100");
    EXPECT_EQ(presenter.GetCell(1, 3), "96");

    // Without a step only the cell changes; a typed step changes no value.
    Type(presenter, 2, 2, "70.50");
    EXPECT_EQ(Data(1, 0), "70.5");
    EXPECT_EQ(Data(1, 1), "80");
    Type(presenter, 2, 1, "2");
    EXPECT_EQ(Group().GetAtRow(1)->GetDispersion(), "2");
    EXPECT_EQ(Data(1, 1), "80");
    EXPECT_EQ(Data(1, 0), "70.5");
    // Names as typed, trimmed; an inch text completed in mode 8.
    Type(presenter, 1, 0, "  领围 ");
    EXPECT_EQ(Group().GetAtRow(0)->GetRowName(), "领围");
    Type(presenter, 0, 4, "");
    EXPECT_EQ(Group().GetAtCol(2)->GetColName(), "");
    presenter.SetHexMode(8);
    // Grid (2,3) is waist at M. In mode 8 the inch text is completed before it is stored.
    Type(presenter, 2, 3, "12\"3");
    EXPECT_EQ(Data(1, 1), "12\"3/8");
    EXPECT_DOUBLE_EQ(Group().GetDataValue(1L, 1L), 12.375);
    EXPECT_TRUE(presenter.IsTableChanged());
}

// Up from the step cell would land on the fixed step header, so the editor stays where it is, yet
// the key still counts as handled.
TEST_F(SizeTable, KeysMoveTheEditorAndClicksOnHeadersAreIgnored) {
    P presenter;
    presenter.OnInitDialog();
    // Up from the first step reaches the fixed header: nothing, consumed.
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Up, true, true, true));
    EXPECT_EQ(presenter.m_editRow, 1);
    presenter.OnClickGrid(1, 3);
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Up, true, true, true));
    EXPECT_EQ(presenter.m_editRow, 0);
    EXPECT_EQ(presenter.m_editText, "M");
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Down, true, true, true));
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Down, true, true, true));
    EXPECT_EQ(presenter.m_editRow, 2);
    // The grid has only rows 0 to 2, so Down from row 2 stays put.
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Down, true, true, true));  // past the grid
    EXPECT_EQ(presenter.m_editRow, 2);
    // Left and Right only with the caret at the text's edge.
    EXPECT_FALSE(presenter.OnKey(P::KeyEnum::Left, true, false, false));
    EXPECT_EQ(presenter.m_editCol, 3);
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Left, true, true, false));
    EXPECT_EQ(presenter.m_editCol, 2);
    EXPECT_TRUE(presenter.OnKey(P::KeyEnum::Right, true, false, true));
    EXPECT_EQ(presenter.m_editCol, 3);
    // Clicks on the fixed step header and on a row outside the grid leave the editor where it was.
    presenter.OnClickGrid(0, 1);
    presenter.OnClickGrid(7, 1);
    EXPECT_EQ(presenter.m_editRow, 2);
    EXPECT_EQ(presenter.m_editCol, 3);
    // Left from a name onto the fixed corner goes on to the editor.
    presenter.OnClickGrid(0, 2);
    EXPECT_FALSE(presenter.OnKey(P::KeyEnum::Left, true, true, true));
    // Leaving M's value committed it, and with it the step.
    EXPECT_EQ(Data(0, 0), "92.00000");
}

TEST_F(SizeTable, DragsMoveNamesOfTheirOwnKindOnly) {
    P presenter;
    presenter.OnInitDialog();
    // Press on the chest name. A release on a cell of the other kind, such as a size name, moves
    // nothing, and in either case m_drag returns to 0.
    presenter.OnMouseDownGrid(1, 0);
    EXPECT_TRUE(presenter.IsDragCursorAt(0, 2));
    EXPECT_FALSE(presenter.IsDragCursorAt(1, 0));
    EXPECT_FALSE(presenter.IsDragCursorAt(0, 1));
    presenter.OnMouseUpGrid(0, 2);  // a part onto a size
    EXPECT_EQ(Group().GetAtRow(0)->GetRowName(), "胸围");
    EXPECT_EQ(Group().GetAtCol(0)->GetColName(), "S");
    EXPECT_EQ(presenter.m_drag, 0);
    presenter.OnMouseDownGrid(0, 2);
    presenter.OnMouseUpGrid(2, 0);  // a size onto a part
    EXPECT_FALSE(presenter.IsTableChanged());

    // S to the last place: the piece's per-size steps follow.
    presenter.OnMouseDownGrid(0, 2);
    presenter.OnMouseUpGrid(0, 4);
    EXPECT_EQ(Group().GetAtCol(2)->GetColName(), "S");
    EXPECT_EQ(presenter.GetCell(0, 4), "S");
    EXPECT_EQ(GradingDx(0), 2.0);
    EXPECT_EQ(GradingDx(2), 1.0);
    // Dragging the waist onto the chest puts the waist first.
    presenter.OnMouseDownGrid(2, 0);
    presenter.OnMouseUpGrid(1, 0);
    EXPECT_EQ(Group().GetAtRow(0)->GetRowName(), "腰围");
    EXPECT_TRUE(presenter.IsTableChanged());
}

TEST_F(SizeTable, PartsAndSizesAreAddedAndDeleted) {
    P presenter;
    presenter.OnInitDialog();
    presenter.m_editText = "5";
    // The editor sits on the chest step, so adding a part first commits "5" as that step. The new
    // part is appended at index 2.
    presenter.OnCommand(P::kIdAddRow);  // commits the step first
    EXPECT_EQ(Group().GetAtRow(0)->GetDispersion(), "5");
    EXPECT_EQ(Group().GetAtRow(2)->GetRowName(), "新部位");
    // A new size is appended at index 3, and the grading record gains an entry to match. The grid
    // has 2 + 4 = 6 columns.
    presenter.OnCommand(P::kIdAddCol);
    EXPECT_EQ(Group().GetAtCol(3)->GetColName(), "新规格");
    EXPECT_EQ(m_grading->GetDataList()->size(), 4u);
    EXPECT_EQ(presenter.GetCols(), 6);

    // Deleting a part drops the editor's text.
    presenter.OnClickGrid(3, 0);
    presenter.m_editText = "lost";
    presenter.OnCommand(P::kIdDeleteRow);
    EXPECT_EQ(Group().GetRowCount(), 2);

    // Another size goes unasked; the current one asks; No keeps it.
    presenter.OnClickGrid(0, 5);
    presenter.OnCommand(P::kIdDeleteCol);
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(Group().GetColCount(), 3);
    // Grid column 3 is the current size M. The first time No is answered and the size is kept; the
    // second time Yes is answered and it is deleted.
    presenter.OnClickGrid(0, 3);
    prompt.QueueAnswer(false);
    presenter.OnCommand(P::kIdDeleteCol);
    EXPECT_EQ(Group().GetColCount(), 3);
    presenter.OnClickGrid(0, 3);
    prompt.QueueAnswer(true);
    presenter.OnCommand(P::kIdDeleteCol);
    EXPECT_EQ(prompt.Questions(),
              (std::vector<std::string>{"删除规格为当前规格,是否确实需要删除?", "删除规格为当前规格,是否确实需要删除?"}));
    EXPECT_EQ(Group().GetColCount(), 2);
    EXPECT_EQ(m_grading->GetDataList()->size(), 2u);

    // OK is refused until a size is made current.
    EXPECT_FALSE(presenter.OnOK());
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"请选择当前号型!"});
    EXPECT_EQ(prompt.Captions(), std::vector<std::string>{"尺寸表错误!"});
    const int before = m_dataLib.m_calls;
    // A double click on a size name makes it current. Grid column 3 is now L at index 1. Both this
    // change and OK rebuild the named values once.
    presenter.OnDblClickGrid(0, 3);
    EXPECT_EQ(Group().GetCurrColIndex(), 1);
    EXPECT_TRUE(presenter.IsCurrentSizeCell(1, 3));
    EXPECT_TRUE(presenter.OnOK());
    EXPECT_EQ(m_dataLib.m_calls, before + 2);  // the current size, then OK
}

TEST_F(SizeTable, ResetAndClearAskAndAreRefusedWithNonUniformSteps) {
    P presenter;
    presenter.OnInitDialog();
    // While the grading record holds per-size steps, both clearing and loading the default are
    // refused with the same message.
    presenter.OnCommand(P::kIdEmpty);
    presenter.OnCommand(P::kIdLoadDefault);
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"纸样中使用了不等差数据,不能清空尺寸表!",
                                                           "纸样中使用了不等差数据,不能清空尺寸表!"}));
    EXPECT_EQ(Group().GetRowCount(), 2);

    // Once the per-size steps are dropped, clearing asks first. The grid then keeps only its
    // header row, and the editor is hidden.
    m_grading->DestoryDataList();
    prompt.QueueAnswer(false);
    presenter.OnCommand(P::kIdEmpty);
    EXPECT_EQ(Group().GetRowCount(), 2);
    prompt.QueueAnswer(true);
    presenter.OnCommand(P::kIdEmpty);
    EXPECT_EQ(Group().GetRowCount(), 0);
    EXPECT_EQ(presenter.GetRows(), 1);
    EXPECT_FALSE(presenter.m_editVisible);

    // A default table that does not load says so.
    prompt.QueueAnswer(true);
    presenter.OnCommand(P::kIdLoadDefault);
    EXPECT_EQ(prompt.Messages().back(), "缺省尺寸表不存在或数据错误!");
    EXPECT_EQ(prompt.Captions().back(), "打开缺省表");
    WriteDefaultTable();
    prompt.QueueAnswer(true);
    presenter.OnCommand(P::kIdLoadDefault);
    EXPECT_EQ(prompt.Questions().back(), "是否确实需要清空数据，载入缺省表?");
    EXPECT_EQ(presenter.GetCell(1, 0), "臀围");
    EXPECT_EQ(presenter.GetCols(), 4);
}

TEST_F(SizeTable, OpeningAnEmptyTableLoadsTheDefaultAndEscapeRebuildsNamedValues) {
    Group().Empty();
    {
        P presenter;
        presenter.OnInitDialog();
        // Opening an empty table tries the default file. It is missing here, so the table stays
        // empty and counts as unchanged.
        EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"缺省尺寸表不存在或数据错误!"});
        EXPECT_EQ(presenter.GetRows(), 1);
        EXPECT_FALSE(presenter.IsTableChanged());
    }
    WriteDefaultTable();
    P presenter;
    // With the file written, opening loads its two sizes, rebuilds once and marks the table
    // changed. Cancel rebuilds again.
    presenter.OnInitDialog();
    EXPECT_EQ(Group().GetColCount(), 2);
    EXPECT_EQ(m_dataLib.m_calls, 1);
    EXPECT_TRUE(presenter.IsTableChanged());
    presenter.OnCancel();
    EXPECT_EQ(m_dataLib.m_calls, 2);
    // The static loader returns 1 here and 0 once the global size table is cleared.
    EXPECT_EQ(KSizeTablePresenter::LoadDefaultSizeTable(), 1);
    KGlobalData::SetSysSizeTable(nullptr);
    EXPECT_EQ(KSizeTablePresenter::LoadDefaultSizeTable(), 0);
}

// The real dialog under the offscreen platform.
class SizeTableDialog : public KWidgetTest, public SizeTableWorld {
protected:
    // Both lookups find controls by their presenter ids.
    static QTableWidget* Grid(QDialog& dialog) { return FindControl<QTableWidget>(&dialog, P::kIdGrid); }
    static KWiseWordEdit* Editor(QDialog& dialog) { return FindControl<KWiseWordEdit>(&dialog, P::kIdEdit); }
    // The centre of a cell's visual rect, in viewport coordinates. All mouse events go to the
    // viewport.
    static QPoint CellCentre(QDialog& dialog, int row, int col) {
        return Grid(dialog)->visualRect(Grid(dialog)->model()->index(row, col)).center();
    }
    static void ClickCell(QDialog& dialog, int row, int col) {
        QTest::mouseClick(Grid(dialog)->viewport(), Qt::LeftButton, {}, CellCentre(dialog, row, col));
    }
    // The ASSERT returns only from this helper, so callers carry on after a missing button.
    static void Button(QDialog& dialog, int id) {
        auto* button = FindControl<QAbstractButton>(&dialog, id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Selecting everything first makes the typed text replace the editor's contents. Return then
    // commits it.
    static void TypeIntoEditor(QDialog& dialog, const QString& text) {
        KWiseWordEdit* editor = Editor(dialog);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    KScriptedDialogRunner runner;
};

TEST_F(SizeTableDialog, DrivenByIdsEditsTheTable) {
    runner.Queue([this](QDialog& dialog) {
        auto* bar = FindControl<QToolBar>(&dialog, P::kIdToolBar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(ToolBarGripperFault(*bar), "");
        QTableWidget* grid = Grid(dialog);
        ASSERT_NE(grid, nullptr);
        EXPECT_GE(grid->y(), bar->geometry().bottom());
        EXPECT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("表(毫米)"));
        // Grid (1,3) is chest at M, the current size, drawn in the current-size colour.
        EXPECT_EQ(grid->item(1, 3)->background().color(), QColor(120, 210, 180));
        KWiseWordEdit* editor = Editor(dialog);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), QStringLiteral("4"));
        // The editor's word file lies under the fixture folder, in SysData.
        EXPECT_EQ(editor->GetFileName(), (m_folder / "SysData" / "pword.txt").string());
        // Typing into M's value: the other sizes follow; Enter keeps it open.
        ClickCell(dialog, 1, 3);
        EXPECT_EQ(editor->geometry(), grid->visualRect(grid->model()->index(1, 3)));
        TypeIntoEditor(dialog, QStringLiteral("96"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Data(0, 0), "92.00000");
        EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("100"));
        // Arrow keys: Up onto the size name, Left with the caret at the start.
        QTest::keyClick(editor, Qt::Key_Up);
        EXPECT_EQ(editor->text(), QStringLiteral("M"));
        // With the caret at 1, the first Left only moves the caret to 0. The second Left, at the
        // edge, moves the editor to column 2.
        editor->setCursorPosition(1);
        QTest::keyClick(editor, Qt::Key_Left);
        EXPECT_EQ(editor->cursorPosition(), 0);
        EXPECT_EQ(static_cast<KSizeTableDlg&>(dialog).GetPresenter().m_editCol, 3);
        QTest::keyClick(editor, Qt::Key_Left);
        EXPECT_EQ(static_cast<KSizeTableDlg&>(dialog).GetPresenter().m_editCol, 2);
        // A size dragged onto another moves with the piece's steps.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(dialog, 0, 2));
        QTest::mouseMove(grid->viewport(), CellCentre(dialog, 0, 4));
        EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::DragMoveCursor);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CellCentre(dialog, 0, 4));
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("S"));
        EXPECT_EQ(GradingDx(2), 1.0);
        // Toolbar: a part, the mode menu.
        Button(dialog, P::kIdAddRow);
        EXPECT_EQ(grid->rowCount(), 4);
        auto* unit = FindControl<QToolButton>(&dialog, P::kIdUnit);
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(unit->menu(), nullptr);
        EXPECT_EQ(unit->menu()->actions().size(), 4);
        // Menu actions are found by their object name, the id as a number. kIdModeCommon + 2
        // selects mode 16.
        unit->menu()->findChild<QAction*>(QString::number(P::kIdModeCommon + 2))->trigger();
        EXPECT_EQ(Group().GetHexMode(), 16);
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "size_table.png").string()));
        // The double click on a size makes it current; OK closes.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(dialog, 0, 2));
        EXPECT_EQ(Group().GetCurrColIndex(), 0);
        Button(dialog, 1);
    });
    KSizeTableDlg dialog;
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(runner.Titles()[0], "尺寸表");
    EXPECT_TRUE(dialog.IsTableChanged());
}

TEST_F(SizeTableDialog, CloseBoxChecksAndEscapeDoesNot) {
    // With no current size, the close box runs the OK check: it shows the message and the dialog
    // stays open. Escape rejects without checking, so only one message is recorded.
    Group().SetCurrCol(-1);
    runner.Queue([](QDialog& dialog) {
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    KSizeTableDlg dialog;
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"请选择当前号型!"});
}

TEST_F(SizeTableDialog, PrintsATallTableOverPages) {
    // 80 more parts make the table long enough to print over at least two pages.
    for (int i = 0; i < 80; ++i) {
        Group().AddRow(KSizeRow("部位" + std::to_string(i)));
    }
    const std::filesystem::path pdf = TestOutputDir() / "size_table_print.pdf";
    // The old PDF is removed so that the exists check proves this run wrote it.
    std::filesystem::remove(pdf);
    // Settings are redirected into the test output so the PDF path setting is read there. It tells
    // the printer which file to write.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((TestOutputDir() / "settings_size_table").string()));
    QSettings().setValue(QString::fromLatin1(KTextPrinter::kPdfFileSetting), QString::fromStdString(pdf.string()));
    runner.Queue([this](QDialog& dialog) {
        // Answers the printer choice dialog that the print button opens. The dialog is then
        // rejected so that DoModal returns.
        runner.QueueResult(QDialog::Accepted);  // the printer choice
        Button(dialog, P::kIdPrint);
        dialog.reject();
    });
    KSizeTableDlg dialog;
    dialog.DoModal();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    ASSERT_TRUE(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(infoText);
    ASSERT_TRUE(pages.hasMatch()) << infoText.toStdString();
    EXPECT_GE(pages.captured(1).toInt(), 2);
    QProcess text;
    // pdftotext with "-" writes the text to standard output. The check looks for the title, the
    // first part and the last added part, 部位79 (i runs from 0 to 79).
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("尺寸表:"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("胸围")));
    EXPECT_TRUE(printed.contains(QStringLiteral("部位79")));
}
