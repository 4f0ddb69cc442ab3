#pragma once

#include <string>
#include <vector>

// Who hears what the list does with its cells: the owner window's two
// messages, as direct calls.
class KEditListOwner {
public:
    virtual ~KEditListOwner();
    // 1026: the cell's text was replaced by the edit box's text.
    virtual void OnCellCommitted(int row, int column) = 0;
    // 1027: the edit moved from one row to another, was confirmed by Enter
    // (the same row twice) or a row was clicked.
    virtual void OnEditRowChanged(int oldRow, int newRow) = 0;
};

// What shows the cells: told what changed, so that it redraws only that and
// keeps the edit box over its cell.
class KEditListView {
public:
    virtual ~KEditListView();
    // The columns or every row.
    virtual void RowsChanged() = 0;
    virtual void RowAdded(int row) = 0;
    virtual void CellChanged(int row, int column) = 0;
    // The edit box: shown or hidden, its cell, its text or the selected row.
    virtual void EditChanged() = 0;
    // The edit box is to take the focus and select its whole text.
    virtual void FocusEdit() = 0;
};

// The editable report list without its window: rows of cell texts, an
// editable range and the in-place edit box laid over one cell of it. The
// box exists from its first showing on; the edit cell is valid only while
// the box is shown.
class KEditListCells {
public:
    static constexpr int kIdEdit = 1025;
    static constexpr int kMsgCellCommitted = 1026;
    static constexpr int kMsgRowChanged = 1027;
    // Show commands of ShowEdit.
    static constexpr int kHide = 0;
    static constexpr int kShow = 5;

    enum class KeyEnum { Enter, Up, Down, Left, Right, Other };

    void SetOwner(KEditListOwner* owner) { m_owner = owner; }
    void SetView(KEditListView* view) { m_view = view; }

    // The rows and their texts.
    void SetColumns(std::vector<std::string> headers);
    const std::vector<std::string>& GetColumns() const { return m_headers; }
    int GetColumnCount() const { return static_cast<int>(m_headers.size()); }
    // Every row gone; the edit box hidden.
    void DeleteAllItems();
    // A row at the end, the text in column 0; its index.
    int AddRow(const std::string& text);
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    // Empty outside the rows.
    std::string GetItemText(int row, int column) const;
    // The row the user last selected; -1 for none.
    int GetSelectedRow() const { return m_selectedRow; }

    void SetEditRange(int firstColumn, int lastColumn, int firstRow, int lastRow);
    void GetEditRange(int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const;
    // Refused (the box hidden) for a column or row of 0 or less or one
    // outside the editable range.
    void BeginEdit(int column, int row);
    void ShowEdit(int cmd);
    void SetCellText(int row, int column, const std::string& text);
    void ResetEdit();
    // 1: the box's text into the cell (1026); 0: the cell's text into the box.
    void SyncEdit(int commit);
    void GetEditCell(int* column, int* row) const;

    bool HasEditBox() const { return m_boxCreated; }
    bool IsEditVisible() const { return m_boxVisible; }
    const std::string& GetEditText() const { return m_editText; }
    // What the user typed into the box.
    void SetEditText(const std::string& text) { m_editText = text; }

    // A left click on the row (-1 beside every row) whose cell under the
    // cursor is in `column` (-1 for none).
    void OnClick(int row, int column);
    // True when the key was consumed.
    bool OnKeyDown(KeyEnum key);

private:
    bool IsCell(int row, int column) const;
    // Makes (row, column) the edit cell and shows the box over it; hidden
    // instead for a negative row or column.
    void Open(int column, int row);
    void Commit();
    void RowChanged(int oldRow, int newRow);
    void EditChanged();

    KEditListOwner* m_owner = nullptr;  // not owned
    KEditListView* m_view = nullptr;    // not owned
    std::vector<std::string> m_headers;
    std::vector<std::vector<std::string>> m_rows;
    int m_selectedRow = -1;
    bool m_boxCreated = false;
    bool m_boxVisible = false;
    std::string m_editText;

    int m_editRow = -1;
    int m_editColumn = -1;
    int m_firstColumn = -1;
    int m_lastColumn = -1;
    int m_firstRow = -1;
    int m_lastRow = -1;
};
