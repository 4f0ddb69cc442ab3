#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "marker/dialogs/grid/kpatgridcell.h"
#include "platform/surface/kdevicetypes.h"

// The marker grid without a screen: header and body cells, their layout
// under the scroll position, the hit tests, the cell being edited and how an
// edit, a check or a colour reaches the owner, and the dragging of column
// edges. The grid window (KPATGridCtrl) draws it and feeds it the input.
//
// Every committed change goes to the owner at once through the notifier
// (the grid's notice 1026) with a record of row, column, text and check
// state; rows count from 0 at the first body row.
class KPATGridModel {
public:
    static constexpr int kCellChanged = 1026;  // the notice to the owner
    static constexpr int kEndEdit = 1025;      // the edit box's and buttons' message
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;
    static constexpr int kBorderReach = 2;
    static constexpr int kEditInset = 2;
    static constexpr int kButtonWidth = 12;
    static constexpr int kButtonRoom = 13;

    using Notifier = std::function<void(const KPATGridCell& record)>;
    // Asked for a colour cell's new colour; nothing on cancel.
    using ColorChooser = std::function<std::optional<KColorRef>(KColorRef current)>;

    // Where the edit box and its two buttons go over the edited cell.
    struct EditorPlace {
        KDeviceRect edit;
        bool buttons = false;  // whole and decimal cells only
        KDeviceRect up;
        KDeviceRect down;
    };

    void SetNotifier(Notifier notifier) { m_notifier = std::move(notifier); }

    // Drops every cell and makes rows × columns body cells and a header cell
    // per column, 100 × 20, of type 0. The edited position stays.
    void SetGridSize(int rows, int columns);
    void GetGridSize(int& rows, int& columns) const;
    // Null outside the grid.
    KPATGridCell* GetHeaderCell(int column);
    const KPATGridCell* GetHeaderCell(int column) const;
    KPATGridCell* GetCell(int row, int column);
    const KPATGridCell* GetCell(int row, int column) const;
    // All body cells of the column, all cells of the row.
    void SetColWidth(int column, int width);
    void SetRowHeight(int row, int height);
    void SetHeaderWidth(int column, int width);
    // All header cells.
    void SetHeaderHeight(int height);
    // The remembered widths to header and body of the first columns, as
    // many as are remembered and exist.
    void RestoreColWidths();
    const std::vector<int>& GetRememberedWidths() const { return m_remembered; }

    void SetResizable(bool on) { m_resizable = on; }
    bool IsResizable() const { return m_resizable; }

    // Layout in client pixels under the scroll position.
    int GetHeaderHeight() const;
    KDeviceRect GetHeaderRect(int column) const;
    KDeviceRect GetCellRect(int row, int column) const;
    // Every body cell's rectangle, row after row, at once.
    std::vector<KDeviceRect> GetCellRects() const;
    // The first body cell, row after row, holding the point; nothing above
    // the header line or from the client bottom down.
    bool HitCell(int x, int y, int clientHeight, int& row, int& column) const;
    // The first column whose right edge lies within 2 pixels of the point
    // in the header band; -1 when none.
    int HitBorder(int x, int y) const;

    // Ranges for the client size, both positions at 0, the edit ended
    // without copying its text.
    void UpdateScroll(int clientWidth, int clientHeight);
    // Clamped to the ranges; the edit ended without copying its text.
    void ScrollTo(int x, int y);
    int GetScrollX() const { return m_scrollX; }
    int GetScrollY() const { return m_scrollY; }
    int GetScrollMaxX() const { return m_maxX; }
    int GetScrollMaxY() const { return m_maxY; }

    // Editing: the position of the cell in the edit box, (-1, -1) for none.
    // Only whole, decimal and free-text cells are edited.
    bool BeginEdit(int row, int column);
    void GetEditedCell(int& row, int& column) const;
    const KPATGridCell* GetEditedCell() const { return GetCell(m_editRow, m_editColumn); }
    void DropEdit();
    // With an edited position: the text into its cell and the notice.
    // True when a notice went out.
    bool EndEdit(const std::string& text);
    EditorPlace GetEditorPlace() const;

    // A check cell flips and notifies its new state; a colour cell asks the
    // chooser and, on OK, takes the colour and notifies. False when nothing
    // changed.
    bool DoubleClickCell(int row, int column, const ColorChooser& choose);

    // Column edges, on a resizable grid: a press on an edge starts a drag;
    // the drag follows the mouse while it stays right of the column's left
    // edge; the end widens the column by the distance and remembers every
    // width (the owner then resets the scrolling).
    bool BeginDrag(int x, int y);
    void DragTo(int x);
    bool IsDragging() const { return m_dragColumn >= 0; }
    int GetDragX() const { return m_dragX; }
    bool EndDrag();

    // What a right press on a cell shows: "行 %d,列 %d".
    static std::string HitText(int row, int column);
    // A colour cell's colour, its text read as a number, and back.
    static KColorRef CellColor(const KPATGridCell& cell);
    static std::string ColorText(KColorRef color);

private:
    int Index(int row, int column) const { return row * m_columns + column; }
    void Notify(int row, int column);
    // Unscrolled left of each column and top of each row, and their ends.
    std::vector<int> ColumnLefts() const;
    std::vector<int> RowTops() const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<KPATGridCell> m_headers;
    std::vector<KPATGridCell> m_cells;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_resizable = false;
    int m_dragColumn = -1;
    int m_dragStart = 0;
    int m_dragX = 0;
    std::vector<int> m_remembered;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_maxX = 0;
    int m_maxY = 0;
    Notifier m_notifier;
};
