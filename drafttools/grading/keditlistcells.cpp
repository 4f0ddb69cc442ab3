/*
 * Keeps a grid of cell texts and the state of one in-place edit box, with no window of its own. It
 * tells a KEditListView what to redraw, and it tells a KEditListOwner when a cell edit is
 * committed or the edit moves to another row. The edit cell (m_editRow, m_editColumn) is set only
 * by Open, and ShowEdit(kHide) resets it to -1, -1. Clicks and arrow keys follow a fixed order:
 * commit the open box with SyncEdit(1), report the row change, then Open the new cell. So the
 * owner sees the old cell's commit before it sees the move.
 */
#include "drafttools/grading/keditlistcells.h"

#include <utility>

KEditListOwner::~KEditListOwner() = default;
KEditListView::~KEditListView() = default;

void KEditListCells::SetColumns(std::vector<std::string> headers) {
    m_headers = std::move(headers);
    // Existing rows are padded or cut to the new column count, so that IsCell's per-row bound
    // agrees with the headers again. Cutting drops the text of the removed columns.
    for (std::vector<std::string>& row : m_rows) {
        row.resize(m_headers.size());
    }
    if (m_view) {
        m_view->RowsChanged();
    }
}

void KEditListCells::DeleteAllItems() {
    m_rows.clear();
    // The old row indices no longer exist, so the selection is dropped too.
    m_selectedRow = -1;
    if (m_view) {
        m_view->RowsChanged();
    }
    // Hiding also resets the edit cell to -1, so it cannot point at a removed row.
    ShowEdit(kHide);
}

int KEditListCells::AddRow(const std::string& text) {
    // With no headers a row still gets one cell, so row[0] exists. With three headers the row is
    // {text, "", ""}.
    std::vector<std::string> row(m_headers.empty() ? 1 : m_headers.size());
    row[0] = text;
    m_rows.push_back(std::move(row));
    if (m_view) {
        m_view->RowAdded(GetItemCount() - 1);
    }
    return GetItemCount() - 1;
}

bool KEditListCells::IsCell(int row, int column) const {
    // The bound is the row's own size, which SetColumns keeps equal to the header count.
    return row >= 0 && row < GetItemCount() && column >= 0 &&
           column < static_cast<int>(m_rows[static_cast<size_t>(row)].size());
}

std::string KEditListCells::GetItemText(int row, int column) const {
    return IsCell(row, column) ? m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)]
                               : std::string();
}

void KEditListCells::SetEditRange(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    m_firstColumn = firstColumn;
    m_lastColumn = lastColumn;
    m_firstRow = firstRow;
    m_lastRow = lastRow;
    // The open cell may now lie outside the new range, so the box is hidden.
    ShowEdit(kHide);
}

void KEditListCells::GetEditRange(int& firstColumn, int& lastColumn, int& firstRow,
                                  int& lastRow) const {
    firstColumn = m_firstColumn;
    lastColumn = m_lastColumn;
    firstRow = m_firstRow;
    lastRow = m_lastRow;
}

void KEditListCells::BeginEdit(int column, int row) {
    if (column <= 0 || row <= 0 || column < m_firstColumn || column > m_lastColumn ||
        row < m_firstRow || row > m_lastRow) {
        ShowEdit(kHide);
        return;
    }
    Open(column, row);
}

void KEditListCells::Open(int column, int row) {
    if (column < 0 || row < 0) {
        ShowEdit(kHide);
        return;
    }
    // Open makes no range check itself. OnClick and OnKeyDown pick a column inside the range
    // before they call it, and the selected row follows the edit row.
    m_editRow = row;
    m_editColumn = column;
    m_selectedRow = row;
    m_editText = GetItemText(row, column);
    ShowEdit(kShow);
}

void KEditListCells::ShowEdit(int cmd) {
    // Once set, m_boxCreated is never cleared. ResetEdit looks at it to decide whether to touch
    // the text and visibility.
    m_boxCreated = true;
    // Any command other than kShow hides the box.
    m_boxVisible = cmd == kShow;
    if (!m_boxVisible) {
        m_editRow = -1;
        m_editColumn = -1;
    }
    // The view hears of the new cell and text before it is asked to focus the box.
    EditChanged();
    if (m_boxVisible && m_view) {
        m_view->FocusEdit();
    }
}

void KEditListCells::SetCellText(int row, int column, const std::string& text) {
    if (!IsCell(row, column)) {
        return;
    }
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    if (m_view) {
        m_view->CellChanged(row, column);
    }
    // If the cell under the open box changes, the box text follows it, so a later Commit does not
    // write the old text back.
    if (m_boxVisible && row == m_editRow && column == m_editColumn) {
        m_editText = text;
        EditChanged();
    }
}

void KEditListCells::ResetEdit() {
    m_editRow = -1;
    m_editColumn = -1;
    if (m_boxCreated) {
        // This hides the box without reporting to the owner and leaves "0" as its text.
        m_editText = "0";
        m_boxVisible = false;
    }
    EditChanged();
}

void KEditListCells::SyncEdit(int commit) {
    // A value of 1 writes the box into the cell. Any other value reloads the box from the cell and
    // refocuses it.
    if (commit == 1) {
        if (m_boxVisible && m_editRow >= 0 && m_editColumn >= 0) {
            Commit();
        }
        return;
    }
    if (m_editRow >= 0 && m_editColumn >= 0) {
        m_editText = GetItemText(m_editRow, m_editColumn);
        EditChanged();
        if (m_view) {
            m_view->FocusEdit();
        }
    }
}

void KEditListCells::Commit() {
    const int row = m_editRow;
    const int column = m_editColumn;
    // The owner is called after the cell and the view are updated, so it can read the new text
    // with GetItemText.
    if (IsCell(row, column)) {
        m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = m_editText;
        if (m_view) {
            m_view->CellChanged(row, column);
        }
    }
    if (m_owner) {
        m_owner->OnCellCommitted(row, column);
    }
}

void KEditListCells::GetEditCell(int* column, int* row) const {
    *column = m_editColumn;
    *row = m_editRow;
}

// This also fires when both rows are equal (Enter) and with -1 as oldRow when no cell was open.
void KEditListCells::RowChanged(int oldRow, int newRow) {
    if (m_owner) {
        m_owner->OnEditRowChanged(oldRow, newRow);
    }
}

void KEditListCells::OnClick(int row, int column) {
    // A click beside every row (-1) is ignored, and the box stays as it is.
    if (row < 0 || row >= GetItemCount()) {
        return;
    }
    // A column outside the range opens the first editable column. For example, with range 1..2 a
    // click on column 0 opens column 1.
    if (column < m_firstColumn || column > m_lastColumn || column < 0) {
        column = m_firstColumn;
    }
    const int oldRow = m_editRow;
    const bool open = m_editRow >= 0 && m_editColumn >= 0;
    if (open && (row != m_editRow || column != m_editColumn)) {
        // The commit must come first: Open overwrites m_editText with the new cell's text.
        SyncEdit(1);
    }
    RowChanged(oldRow, row);
    Open(column, row);
}

bool KEditListCells::OnKeyDown(KeyEnum key) {
    const bool open = m_editRow >= 0 && m_editColumn >= 0;
    // Enter is consumed even when no cell is open, and only then is the owner told that the edit
    // stayed on the same row.
    if (key == KeyEnum::Enter) {
        if (open) {
            const int row = m_editRow;
            SyncEdit(1);
            RowChanged(row, row);
        }
        return true;
    }
    // With no editable rows the arrow keys are not consumed, so the caller's default handling
    // runs.
    if (key == KeyEnum::Other || m_firstRow < 0 || m_lastRow < 0) {
        return false;
    }
    int row = m_editRow;
    int column = m_editColumn;
    switch (key) {
    case KeyEnum::Up:
        // The moves wrap around. With rows 0..4, Up on row 0 gives row 4 and Down on row 4 gives
        // row 0.
        row = row <= m_firstRow ? m_lastRow : row - 1;
        break;
    case KeyEnum::Down:
        row = row >= m_lastRow ? m_firstRow : row + 1;
        break;
    case KeyEnum::Left:
        column = column <= m_firstColumn ? m_lastColumn : column - 1;
        break;
    case KeyEnum::Right:
        column = column >= m_lastColumn ? m_firstColumn : column + 1;
        break;
    default:
        break;
    }
    const int oldRow = m_editRow;
    // The same order as OnClick: commit the old cell, report the row, then open the new cell.
    if (open && (row != m_editRow || column != m_editColumn)) {
        SyncEdit(1);
    }
    RowChanged(oldRow, row);
    Open(column, row);
    return true;
}

void KEditListCells::EditChanged() {
    if (m_view) {
        m_view->EditChanged();
    }
}
