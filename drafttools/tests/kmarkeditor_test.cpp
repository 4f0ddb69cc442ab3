/*
 * Drives the grading editors without windows. KEditListCells keeps an edit box open on one cell
 * inside an edit range and tells its KEditListOwner of each commit and row change, which
 * RecordingOwner logs as text. The MarkEditor fixture builds a GradingWorld of five sizes. It
 * checks how KPointMarkEditor's list and table presenters turn typed numbers, formulas and menu
 * commands into uniform values or per-size step lists on the records, and what the tool is told.
 * The last two tests check the table's docking rule and how the copy presenter packs its choices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drafttools/dialogs/kpointmarkcopypresenter.h"
#include "drafttools/grading/keditlistcells.h"
#include "drafttools/grading/kmarkeditor.h"
#include "drafttools/grading/kmarkwindows.h"
#include "drafttools/tests/grading_world.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {

// The owner messages in order: "1026 r c" and "1027 old new".
class RecordingOwner : public KEditListOwner {
public:
    void OnCellCommitted(int row, int column) override {
        m_messages.push_back("1026 " + std::to_string(row) + " " + std::to_string(column));
    }
    // A row of -1 stands for no open cell, as in the first click's "1027 -1 0".
    void OnEditRowChanged(int oldRow, int newRow) override {
        m_messages.push_back("1027 " + std::to_string(oldRow) + " " + std::to_string(newRow));
    }
    std::vector<std::string> m_messages;
};

// Five rows of three columns, cells "r,c"; columns 1-2 and rows 0-4 editable.
class EditCells : public testing::Test {
protected:
    EditCells() {
        m_cells.SetOwner(&m_owner);
        m_cells.SetColumns({"序号", "X", "Y"});
        for (int row = 0; row < 5; ++row) {
            m_cells.AddRow(std::to_string(row));
            for (int column = 1; column < 3; ++column) {
                m_cells.SetCellText(row, column, std::to_string(row) + "," + std::to_string(column));
            }
        }
        // The arguments give the columns first, then the rows: columns 1 to 2, rows 0 to 4.
        m_cells.SetEditRange(1, 2, 0, 4);
    }
    // GetEditCell writes the column before the row and gives -1 for both when no box is open. Cell
    // swaps them into (row, column) to match the case tables.
    std::pair<int, int> Cell() const {
        int column = -1;
        int row = -1;
        m_cells.GetEditCell(&column, &row);
        return {row, column};
    }

    RecordingOwner m_owner;
    KEditListCells m_cells;
};

using Key = KEditListCells::KeyEnum;

}  // namespace

// The edit wraps within the range. Right from column 2 comes back to column 1 of the same row,
// Left from column 1 goes to column 2, Down from row 4 goes to row 0 and Up from row 1 goes to row
// 0. Every key commits the typed text first and then reports the row change, even when the row
// stays the same.
TEST_F(EditCells, ArrowsWrapInsideTheRangeCommittingThenMoving) {
    struct Case {
        int row, column;
        Key key;
        int newRow, newColumn;
        const char* commit;
        const char* move;
    } cases[] = {
        {3, 2, Key::Right, 3, 1, "1026 3 2", "1027 3 3"},
        {4, 1, Key::Down, 0, 1, "1026 4 1", "1027 4 0"},
        {1, 1, Key::Up, 0, 1, "1026 1 1", "1027 1 0"},
        {2, 1, Key::Left, 2, 2, "1026 2 1", "1027 2 2"},
    };
    for (const Case& c : cases) {
        m_cells.BeginEdit(c.column, c.row);
        m_cells.SetEditText("typed");
        // Drops what earlier cases left, so only this key's commit and move are compared.
        m_owner.m_messages.clear();
        EXPECT_TRUE(m_cells.OnKeyDown(c.key));
        EXPECT_EQ(Cell(), std::make_pair(c.newRow, c.newColumn)) << c.commit;
        EXPECT_EQ(m_owner.m_messages, (std::vector<std::string>{c.commit, c.move}));
        EXPECT_EQ(m_cells.GetItemText(c.row, c.column), "typed");
        // The box now holds the text of the cell it moved to.
        EXPECT_EQ(m_cells.GetEditText(), m_cells.GetItemText(c.newRow, c.newColumn));
        EXPECT_TRUE(m_cells.IsEditVisible());
        EXPECT_EQ(m_cells.GetSelectedRow(), c.newRow);
    }
}

// BeginEdit takes the column before the row and refuses row 0 as well as columns outside 1 to 2.
// OnClick takes the row first and does open row 0.
TEST_F(EditCells, BeginEditRefusesRowZeroWhileAClickOpensIt) {
    m_cells.BeginEdit(1, 0);
    EXPECT_FALSE(m_cells.IsEditVisible());
    EXPECT_EQ(Cell(), std::make_pair(-1, -1));
    for (int outside : {3, -1}) {
        m_cells.BeginEdit(outside, 2);
        EXPECT_FALSE(m_cells.IsEditVisible());
    }
    m_cells.OnClick(0, 2);
    EXPECT_EQ(Cell(), std::make_pair(0, 2));
    EXPECT_EQ(m_owner.m_messages, (std::vector<std::string>{"1027 -1 0"}));
    // Column 0 is not editable: the first editable column opens.
    m_cells.SetEditText("x");
    // Moving to another row commits the typed x into the cell it leaves.
    m_cells.OnClick(3, 0);
    EXPECT_EQ(Cell(), std::make_pair(3, 1));
    EXPECT_EQ(m_cells.GetItemText(0, 2), "x");
    EXPECT_EQ(m_owner.m_messages.back(), "1027 0 3");
    // Beside every row nothing happens.
    m_owner.m_messages.clear();
    m_cells.OnClick(-1, 1);
    EXPECT_TRUE(m_owner.m_messages.empty());
    EXPECT_EQ(Cell(), std::make_pair(3, 1));
}

// Each time Enter is pressed it commits and then reports a move from row 1 to row 1, leaving the
// box open on the same cell.
TEST_F(EditCells, EnterCommitsEachTimeAndReportsTheSameRow) {
    m_cells.BeginEdit(2, 1);
    m_cells.SetEditText("5");
    EXPECT_TRUE(m_cells.OnKeyDown(Key::Enter));
    m_cells.SetEditText("6");
    EXPECT_TRUE(m_cells.OnKeyDown(Key::Enter));
    EXPECT_EQ(m_owner.m_messages,
              (std::vector<std::string>{"1026 1 2", "1027 1 1", "1026 1 2", "1027 1 1"}));
    EXPECT_EQ(m_cells.GetItemText(1, 2), "6");
    EXPECT_TRUE(m_cells.IsEditVisible());
}

// The open cell is column 1 of row 2. A new text for that cell reaches the box, but another cell's
// does not. SyncEdit(0) reloads the box from its cell, dropping the typed text. ResetEdit sets the
// box to 0, hides it and closes the cell.
TEST_F(EditCells, BoxTextFollowsItsCellAndResets) {
    m_cells.BeginEdit(1, 2);
    m_cells.SetCellText(2, 1, "new");
    EXPECT_EQ(m_cells.GetEditText(), "new");
    m_cells.SetCellText(3, 1, "other");
    EXPECT_EQ(m_cells.GetEditText(), "new");
    m_cells.SetEditText("typed");
    m_cells.SyncEdit(0);
    EXPECT_EQ(m_cells.GetEditText(), "new");
    m_cells.ResetEdit();
    EXPECT_EQ(m_cells.GetEditText(), "0");
    EXPECT_FALSE(m_cells.IsEditVisible());
    EXPECT_EQ(Cell(), std::make_pair(-1, -1));
    // Nothing open: neither commit nor Enter reports anything.
    m_cells.SyncEdit(1);
    // Enter is still consumed though nothing is open.
    EXPECT_TRUE(m_cells.OnKeyDown(Key::Enter));
    EXPECT_TRUE(m_owner.m_messages.empty());
}

// With no edit range the cells handle no arrow key but still consume Enter, and no box opens.
TEST(EditCellsWithoutRange, ArrowsPassAndEnterIsSwallowed) {
    KEditListCells cells;
    cells.SetColumns({"a", "b"});
    cells.AddRow("0");
    EXPECT_FALSE(cells.OnKeyDown(Key::Down));
    EXPECT_FALSE(cells.OnKeyDown(Key::Other));
    EXPECT_TRUE(cells.OnKeyDown(Key::Enter));
    EXPECT_FALSE(cells.IsEditVisible());
}

namespace {

// Five sizes with 胸围 80, 84, 88, 92, 96 and the middle one current.
class MarkEditor : public GradingWorld, public testing::Test {
protected:
    // Sizes of 胸围 are 80, 84, 88, 92 and 96, with index 2 (88) current. m_tool counts the
    // modifications and keeps the records the editor reports.
    MarkEditor() : GradingWorld({80, 84, 88, 92, 96}, 2) {
        m_editor.SetTool(&m_tool);
    }
    KPointMarkPresenter& Presenter() { return m_editor.Editor(); }
    KPointMarkTablePresenter& Table() { return m_editor.Table(); }
    // Shows the grading data and types the text into a cell of the row.
    void TypeCell(int row, int column, const std::string& text) {
        KEditListCells& list = Presenter().List();
        list.OnClick(row, column);
        list.SetEditText(text);
        list.OnKeyDown(Key::Enter);
    }
    // Rebuilds both lists from m_data; tests call it again after changing the records.
    void ShowAll() {
        m_editor.Clear();
        m_editor.SetMarkData(&m_data);
        m_editor.Update();
    }

    KPointMarkEditor m_editor;
};

}  // namespace

// A formula in the X column becomes a step list against the base size. Neighbouring sizes differ
// by 4 in 胸围, so the steps are 4, 4, 0, 4, 4, with 0 at the current size. The cell and the uniform
// X then read 0, Y keeps 3, and the table shows the record with its X steps as 4.00.
TEST_F(MarkEditor, AFormulaSpreadsAsStepsAgainstTheBaseSize) {
    KMPointData* record = AddPoint(2, 3);
    ShowAll();
    ASSERT_EQ(Presenter().List().GetItemCount(), 1);
    EXPECT_EQ(Presenter().List().GetItemText(0, 0), "0");
    TypeCell(0, 1, "胸围");
    EXPECT_EQ(StepsX(*record), (std::vector<double>{4, 4, 0, 4, 4}));
    EXPECT_EQ(Presenter().List().GetItemText(0, 1), "0");
    EXPECT_DOUBLE_EQ(record->GetDataX()->GetValue(), 0);
    EXPECT_DOUBLE_EQ(record->GetDataY()->GetValue(), 3);
    EXPECT_EQ(Group().GetCurrColIndex(), 2);
    EXPECT_EQ(Table().GetRecord(), record);
    ASSERT_EQ(Table().List().GetItemCount(), 5);
    EXPECT_EQ(Table().List().GetItemText(1, 0), "S1");
    EXPECT_EQ(Table().List().GetItemText(1, 1), "4.00");
    EXPECT_EQ(Table().List().GetItemText(1, 2), "0.00");  // a new list's other component
    EXPECT_GE(m_tool.m_modified, 1);
    ASSERT_FALSE(m_tool.m_points.empty());
    EXPECT_EQ(m_tool.m_points.back(), record);

    // Without a current size nothing spreads.
    Group().SetCurrCol(-1);
    // With no current size there is no base to step from, so SpreadFormula gives an empty text.
    EXPECT_EQ(KPointMarkPresenter::SpreadFormula(*record, 1, "胸围"), "");
}

// A number typed in a cell sets the uniform value of that one record and keeps its list. Enter in
// the X box sets X on every listed record, drops each list and empties the table.
TEST_F(MarkEditor, ANumberInACellKeepsTheListWhileEnterInTheBoxDropsEveryList) {
    KMPointData* first = AddPoint(1, 1, {{1, 0}, {1, 0}, {0, 0}, {2, 0}, {2, 0}});
    KMPointData* second = AddPoint(1, 1, {{3, 0}, {3, 0}, {0, 0}, {3, 0}, {3, 0}});
    ShowAll();
    TypeCell(0, 1, "5");
    EXPECT_TRUE(first->GetDataList());
    EXPECT_DOUBLE_EQ(first->GetDataX()->GetValue(), 5);
    EXPECT_EQ(first->GetDataX()->GetData(), "5");
    EXPECT_EQ(m_tool.m_modified, 1);
    EXPECT_EQ(m_tool.m_points.front(), first);
    // The same number again changes nothing.
    TypeCell(0, 1, "5");
    EXPECT_EQ(m_tool.m_modified, 1);

    // EditText(0) is the X box and EditText(1) is the Y box. The clear lets the tool's report from
    // this Enter be checked alone.
    Presenter().EditText(0) = "5";
    m_tool.m_points.clear();
    Presenter().OnEnter(0);
    EXPECT_FALSE(first->GetDataList());
    EXPECT_FALSE(second->GetDataList());
    EXPECT_DOUBLE_EQ(second->GetDataX()->GetValue(), 5);
    EXPECT_EQ(Table().GetRecord(), nullptr);
    EXPECT_EQ(Table().List().GetItemCount(), 0);
    EXPECT_EQ(Presenter().List().GetItemText(1, 1), "5");
    ASSERT_EQ(m_tool.m_points.size(), 1u);
    // Only the record of the open row is reported: row 0 after TypeCell, the first record.
    EXPECT_EQ(m_tool.m_points[0], first);

    // A formula in the box spreads over every listed record.
    Presenter().EditText(1) = "胸围/2";
    // Entry 4 is the 96 size; its step from 92 is 4, halved to 2.
    Presenter().OnEnter(1);
    for (KMPointData* record : {first, second}) {
        double dx = 0;
        double dy = 0;
        record->GetAtDataList(4, dx, dy);
        EXPECT_NEAR(dy, 2, 1e-9);
        EXPECT_DOUBLE_EQ(dx, 0);  // a new list's X entries start at 0
    }
}

// There are no records, so Enter in either box has nothing to set and the tool hears nothing.
TEST_F(MarkEditor, EnterWithoutRowsChangesNothing) {
    m_editor.SetMarkData(&m_data);
    m_editor.Update();
    for (int component : {0, 1}) {
        Presenter().EditText(component) = "7";
        Presenter().OnEnter(component);
    }
    EXPECT_TRUE(m_tool.m_points.empty());
    EXPECT_EQ(m_tool.m_modified, 0);
}

// 1.2.3 does not compute, and its message comes with an empty caption. ErrorText gives the text
// for each error code and none for 0.
TEST_F(MarkEditor, EvaluationErrorsAreReportedWithoutCaption) {
    AddPoint(1, 1);
    ShowAll();
    TypeCell(0, 2, "1.2.3");
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "变量没找到!");
    EXPECT_EQ(prompt.Captions()[0], "");
    EXPECT_EQ(KMarkEditorView::ErrorText(2), "除零错误!");
    EXPECT_EQ(KMarkEditorView::ErrorText(0), "");
}

// The table edits one record's per-size values. Typing the record's own uniform value changes
// nothing. A different value in row 3, column 2 makes a list in which that size's Y is 7.5 and its
// X keeps the uniform 2. Typing the uniform Y of 3 back drops the list again.
TEST_F(MarkEditor, ATableEditMakesTheListAndEditingBackDropsIt) {
    KMPointData* record = AddPoint(2, 3);
    Table().SetRecord(record);
    Table().Update();
    ASSERT_EQ(Table().List().GetItemCount(), 5);
    EXPECT_EQ(Table().List().GetItemText(0, 1), "2.00");
    auto type = [this](int row, int column, const std::string& text) {
        Table().List().OnClick(row, column);
        Table().List().SetEditText(text);
        Table().List().OnKeyDown(Key::Enter);
    };
    type(0, 1, "2");  // the uniform value: nothing
    EXPECT_FALSE(record->GetDataList());
    EXPECT_EQ(m_tool.m_modified, 0);
    type(3, 2, "7.5");
    ASSERT_TRUE(record->GetDataList());
    double dx = 0;
    double dy = 0;
    record->GetAtDataList(3, dx, dy);
    EXPECT_DOUBLE_EQ(dy, 7.5);
    EXPECT_DOUBLE_EQ(dx, 2);
    EXPECT_EQ(m_tool.m_points.back(), record);
    EXPECT_EQ(m_tool.m_modified, 1);
    type(3, 2, "3");
    EXPECT_FALSE(record->GetDataList());

    // A list that does not fit the sizes is reported and not shown.
    record->CreateDataList();
    record->AddDataList(1, 1);
    Table().Update();
    EXPECT_EQ(Table().List().GetItemCount(), 0);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "该点放码数据个数和尺寸表不匹配,请删除重新放码!");
}

// With 厘米 the table shows a stored 10 as 1.00 and stores a typed 2 as 20, a factor of ten each
// way.
TEST_F(MarkEditor, TheTableShowsAndStoresInTheCurrentUnit) {
    UseUnit("厘米");
    KMPointData* record = AddPoint(10, 0);
    Table().SetRecord(record);
    Table().Update();
    EXPECT_EQ(Table().List().GetItemText(0, 1), "1.00");
    Table().List().OnClick(1, 1);
    Table().List().SetEditText("2");
    Table().List().OnKeyDown(Key::Enter);
    double dx = 0;
    double dy = 0;
    record->GetAtDataList(1, dx, dy);
    EXPECT_DOUBLE_EQ(dx, 20);
}

// After ShowAll the box opens on the last row's first editable column. Moving up shows the first
// record in the table and reports it to the tool. A change to row -1 empties the table and reports
// nullptr.
TEST_F(MarkEditor, RowChangesShowTheRecordAndSelectIt) {
    KMPointData* first = AddPoint(1, 1);
    KMPointData* second = AddPoint(2, 2);
    ShowAll();
    // The last row opens at once.
    int column = -1;
    int row = -1;
    Presenter().List().GetEditCell(&column, &row);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    Presenter().List().OnKeyDown(Key::Up);
    EXPECT_EQ(Table().GetRecord(), first);
    EXPECT_EQ(m_tool.m_points.back(), first);
    Presenter().OnEditRowChanged(0, -1);
    EXPECT_EQ(Table().GetRecord(), nullptr);
    EXPECT_EQ(m_tool.m_points.back(), nullptr);
    (void)second;
}

// Each record ends with the sum of its own X of 1 and every earlier record's, giving 1, 2 and 3,
// with no lists. The table shows the first record, and the tool counts one modification.
TEST_F(MarkEditor, IncreaseAddsTheStepsOfEveryEarlierRecord) {
    std::vector<KMPointData*> records = {AddPoint(1, 0), AddPoint(1, 0), AddPoint(1, 0)};
    ShowAll();
    Presenter().OnCommand(KPointMarkPresenter::kIdIncrease);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(records[static_cast<size_t>(i)]->GetDataList());
        EXPECT_DOUBLE_EQ(records[static_cast<size_t>(i)]->GetDataX()->GetValue(), i + 1.0);
    }
    EXPECT_EQ(Table().GetRecord(), records[0]);
    EXPECT_EQ(m_tool.m_modified, 1);
}

// Equal division spreads the last record's steps over the inner records by position. Across three
// gaps, b gets a third of 3, 3, 0, 9, 12 and c gets two thirds, with c's own 0.5 not counting. The
// first and last records stay as they were.
TEST_F(MarkEditor, EqualDivisionAndProportionFillTheInnerRecords) {
    KMPointData* a = AddPoint(0, 0);
    KMPointData* b = AddPoint(0, 0);
    KMPointData* c = AddPoint(0.5, 0);
    KMPointData* d = AddPoint(0, 0, {{3, 6}, {3, 6}, {0, 0}, {9, 12}, {12, 12}});
    ShowAll();
    Presenter().OnCommand(KPointMarkPresenter::kIdEqualDivision);
    EXPECT_EQ(StepsX(*b), (std::vector<double>{1, 1, 0, 3, 4}));
    EXPECT_EQ(StepsX(*c), (std::vector<double>{2, 2, 0, 6, 8}));
    EXPECT_FALSE(a->GetDataList());
    EXPECT_EQ(StepsX(*d), (std::vector<double>{3, 3, 0, 9, 12}));

    // Proportion: each inner record by its own uniform values as ratios.
    m_data.RemoveAllMPoints();
    a = AddPoint(0, 0);
    b = AddPoint(0.5, 0.25);
    d = AddPoint(8, 4);
    ShowAll();
    Presenter().OnCommand(KPointMarkPresenter::kIdProportion);
    // b's 0.5 and 0.25 scale the last record's 8 and 4 to 4 and 1.
    EXPECT_FALSE(b->GetDataList());
    EXPECT_DOUBLE_EQ(b->GetDataX()->GetValue(), 4);
    EXPECT_DOUBLE_EQ(b->GetDataY()->GetValue(), 1);

    // An end record whose list does not fit the sizes skips them all.
    d->CreateDataList();
    d->AddDataList(1, 1);
    Presenter().OnCommand(KPointMarkPresenter::kIdEqualDivision);
    // b keeps the 4 it got from the proportion.
    EXPECT_DOUBLE_EQ(b->GetDataX()->GetValue(), 4);
}

// The open record belongs to the last row, so its list and both values are cleared, and the table
// keeps showing it.
TEST_F(MarkEditor, ClearEmptiesTheEditedRecord) {
    AddPoint(1, 1);
    KMPointData* last = AddPoint(2, 2, {{1, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}});
    ShowAll();
    Presenter().OnCommand(KPointMarkPresenter::kIdClear);
    EXPECT_FALSE(last->GetDataList());
    EXPECT_DOUBLE_EQ(last->GetDataX()->GetValue(), 0);
    EXPECT_DOUBLE_EQ(last->GetDataY()->GetValue(), 0);
    EXPECT_EQ(Table().GetRecord(), last);
}

// The record shown first sits at index 1 of its piece's mark data, so its number column reads 1,
// while the record from m_data reads 0. The table shows the last item added.
TEST_F(MarkEditor, NumbersComeFromThePieceHoldingTheRecord) {
    KLayer layer;
    auto piece = std::make_unique<KPattern>();
    piece->GetMarkData().AddMPointData(std::make_unique<KMPointData>());
    auto record = std::make_unique<KMPointData>();
    KMPointData* shown = record.get();
    piece->GetMarkData().AddMPointData(std::move(record));
    layer.AddPattern(std::move(piece));
    AddPoint(0, 0);
    m_editor.SetLayer(&layer);
    m_editor.SetMarkData(&m_data);
    m_editor.AddItem(shown);
    m_editor.AddItem(m_data.GetAtMPointData(0));
    m_editor.Update();
    EXPECT_EQ(Presenter().List().GetItemText(0, 0), "1");
    EXPECT_EQ(Presenter().List().GetItemText(1, 0), "0");
    EXPECT_EQ(Table().GetRecord(), m_data.GetAtMPointData(0));
    EXPECT_EQ(m_editor.Create(), 1);  // no windows installed: runs without
    EXPECT_EQ(m_editor.EditorWindow(), nullptr);
}

// The line editor names its columns by ends. A formula in the second end's column fills that end's
// list: at size 0 (80) the step to 84 is 4, quartered to 1. The tool is told the line.
TEST_F(MarkEditor, TheLineEditorSpreadsItsEnds) {
    KLineMarkEditor lines;
    lines.SetTool(&m_tool);
    auto owned = std::make_unique<KMLineData>();
    KMLineData* record = owned.get();
    m_data.AddMLineData(std::move(owned));
    lines.SetMarkData(&m_data);
    lines.Update();
    EXPECT_EQ(lines.Editor().List().GetColumns(), (std::vector<std::string>{"序号", "端点1", "端点2"}));
    EXPECT_EQ(lines.Table().GetRecord(), record);
    ASSERT_EQ(lines.Editor().List().GetItemCount(), 1);
    lines.Editor().List().OnClick(0, 2);
    lines.Editor().List().SetEditText("胸围/4");
    lines.Editor().List().OnKeyDown(Key::Enter);
    double head = 0;
    double tail = 0;
    record->GetAtDataList(0, head, tail);
    EXPECT_DOUBLE_EQ(tail, 1);
    EXPECT_EQ(m_tool.m_lines.back(), record);
}

// The editor spans x 100 to 300 and y 100 to 400. The horizontal gap is table left minus editor
// right, and the vertical gap is table top minus editor bottom. In these cases whichever gap is
// larger in size wins: the vertical one sends the table right to (300, 100), and the horizontal
// one sends it below to (100, 400).
TEST(MarkWindows, TheTableDocksByTheLargerGap) {
    struct Case {
        KWindowRect table;
        int x, y;
    } cases[] = {
        {{320, 100, 200, 300}, 300, 100},  // beside: stays right
        {{100, 420, 200, 300}, 100, 400},  // horizontal gap -200 beats vertical 20
        {{100, 700, 200, 300}, 300, 100},  // vertical gap 300 beats -200
        {{500, 410, 200, 300}, 100, 400},  // horizontal gap 200 beats vertical 10
    };
    const KWindowRect editor{100, 100, 200, 300};
    for (const Case& c : cases) {
        int x = 0;
        int y = 0;
        DockTablePosition(editor, c.table, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// The X choice lands in the low 16 bits and the Y choice in the high 16, one bit each. 4062 and
// 4066 give 1 and 1, 4065 and 4068 give 4 and 2, and 4063 and 4069 give 2 and 4, while 4064, 4067
// and zero give nothing. An empty angle text reads as 0.
TEST(PointMarkCopyPresenter, OptionsPackYOverX) {
    struct Case {
        int x, y;
        uint32_t options;
    } cases[] = {
        {4062, 4066, 0x00010001u}, {4065, 4068, 0x00020004u}, {4064, 4067, 0u}, {0, 0, 0u},
        {4063, 4069, 0x00040002u},
    };
    for (const Case& c : cases) {
        KPointMarkCopyPresenter copy;
        copy.OnOK(c.x, c.y, "");
        EXPECT_EQ(copy.GetType(), c.options);
        EXPECT_DOUBLE_EQ(copy.GetAngle(), 0);
    }
    KPointMarkCopyPresenter turned;
    // The angle text is in degrees and comes back in radians, so 90 gives pi/2.
    turned.OnOK(4062, 4066, "90");
    EXPECT_NEAR(turned.GetAngle(), 1.5707963267948966, 1e-9);
}
