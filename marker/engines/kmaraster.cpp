/*
 * Keeps a cell grid of the fabric and one of the copy in hand. Build stamps the placed obstacles.
 * Rasterise turns an outline into the piece grid, per-column runs of covered rows and the cells of
 * its box minimum. FindFit scans columns left to right and rows top down, calling place wherever
 * Fits holds. Stamp adds the copy's cells to the fabric's counts. Rasterise must come before
 * FindFit and Stamp, which read its grid and its cells.
 */
#include "marker/engines/kmaraster.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "marker/engines/kmapiece.h"

namespace {

// Marks the cells a closed polygon (cell coordinates) covers: cells whose
// centre lies inside by the winding rule, and every cell its edges pass.
void Fill(KMACellGrid& grid, const std::vector<double>& xs, const std::vector<double>& ys) {
    const size_t n = xs.size();
    if (n == 0) return;
    auto mark = [&grid](double x, double y) {
        const int c = static_cast<int>(std::floor(x));
        const int r = static_cast<int>(std::floor(y));
        if (c >= 0 && r >= 0 && c < grid.GetColumns() && r < grid.GetRows()) grid.SetCell(c, r, 1);
    };
    std::vector<std::pair<double, int>> crossings;
    for (int r = 0; r < grid.GetRows(); ++r) {
        // Each row is sampled at its centre line.
        const double y = r + 0.5;
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const double x0 = xs[i], y0 = ys[i], x1 = xs[(i + 1) % n], y1 = ys[(i + 1) % n];
            // An edge counts only where its ends lie on opposite sides, so a vertex on the line
            // counts once and horizontal edges never count.
            if ((y0 <= y) == (y1 <= y)) continue;
            // The sign is +1 for an edge running toward larger y and -1 otherwise; the running sum
            // is the winding number.
            crossings.push_back({x0 + (y - y0) * (x1 - x0) / (y1 - y0), y1 > y0 ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0) continue;
            // Only cells whose centre lies between the crossings are filled. Crossings at 1.2 and
            // 4.7 fill cells 1 to 4.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[k].first - 0.5)));
            const int to = std::min(grid.GetColumns() - 1,
                                    static_cast<int>(std::floor(crossings[k + 1].first - 0.5)));
            for (int c = from; c <= to; ++c) grid.SetCell(c, r, 1);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const double x0 = xs[i], y0 = ys[i], x1 = xs[(i + 1) % n], y1 = ys[(i + 1) % n];
        // Each edge is sampled four times per cell of its longer extent, so thin parts still mark
        // cells; an edge 2.5 cells long takes 11 steps.
        const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 4)) + 1;
        for (int s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            mark(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
    }
}

}  // namespace

void KMARaster::Build(const Pieces& pieces, int64_t width, int64_t length) {
    // Columns run along the fabric's length and rows across its width.
    m_grid.Create(KMACellGrid::Cells(length), KMACellGrid::Cells(width));
    for (const auto& piece : pieces) {
        if (!piece->placed) continue;
        Rasterise(*piece);
        Stamp();
    }
    m_grid.UpdateRuns(-1, -1);
}

void KMARaster::Rasterise(const KMOutline& piece) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    piece.Rect(l, t, r, b);
    xCell = KMACellGrid::Cells(l);
    yCell = KMACellGrid::Cells(t);
    m_pieceGrid.Create(KMACellGrid::Cells(int64_t{r} - l), KMACellGrid::Cells(int64_t{b} - t));
    std::vector<double> xs, ys;
    for (int i = 0; i < piece.GetPointCount(); ++i) {
        // Vertices are taken relative to the box minimum, so the piece grid starts at cell 0.
        xs.push_back(KMACellGrid::Cells(int64_t{piece.x[i]} - l));
        ys.push_back(KMACellGrid::Cells(int64_t{piece.y[i]} - t));
    }
    Fill(m_pieceGrid, xs, ys);
    m_pieceGrid.UpdateRuns(-1, -1);
    // Runs are the maximal stretches of covered rows in each column; rows 2, 3, 4 and 7 give (2,
    // 4) and (7, 7).
    m_pieceRuns.assign(static_cast<size_t>(m_pieceGrid.GetColumns()), {});
    for (int c = 0; c < m_pieceGrid.GetColumns(); ++c) {
        for (int r = 0; r < m_pieceGrid.GetRows(); ++r) {
            if (!m_pieceGrid.GetCell(c, r)) continue;
            auto& runs = m_pieceRuns[c];
            if (!runs.empty() && runs.back().second == r - 1) {
                runs.back().second = r;
            } else {
                runs.push_back({r, r});
            }
        }
    }
}

void KMARaster::Stamp(int count, bool refresh) {
    // A box reaching above or left of the fabric stamps nothing. Cells past the right or bottom
    // edge are skipped one by one.
    if (xCell < 0 || yCell < 0) return;
    for (int r = 0; r < m_pieceGrid.GetRows(); ++r) {
        for (int c = 0; c < m_pieceGrid.GetColumns(); ++c) {
            const int gc = xCell + c, gr = yCell + r;
            if (!m_pieceGrid.GetCell(c, r) || gc >= m_grid.GetColumns() || gr >= m_grid.GetRows()) {
                continue;
            }
            // Counts stack and clamp to 0..255, so overlapping stamps add up and a negative count
            // can take one off.
            const int stamps = std::clamp(m_grid.GetCell(gc, gr) + count, 0, 255);
            m_grid.SetCell(gc, gr, static_cast<uint8_t>(stamps));
        }
    }
    if (refresh) m_grid.UpdateRuns(xCell, xCell + m_pieceGrid.GetColumns() - 1);
}

bool KMARaster::FindFit(int lastColumn, bool runTest, const std::function<bool()>& stop,
                        const std::function<bool()>& place) {
    const KMACellGrid& p = m_pieceGrid;
    const int pc = p.GetColumns(), pr = p.GetRows();
    const int m = p.GetLongestRunColumn();
    // No covered column, or a piece larger than the fabric, means no fit.
    if (m < 0 || pc > m_grid.GetColumns() || pr > m_grid.GetRows()) return false;
    // The last column is clamped so the piece stays inside the fabric's columns.
    lastColumn = std::min(lastColumn, m_grid.GetColumns() - pc);
    for (int i = 0; i <= lastColumn; ++i) {
        if (stop()) return false;
        // The fabric's runs at columns i+m, i and i+pc-1 must be at least the piece's at m, 0 and
        // pc-1; otherwise the column is skipped without a row scan.
        if (runTest && (m_grid.GetRun(i + m) < p.GetRun(m) || m_grid.GetRun(i) < p.GetRun(0) ||
            m_grid.GetRun(i + pc - 1) < p.GetRun(pc - 1))) {
            continue;
        }
        for (int k = 0; k + pr <= m_grid.GetRows(); ++k) {
            xCell = i;
            yCell = k;
            if (!Fits()) {
                // Jumps past rows that cannot fit. If m_nextRow is 9 after failing at k = 3, the
                // next k tried is 9.
                k = std::max(k, m_nextRow - 1);
                continue;
            }
            // When place refuses a position, the scan goes on down the column.
            if (place()) return true;
        }
    }
    return false;
}

bool KMARaster::Fits() const {
    // This default moves one row on; it is what an off-grid failure leaves.
    m_nextRow = yCell + 1;
    for (int c = 0; c < static_cast<int>(m_pieceRuns.size()); ++c) {
        const int gc = xCell + c;
        for (const auto& [first, last] : m_pieceRuns[c]) {
            const int r0 = yCell + first, r1 = yCell + last;
            if (gc < 0 || r0 < 0 || gc >= m_grid.GetColumns() || r1 >= m_grid.GetRows()) return false;
            if (m_grid.CountOccupied(gc, r0, r1) > 0) {
                // The run meets that occupied cell until it starts below it.
                m_nextRow = std::max(m_nextRow, m_grid.LastOccupied(gc, r1) - first + 1);
                return false;
            }
        }
    }
    return true;
}
