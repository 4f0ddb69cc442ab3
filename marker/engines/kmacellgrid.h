#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A raster of 2 mm cells, one byte each (0 free, 1 occupied), with the
// longest run of free cells of every column over its rows 0 .. rows - 2
// (the last row closes a run and never counts in it).
class KMACellGrid {
public:
    // The side of a cell, micrometres.
    static constexpr int32_t kCellSize = 2000;

    void Create(int columns, int rows);
    void Free() { Create(0, 0); }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    uint8_t GetCell(int c, int r) const { return m_cells[static_cast<size_t>(r) * m_columns + c]; }
    void SetCell(int c, int r, uint8_t value) {
        m_cells[static_cast<size_t>(r) * m_columns + c] = value;
    }
    int GetRun(int c) const { return m_runs[c]; }
    // The first column with the longest free run; -1 without columns.
    int GetLongestRunColumn() const;
    // Columns first to last (clamped); first -1 means every column. Also
    // refreshes the columns' counts of occupied cells.
    void UpdateRuns(int first, int last);
    // Occupied cells of column c in rows r0 .. r1 (as of the last
    // UpdateRuns of that column).
    int CountOccupied(int c, int r0, int r1) const {
        const size_t at = static_cast<size_t>(c) * (m_rows + 1);
        return m_sums[at + r1 + 1] - m_sums[at + r0];
    }
    // The last occupied row of column c at or above row r; -1 for none.
    int LastOccupied(int c, int r) const {
        return m_lastOccupied[static_cast<size_t>(c) * m_rows + r];
    }

    // cells(v): whole millimetres halved, plus one for an odd millimetre.
    static int Cells(int64_t micrometres);

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<uint8_t> m_cells;
    std::vector<int> m_runs;
    // Per column, the occupied cells above each row (rows + 1 entries).
    std::vector<int32_t> m_sums;
    // Per column and row, the last occupied row at or above it (-1 none).
    std::vector<int32_t> m_lastOccupied;
};
