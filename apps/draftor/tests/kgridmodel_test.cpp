/*
 * Tests KGridModel, a grid of cells kept apart from any widget: sizing and cell defaults, scroll
 * ranges, cell and title rectangles, backgrounds mixed from highlight and current-cell marks,
 * notifications on moves, commits and double clicks, and column widths saved across a rebuild.
 * Recorder installs itself with SetNotifier and keeps each notification as a (code, row, column,
 * reason) note, so a test can compare a whole sequence at once. Each test builds its own grid and
 * sizes it before touching cells.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "apps/draftor/grid/kgridmodel.h"

namespace {
// The grid's notifications as (code, row, column, reason).
struct Recorder {
    // The defaulted == lets EXPECT_EQ compare whole vectors of notes.
    struct Note {
        int code, row, column, reason;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> notes;
    // The lambda captures this, so the recorder has to outlive every notification the model sends
    // after Attach.
    void Attach(KGridModel& model) {
        model.SetNotifier([this](int code, const KGridCell& r) { notes.push_back({code, r.row, r.column, r.reason}); },
                          this);
    }
};
}  // namespace

TEST(KGridModel, OwnerSideCalls) {
    KGridModel grid;
    grid.SetSize(3, 4);
    // Rows outside 0 to 2 and columns outside 0 to 3, on either side, give null instead of a cell.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 4}}) {
        EXPECT_EQ(grid.GetCell(row, column), nullptr) << row << "," << column;
    }
    // Title cells are indexed by column; 4 is one past the last of the four.
    EXPECT_EQ(grid.GetTitleCell(4), nullptr);
    const KGridCell& cell = *grid.GetCell(2, 3);
    // A new cell is 100 wide, 20 high, white, of type 0 with minimum -1.
    EXPECT_EQ(cell.width, 100);
    EXPECT_EQ(cell.height, 20);
    EXPECT_EQ(cell.color, kColorWhite);
    EXPECT_EQ(cell.type, 0);
    EXPECT_EQ(cell.minimum, -1);
    EXPECT_EQ(grid.GetTitleCell(0)->color, KRgb(192, 192, 255));

    // A second SetSize drops the old cells and their values.
    grid.GetCell(0, 0)->text = "old";
    grid.SetColumnWidth(0, 50);
    // The rebuild drops both the text and the width set on column 0: cell (0,0) is back to "" and
    // 100.
    grid.SetSize(2, 2);
    int rows = 0, columns = 0;
    grid.GetSize(rows, columns);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(grid.GetCell(0, 0)->text, "");
    EXPECT_EQ(grid.GetCell(0, 0)->width, 100);

    // Scroll ranges: a grid smaller than the window has none; a larger one
    // 1.1 times its height and its width less the window's.
    struct ScrollCase {
        int rows, columns, clientWidth, clientHeight, maxX, maxY;
    };
    // Worked: 30 rows of 20 are 600 high, 1.1 times that is 660, less the 200 window gives maxY
    // 460; 5 columns of 100 are 500, less 300 gives maxX 200. The 2 x 2 grid fits its window, so
    // both are 0.
    for (const ScrollCase& c : {ScrollCase{2, 2, 400, 300, 0, 0}, ScrollCase{30, 5, 300, 200, 200, 460}}) {
        grid.SetSize(c.rows, c.columns);
        grid.SetScroll(5, 5);
        grid.UpdateScroll(c.clientWidth, c.clientHeight);
        EXPECT_EQ(grid.GetScrollMaxX(), c.maxX);
        EXPECT_EQ(grid.GetScrollMaxY(), c.maxY);
        // Scroll X reads 0 after the update in both cases, though 5 was asked for before it.
        EXPECT_EQ(grid.GetScrollX(), 0);
        // Out-of-range scroll is clamped into 0..max on each axis: 10000 becomes maxX, -5 becomes
        // 0.
        grid.SetScroll(10000, -5);
        EXPECT_EQ(grid.GetScrollX(), c.maxX);
        EXPECT_EQ(grid.GetScrollY(), 0);
    }

    // Layout: lefts from row 0, tops from column 0 under the titles; frozen
    // cells keep their place while scrolling.
    grid.SetSize(3, 3);
    grid.SetScroll(0, 0);
    grid.SetColumnWidth(0, 40);
    grid.SetRowHeight(0, 30);
    grid.SetTitleHeight(25);
    // Worked: column 0 is 40 wide, so column 1 runs from x 40 to 140; the 25 title plus row 0's 30
    // put row 1 at y 55 to 75.
    EXPECT_EQ(grid.GetCellRect(1, 1), (KDeviceRect{40, 55, 140, 75}));
    // Frozen cells keep their horizontal place when the grid scrolls sideways.
    grid.GetCell(1, 0)->frozenColumn = 1;
    grid.UpdateScroll(100, 50);
    grid.SetScroll(30, 10);
    // Scrolled by 30 and 10, the plain cell shifts left and up to x 10, y 45; the frozen cell
    // keeps x 0 to 40 but still moves up by 10.
    EXPECT_EQ(grid.GetCellRect(1, 1), (KDeviceRect{10, 45, 110, 65}));
    EXPECT_EQ(grid.GetCellRect(1, 0), (KDeviceRect{0, 45, 40, 65}));
    // Titles stay at y 0 to 25 whatever the vertical scroll, moving only sideways.
    EXPECT_EQ(grid.GetTitleRect(1), (KDeviceRect{70, 0, 170, 25}));
}

TEST(KGridModel, BackgroundMixesHighlightAndCurrent) {
    KGridModel grid;
    grid.SetSize(3, 3);
    grid.SetHighlightMode(1);
    grid.SetHighlightRow(1);
    grid.SetCurrentMarkMode(1);
    grid.SetCurrentCell(1, 0);
    // floor(a / 2) + floor(b / 2) per channel.
    EXPECT_EQ(grid.GetBackground(1, 2), KRgb(127 + 112, 96 + 127, 96 + 112));
    // With the current cell on row 2, row 1 keeps the highlight alone, row 2 takes the current
    // colour, and row 0, with neither, stays white.
    grid.SetCurrentCell(2, 0);
    EXPECT_EQ(grid.GetBackground(1, 2), KRgb(255, 192, 192));
    EXPECT_EQ(grid.GetBackground(2, 2), KRgb(225, 255, 225));
    EXPECT_EQ(grid.GetBackground(0, 2), kColorWhite);
    // A highlight the cell already has does not apply.
    grid.GetCell(2, 1)->color = KRgb(255, 192, 192);
    // Row 2 is both highlighted and current, but this cell already has the highlight colour, so
    // only the current mark shows.
    grid.SetHighlightRow(2);
    EXPECT_EQ(grid.GetBackground(2, 1), KRgb(225, 255, 225));
    // Mode 2 highlights a column; with the current mark off, (0,0) shows the highlight colour
    // alone.
    grid.SetHighlightMode(2);
    grid.SetHighlightColumn(0);
    grid.SetCurrentMarkMode(0);
    EXPECT_EQ(grid.GetBackground(0, 0), KRgb(255, 192, 192));
}

TEST(KGridModel, MovesCommitsAndDoubleClicksNotify) {
    KGridModel grid;
    Recorder recorder;
    recorder.Attach(grid);
    grid.SetSize(3, 3);
    grid.SetCurrentCell(0, 0);
    // Setting the current cell directly sends nothing; notes come from MoveTo, commits and double
    // clicks.
    EXPECT_TRUE(recorder.notes.empty());

    using N = Recorder::Note;
    // Each move reports the new cell twice: a click sends 1027 and 1028 with reason 1, a double
    // click 1025 and 1026 with reason 2, a key 1025 and 1026 with reason 0.
    grid.MoveTo(0, 2, KGridModel::kByClick);
    EXPECT_EQ(recorder.notes, (std::vector<N>{{1027, 0, 2, 1}, {1028, 0, 2, 1}}));
    recorder.notes.clear();
    grid.MoveTo(0, 2, KGridModel::kByDoubleClick);
    EXPECT_EQ(recorder.notes, (std::vector<N>{{1025, 0, 2, 2}, {1026, 0, 2, 2}}));
    recorder.notes.clear();
    grid.MoveTo(2, 2, KGridModel::kByKey);
    EXPECT_EQ(recorder.notes, (std::vector<N>{{1025, 2, 2, 0}, {1026, 2, 2, 0}}));
    recorder.notes.clear();

    // Commits: only an edited kind, only a differing text.
    grid.GetCell(2, 2)->type = 2;
    // "7" differs from the empty text of a type-2 cell, so the commit returns true and sends 1033
    // once; the same "7" again and a combo commit on this type return false and send nothing.
    EXPECT_TRUE(grid.CommitEdit("7"));
    EXPECT_FALSE(grid.CommitEdit("7"));
    EXPECT_FALSE(grid.CommitCombo("x"));
    EXPECT_EQ(recorder.notes, (std::vector<N>{{1033, 2, 2, 0}}));
    recorder.notes.clear();

    // A check flips with one value notification carrying the new state; a
    // row trigger highlights the row; a type-8 cell stays as it is.
    grid.SetHighlightMode(1);
    KGridCell& check = *grid.GetCell(1, 1);
    check.type = 5;
    check.rowTrigger = 1;
    // The double click flips check from 0 to 1; the row trigger makes row 1 the highlight row,
    // reported by 1029 and 1030 with row and column -1, before the 1033 note whose reason carries
    // the new state, 1.
    grid.DoubleClickCell(1, 1, nullptr);
    EXPECT_EQ(check.check, 1);
    EXPECT_EQ(grid.GetHighlightRow(), 1);
    EXPECT_EQ(recorder.notes, (std::vector<N>{{1029, -1, -1, 0}, {1030, -1, -1, 0}, {1033, 1, 1, 1}}));
    recorder.notes.clear();
    grid.GetCell(1, 0)->type = 8;
    // A type-8 cell neither flips nor notifies.
    grid.DoubleClickCell(1, 0, nullptr);
    EXPECT_EQ(grid.GetCell(1, 0)->check, 0);
    EXPECT_TRUE(recorder.notes.empty());

    // A colour cell: a different colour becomes its text.
    KGridCell& colour = *grid.GetCell(0, 1);
    colour.type = 7;
    colour.text = "255";
    // The picker hands back the old colour, so nothing changes and nothing is sent.
    grid.DoubleClickCell(0, 1, [](KColorRef old) { return std::optional<KColorRef>(old); });
    EXPECT_TRUE(recorder.notes.empty());
    // The new colour is stored as its decimal value: KRgb(0,0,255) is 255 times 65536, 16711680,
    // and one note is sent.
    grid.DoubleClickCell(0, 1, [](KColorRef) { return std::optional<KColorRef>(KRgb(0, 0, 255)); });
    EXPECT_EQ(colour.text, "16711680");
    EXPECT_EQ(recorder.notes.size(), 1u);
}

TEST(KGridModel, ResizedWidthsSurviveARebuild) {
    KGridModel grid;
    grid.SetSize(2, 3);
    // ResizeColumn adds to the width, 100 plus 30 making 130, on the title and on every cell of
    // the column, and records all column widths.
    grid.ResizeColumn(1, 30);
    EXPECT_EQ(grid.GetTitleCell(1)->width, 130);
    EXPECT_EQ(grid.GetCell(1, 1)->width, 130);
    EXPECT_EQ(grid.GetSavedColumnWidths(), (std::vector<int>{100, 130, 100}));
    grid.SetSize(4, 2);
    // SetSize resets widths to 100; the restore puts the saved 130 back on column 1, including
    // rows 2 and 3, which did not exist when it was saved.
    grid.RestoreColumnWidths();
    EXPECT_EQ(grid.GetTitleCell(1)->width, 130);
    EXPECT_EQ(grid.GetCell(3, 1)->width, 130);

    int row = -1, column = -1;
    // Column 1 ends at 100 + 130 = 230, so x 230 hits border 1; 226, 4 away, hits no border.
    EXPECT_EQ(grid.HitBorder(230, 5), 1);
    EXPECT_EQ(grid.HitBorder(226, 5), -1);
    // x 150 falls in column 1 (100 to 230) and y 30 lies below the 20-high title, in row 0.
    EXPECT_TRUE(grid.HitCell(150, 30, row, column));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    EXPECT_FALSE(grid.HitCell(150, 10, row, column));  // the title row
    // Nearest editable cell along a row.
    grid.GetCell(1, 0)->type = 3;
    // Stepping left from (1,1), the type-3 cell (1,0) is the nearest editable one; from (1,0) the
    // start cell is not counted and nothing lies further left, so none is found.
    EXPECT_TRUE(grid.FindEditable(1, 1, 0, -1, row, column));
    EXPECT_EQ(column, 0);
    EXPECT_FALSE(grid.FindEditable(1, 0, 0, -1, row, column));
}
