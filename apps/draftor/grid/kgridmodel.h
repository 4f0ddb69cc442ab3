#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/draftor/grid/kgridcell.h"

// The grid's cells and everything about them that needs no screen: sizes,
// the highlighted and current cells and their colours, the layout under a
// scroll position, scroll ranges, moves and commits with their
// notifications, spins and the resizing of columns. The grid window draws it
// and feeds it the user's input.
class KGridModel {
public:
    // Notification codes: the user message base plus 1 to 15.
    enum Code : int {
        kRowChanging = 1025,
        kRowChanged = 1026,
        kColumnChanging = 1027,
        kColumnChanged = 1028,
        kHighlightRowChanging = 1029,
        kHighlightRowChanged = 1030,
        kHighlightColumnChanging = 1031,
        kHighlightColumnChanged = 1032,
        kValueChanged = 1033,
        kLeftPress = 1035,
        kDoubleClick = 1036,
        kRightPress = 1037,
        kMouseMove = 1039,
    };
    enum Reason : int { kByKey = 0, kByClick = 1, kByDoubleClick = 2 };
    enum EditKind : int { kIntegerKind = 1, kNumberKind = 2, kTextKind = 3 };
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;
    static constexpr KColorRef kTitleColor = KRgb(192, 192, 255);
    static constexpr KColorRef kDefaultHighlight = KRgb(255, 192, 192);
    static constexpr KColorRef kDefaultCurrent = KRgb(225, 255, 225);
    static constexpr int kBorderReach = 2;

    using Notifier = std::function<void(int code, const KGridCell& record)>;

    // Notifications carry owner as the sending grid.
    void SetNotifier(Notifier notifier, const void* owner);
    void Notify(int code, int row = -1, int column = -1, int reason = 0, const std::string& text = {}) const;

    // Drops every cell: titles 100 × 20 in the title colour, body cells
    // 100 × 20 white, all of type 0 and empty. The current cell is kept.
    void SetSize(int rows, int columns);
    void GetSize(int& rows, int& columns) const;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    // Null outside the grid.
    KGridCell* GetCell(int row, int column);
    const KGridCell* GetCell(int row, int column) const;
    KGridCell* GetTitleCell(int column);
    const KGridCell* GetTitleCell(int column) const;
    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);
    void SetTitleWidth(int column, int width);
    void SetTitleHeight(int height);

    // No notification.
    void SetCurrentCell(int row, int column);
    void GetCurrentCell(int& row, int& column) const;
    // The current cell, null when there is none or it lies outside.
    const KGridCell* CurrentCell() const { return GetCell(m_currentRow, m_currentColumn); }

    void SetHighlightMode(int mode) { m_highlightMode = mode; }
    int GetHighlightMode() const { return m_highlightMode; }
    void SetHighlightRowColor(KColorRef color) { m_highlightRowColor = color; }
    void SetHighlightColumnColor(KColorRef color) { m_highlightColumnColor = color; }
    void SetHighlightRow(int row) { m_highlightRow = row; }
    int GetHighlightRow() const { return m_highlightRow; }
    void SetHighlightColumn(int column) { m_highlightColumn = column; }
    int GetHighlightColumn() const { return m_highlightColumn; }
    void SetCurrentMarkMode(int mode) { m_currentMode = mode; }
    int GetCurrentMarkMode() const { return m_currentMode; }
    void SetCurrentRowColor(KColorRef color) { m_currentRowColor = color; }
    void SetCurrentColumnColor(KColorRef color) { m_currentColumnColor = color; }

    // The title widths, kept for the owner's next rebuild.
    void SaveColumnWidths();
    void RestoreColumnWidths();
    const std::vector<int>& GetSavedColumnWidths() const { return m_savedWidths; }

    // Layout under the scroll position, in client pixels.
    int GetTitleHeight() const;
    KDeviceRect GetCellRect(int row, int column) const;
    KDeviceRect GetTitleRect(int column) const;
    // The cell under a client point.
    bool HitCell(int x, int y, int& row, int& column) const;
    // The column whose right border (of its title or of row 0) lies within
    // two pixels of the point; -1 when none.
    int HitBorder(int x, int y) const;
    // The cell's background: its colour, the highlight or current colour
    // where they apply, their per-channel half sum where both do.
    KColorRef GetBackground(int row, int column) const;

    // Ranges for a client area; both positions go back to 0.
    void UpdateScroll(int clientWidth, int clientHeight);
    int GetScrollX() const { return m_scrollX; }
    int GetScrollY() const { return m_scrollY; }
    int GetScrollMaxX() const { return m_maxX; }
    int GetScrollMaxY() const { return m_maxY; }
    // Clamped to the ranges.
    void SetScroll(int x, int y);

    // The editor's text into the current cell when it edits that kind of
    // cell and the text differs: the value notification. True when taken.
    bool CommitEdit(const std::string& text);
    bool CommitCombo(const std::string& text);
    // Moves the current cell with its notifications.
    void MoveTo(int row, int column, int reason);
    // The double click's effect on the cell after the move: highlighted row
    // or column, a flipped check. A colour cell asks chooseColor, which
    // answers the new colour or nothing on cancel.
    void DoubleClickCell(int row, int column, const std::function<std::optional<KColorRef>(KColorRef)>& chooseColor);
    // The nearest cell of type 1 to 3 from (row, column) in the step's
    // direction; false when there is none.
    bool FindEditable(int row, int column, int rowStep, int columnStep, int& foundRow, int& foundColumn) const;
    // Adds the distance to the title and every body cell of the column and
    // saves the widths.
    void ResizeColumn(int column, int distance);
    // The colour a type-7 cell shows: its text as a decimal colour.
    static KColorRef TextColor(const KGridCell& cell);

private:
    int Index(int row, int column) const { return row * m_columns + column; }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<KGridCell> m_titles;
    std::vector<KGridCell> m_cells;
    int m_highlightMode = 0;
    int m_highlightRow = -1;
    int m_highlightColumn = -1;
    KColorRef m_highlightRowColor = kDefaultHighlight;
    KColorRef m_highlightColumnColor = kDefaultHighlight;
    int m_currentRow = -1;
    int m_currentColumn = -1;
    int m_currentMode = 0;
    KColorRef m_currentRowColor = kDefaultCurrent;
    KColorRef m_currentColumnColor = kDefaultCurrent;
    std::vector<int> m_savedWidths;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_maxX = 0;
    int m_maxY = 0;
    Notifier m_notifier;
    const void* m_owner = nullptr;
};
