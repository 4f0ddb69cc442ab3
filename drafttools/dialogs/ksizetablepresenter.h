#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class KAngleUnit;
class KLenUnit;
class KReadData;
class KSizeGroup;
class KSizeTable;

// The size-table editor without its window: the grid of texts built from the
// process-wide size table (parts as rows, sizes as columns, two header cells),
// the cell editor's place, text and visibility, the drag of a name and the
// handlers by control id. It edits the table in place; the window shows the
// grid, lays the editor over its cell and forwards clicks and keys.
class KSizeTablePresenter {
public:
    static constexpr int kIdDialog = 6050;
    static constexpr int kIdGrid = 6051;
    static constexpr int kIdEdit = 6052;
    static constexpr int kIdToolBar = 6053;
    static constexpr int kIdDragCursor = 6054;
    static constexpr int kIdOpen = 6055;
    static constexpr int kIdSave = 6056;
    static constexpr int kIdAddRow = 6057;
    static constexpr int kIdDeleteRow = 6058;
    static constexpr int kIdAddCol = 6059;
    static constexpr int kIdDeleteCol = 6060;
    static constexpr int kIdUnit = 6061;
    static constexpr int kIdLoadDefault = 6062;
    static constexpr int kIdEmpty = 6063;
    static constexpr int kIdPrint = 6064;
    static constexpr int kIdModeCommon = 6065;
    static constexpr int kIdMode32 = 6068;
    static constexpr int kIdUnitMenu = 4362;
    static constexpr const char* kCaption = "尺寸表";
    static constexpr const char* kUnitMenuCaption = "单位设置";

    struct ToolButton {
        int id;
        const char* text;
    };
    static constexpr std::array<ToolButton, 10> kToolButtons{{{kIdOpen, "打开"},
                                                              {kIdSave, "保存"},
                                                              {kIdAddRow, "增加部位"},
                                                              {kIdDeleteRow, "删除部位"},
                                                              {kIdAddCol, "增加尺码"},
                                                              {kIdDeleteCol, "删除尺码"},
                                                              {kIdLoadDefault, "重置"},
                                                              {kIdEmpty, "清空"},
                                                              {kIdUnit, "单位"},
                                                              {kIdPrint, "打印"}}};
    // Items 6065 to 6068 of the unit button's menu and the modes they set.
    static constexpr std::array<const char*, 4> kModeTexts{"普通模式", "八进制输入模式", "十六进制输入模式",
                                                           "三十二进制输入模式"};
    static constexpr std::array<long, 4> kModes{0, 8, 16, 32};
    // The background of the current size's value cells.
    static constexpr std::array<int, 3> kCurrentSizeRgb{120, 210, 180};
    static constexpr const char* kNewRowName = "新部位";
    static constexpr const char* kNewColName = "新规格";
    // The row height and column width the window starts with, in pixels.
    static constexpr int kStartRowHeight = 22;
    static constexpr int kStartColWidth = 70;

    // The kind of file follows the chosen filter: 1 size table, 2 workbook,
    // 3 nothing.
    static constexpr const char* kFileFilter =
        "尺寸表文件(*.siz)|*.siz|EXCEL表(*.xlsx)|*.xlsx|All Files (*.*)|*.*||";
    static constexpr const char* kFileExtension = "*.siz";

    enum class KeyEnum { Enter, Up, Down, Left, Right };

    // The opening: loads the default table into an empty one, then fills.
    void OnInitDialog();
    // Loads "DraftorData/SizeTable.siz" of the program folder into the
    // process-wide table; 0 without a table or when the file does not load.
    static int LoadDefaultSizeTable();

    // The grid from the table; first is 1 on opening (the cells grow).
    void FillTableForm(int first);
    void ResizeTableForm(int first);
    void ShowSelectCol();
    // Places the editor on the cell, which is made the grid's current cell;
    // refused for header cells and cells outside.
    void SetEditPos(long row, long col);
    void ShowEdit(int show);
    // Writes the editor's text into its cell and the table.
    void UpDataDataGrid();
    // Non-zero when the table has a current size; else says so.
    int IsValidateSizeTable();

    // Toolbar and menu commands (not 6064 and 6061: printing and the unit
    // table are the window's).
    void OnCommand(int id);
    void OnSizetableOpen();
    void OnSizetableSaveas();
    // Whether the unit table can open: the table and both unit tables exist.
    bool CanChangeUnits() const;
    // After the unit table closed: on OK a changed current unit may convert
    // the table and the design's formulas. The start units are those current
    // when the unit table opened; edited tells whether it changed any unit.
    void OnUnitTableClosed(bool ok, bool edited, const KLenUnit* startLen, const KAngleUnit* startAng);
    // Rewrite the quantities in the current layer's length or angle formulas
    // from the old unit to the new one, and recompute those values.
    static void LayerLenUnitChanged(const KLenUnit* oldUnit, const KLenUnit* newUnit);
    static void LayerAngUnitChanged(const KAngleUnit* oldUnit, const KAngleUnit* newUnit);
    static void LayerLenUnitChanging(KReadData* data, const KLenUnit* oldUnit, const KLenUnit* newUnit);
    static void LayerAngUnitChanging(KReadData* data, const KAngleUnit* oldUnit, const KAngleUnit* newUnit);
    // A number at the text's start or right after "(", "+" or "-" is a
    // quantity and becomes the unit's new number with the decimals, trimmed;
    // other numbers are factors or parts of names and stay.
    static std::string ConvertQuantities(const std::string& text, const std::function<double(double)>& convert,
                                         int decimals);
    void SetHexMode(long mode);
    long GetHexMode() const;
    // A key while the dialog has the focus; the carets tell where the editor's
    // cursor stands. True when the key was consumed.
    bool OnKey(KeyEnum key, bool editorHasFocus, bool caretAtStart, bool caretAtEnd);
    // Grid mouse events at the cell under the mouse (-1 outside).
    void OnClickGrid(long row, long col);
    void OnDblClickGrid(long row, long col);
    // A size's header, where a double click makes the size current.
    bool IsSizeHeader(long row, long col) const;
    void OnMouseDownGrid(long row, long col);
    void OnMouseUpGrid(long row, long col);
    // Whether the drag cursor shows over the cell.
    bool IsDragCursorAt(long row, long col) const;

    // OK and the close box: true when the dialog may close.
    bool OnOK();
    // Escape: closes without commit or check, yet formulas resolve against
    // the table as edited.
    void OnCancel();

    // The grid as shown.
    int GetRows() const { return static_cast<int>(m_cells.size()); }
    int GetCols() const { return m_cols; }
    const std::string& GetCell(long row, long col) const;
    bool IsCurrentSizeCell(long row, long col) const;
    // The current size's header.
    bool IsCurrentSizeHeader(long row, long col) const { return row == 0 && col == m_currentSizeCol; }
    bool IsFixedCell(long row, long col) const { return row == 0 && (col == 0 || col == 1); }
    bool IsInside(long row, long col) const {
        return row >= 0 && col >= 0 && row < GetRows() && col < GetCols();
    }
    // Whether the table changed since opening.
    bool IsTableChanged() const { return m_changed; }

    // The grid's current cell.
    long m_row = 0;
    long m_col = 0;
    // The editor: its cell, text and visibility. The window keeps m_editText
    // up to date while the user types.
    long m_editRow = -1;
    long m_editCol = -1;
    std::string m_editText;
    bool m_editVisible = false;
    // Every row takes the height of row 0 and every column the width of
    // column 0.
    int m_rowHeight = kStartRowHeight;
    int m_colWidth = kStartColWidth;
    // The drag of a part or size name: flag and start cell.
    int m_drag = 0;
    long m_dragRow = -1;
    long m_dragCol = -1;

private:
    static KSizeTable* Table();
    static KSizeGroup* Group();
    void SetCell(long row, long col, const std::string& text);
    // Commits, makes the cell current and shows the editor there.
    void MoveEditTo(long row, long col);
    void AddRow();
    void DeleteRow();
    void AddCol();
    void DeleteCol();
    void ResetOrEmpty(bool reset);
    void RebuildNamedValues();

    std::vector<std::vector<std::string>> m_cells;
    int m_cols = 0;
    long m_currentSizeCol = -1;
    bool m_changed = false;
};
