/*
 * Holds a byte raster of cells and three tables per column derived from it: the longest free run,
 * prefix counts of occupied cells, and the last occupied row at or above each row. The tables
 * follow SetCell only after UpdateRuns covers that column.
 */
#include "marker/engines/kmacellgrid.h"

#include <algorithm>

void KMACellGrid::Create(int columns, int rows) {
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_cells.assign(static_cast<size_t>(m_columns) * m_rows, 0);
    m_runs.assign(static_cast<size_t>(m_columns), 0);
    m_sums.assign(static_cast<size_t>(m_columns) * (m_rows + 1), 0);
    m_lastOccupied.assign(static_cast<size_t>(m_columns) * m_rows, -1);
}

int KMACellGrid::GetLongestRunColumn() const {
    if (m_columns == 0) return -1;
    return static_cast<int>(std::max_element(m_runs.begin(), m_runs.end()) - m_runs.begin());
}

// Example with four rows and column cells 0,0,1,0: runs over rows 0 to 2 are 1, 2, 0, so the
// longest is 2. The sums become 0,0,0,1,1 and the last occupied rows -1,-1,2,2.
void KMACellGrid::UpdateRuns(int first, int last) {
    if (first < 0) {
        first = 0;
        last = m_columns - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, m_columns - 1);
    for (int c = first; c <= last; ++c) {
        int longest = 0, run = 0;
        for (int r = 0; r + 1 < m_rows; ++r) {
            run = GetCell(c, r) ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        m_runs[c] = longest;
        int32_t* sums = &m_sums[static_cast<size_t>(c) * (m_rows + 1)];
        int32_t* last = &m_lastOccupied[static_cast<size_t>(c) * m_rows];
        for (int r = 0; r < m_rows; ++r) {
            sums[r + 1] = sums[r] + (GetCell(c, r) ? 1 : 0);
            last[r] = GetCell(c, r) ? r : (r > 0 ? last[r - 1] : -1);
        }
    }
}

// Whole millimetres are kept by truncating division, then rounded up to cells: 5500 µm gives 5 mm,
// so 2 + 1 = 3 cells.
int KMACellGrid::Cells(int64_t micrometres) {
    const int64_t mm = micrometres / 1000;
    return static_cast<int>(mm / 2 + (mm % 2 != 0 ? 1 : 0));
}
