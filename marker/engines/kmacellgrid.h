#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A raster of 2 mm cells, one byte each (0 free, 1 occupied), with the
// longest run of free cells of every column over its rows 0 .. rows - 2
// (the last row closes a run and never counts in it).
class KMACellGrid {
public:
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
    // Columns first to last (clamped); first -1 means every column.
    void UpdateRuns(int first, int last);

    // cells(v): whole millimetres halved, plus one for an odd millimetre.
    static int Cells(int64_t micrometres);

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<uint8_t> m_cells;
    std::vector<int> m_runs;
};
