#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizedata.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/kscratchvariant.h"

class KFormulaItem;
class KLenUnit;

// The grid of the size table: measurements as rows, sizes as columns and one
// cell per (row, column) pair. Cells are found by their pair, not by their
// position, and never outlive their row or column.
class KSizeGroup {
public:
    // Cell text of a row or column added to the grid.
    static constexpr const char* kNewCellText = "0.0";

    KSizeGroup() = default;
    explicit KSizeGroup(const std::string& name);
    KSizeGroup(const KSizeGroup&) = delete;
    KSizeGroup& operator=(const KSizeGroup&) = delete;
    virtual ~KSizeGroup();

    // Deletes every cell, row and column; the inch-fraction mode and the menu
    // item stay.
    void Empty();
    // Exchanges everything Empty deletes, with the names and memos; the
    // inch-fraction modes and menu items stay.
    void Swap(KSizeGroup& other);

    void AddRow(const KSizeRow& row);
    void AddCol(const KSizeCol& col);
    void InsertRow(long index, const KSizeRow& row);
    void InsertCol(long index, const KSizeCol& col);
    void MoveRow(long from, long to, int unused);
    void MoveCol(long from, long to, int unused);
    void DeleteRow(long index);
    void DeleteCol(long index);
    int FindRow(const std::string& name) const;
    int FindCol(const std::string& name) const;

    std::string GetData(const KSizeRow* row, const KSizeCol* col) const;
    double GetDataValue(const KSizeRow* row, const KSizeCol* col) const;
    std::string GetData(long row, long col) const;
    double GetDataValue(long row, long col) const;
    int SetData(KSizeRow* row, KSizeCol* col, const std::string& text);
    int SetData(long row, long col, const std::string& text);

    void SetSizeGroupName(const std::string& name) { m_name = name; }
    const std::string& GetSizeGroupName() const { return m_name; }
    void SetSizeGroupDemo(const std::string& memo) { m_memo = memo; }
    const std::string& GetSizeGroupDemo() const { return m_memo; }
    KScratchVariant& GetVariant() { return m_variant; }

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColCount() const { return static_cast<int>(m_cols.size()); }
    int GetSizeCount() const { return static_cast<int>(m_cells.size()); }
    KSizeRow* GetAtRow(int index) const { return m_rows[static_cast<size_t>(index)].get(); }
    KSizeCol* GetAtCol(int index) const { return m_cols[static_cast<size_t>(index)].get(); }
    KSizeData* GetAtSize(int index) const { return m_cells[static_cast<size_t>(index)].get(); }
    int GetRowIndex(const KSizeRow* row) const;
    int GetColIndex(const KSizeCol* col) const;
    int GetSizeIndex(const KSizeData* cell) const;

    // Makes the column current and lets the installed data library rebuild
    // the simple-data list for the new size.
    void SetCurrCol(KSizeCol* col);
    // A negative index clears the current column without notifying.
    void SetCurrCol(int index);
    KSizeCol* GetCurrCol() const { return m_currCol; }
    int GetCurrColIndex() const { return GetColIndex(m_currCol); }
    void SetCurrRow(KSizeRow* row) { m_currRow = row; }
    KSizeRow* GetCurrRow() const { return m_currRow; }

    // Inch-fraction mode of the spreadsheet export: 8, 16 or 32, else decimals.
    void SetHexMode(long mode) { m_hexMode = mode; }
    long GetHexMode() const { return m_hexMode; }

    // The formula item the measurement menu was last opened for; not owned.
    void SetMenuItem(KFormulaItem* item) { m_menuItem = item; }
    KFormulaItem* GetMenuItem() const { return m_menuItem; }

    // Rewrites dispersions and cells from the old display unit to the new.
    int UnitChanged(const KLenUnit* oldUnit, const KLenUnit* newUnit);

    // Appends an empty row, column or cell as they stand; for the loader,
    // which fills them in after creating them all.
    KSizeRow* AppendRow();
    KSizeCol* AppendCol();
    KSizeData* AppendCell();
    // Sets the current column without notifying the data library.
    void SetCurrColQuiet(KSizeCol* col) { m_currCol = col; }

private:
    bool IsCell(long row, long col) const {
        return row >= 0 && row < GetRowCount() && col >= 0 && col < GetColCount();
    }
    KSizeData* FindCell(const KSizeRow* row, const KSizeCol* col) const;

    std::string m_name;
    std::string m_memo;
    std::vector<std::unique_ptr<KSizeRow>> m_rows;
    std::vector<std::unique_ptr<KSizeCol>> m_cols;
    std::vector<std::unique_ptr<KSizeData>> m_cells;
    KSizeCol* m_currCol = nullptr;
    KSizeRow* m_currRow = nullptr;
    KScratchVariant m_variant;
    KFormulaItem* m_menuItem = nullptr;
    long m_hexMode = 0;
};
