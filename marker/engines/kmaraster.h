#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "marker/engines/kmacellgrid.h"

class KMAPiece;
class KMOutline;

// The bed in 2 mm cells: the placed copies of its piece list stamped on the
// grid, and the raster of one copy at a time to fit into it.
class KMARaster {
public:
    using Pieces = std::vector<std::unique_ptr<KMAPiece>>;

    // A grid of cells(length) columns by cells(width) rows with every placed
    // copy of the list stamped.
    void Build(const Pieces& pieces, int64_t width, int64_t length);
    // The copy's outline (filled and its outline, every cell either touches)
    // into the piece grid; x cell and y cell where its box starts.
    void Rasterise(const KMOutline& piece);
    // The piece grid onto the grid at (x cell, y cell); nothing when either
    // is negative, cells beyond the grid ignored. A grid cell counts the
    // stamps on it (up to 255), so a count of -1 takes a stamp away again;
    // without refresh the touched columns' runs wait for an UpdateRuns.
    void Stamp(int count = 1, bool refresh = true);
    // No occupied piece cell meets an occupied grid cell at (x cell, y cell).
    bool Fits() const;
    // After Fits failed: the least y cell below which every row of this
    // column fails the same way (the rows in between need no test).
    int GetNextRow() const { return m_nextRow; }
    // The places where the piece grid fits, column by column up to the last
    // column its first column may take (clamped), row by row, with the
    // engine's three-column run test before the cell test when asked (it
    // skips columns where the piece's free cells would meet occupied ones,
    // places that interlocking needs): place is called at each with (x cell,
    // y cell) set until it takes the place (true). False when none was taken
    // or stop said so, asked once a column.
    bool FindFit(int lastColumn, bool runTest, const std::function<bool()>& stop,
                 const std::function<bool()>& place);

    KMACellGrid& GetGrid() { return m_grid; }
    KMACellGrid& GetPieceGrid() { return m_pieceGrid; }
    int xCell = 0;
    int yCell = 0;

private:
    KMACellGrid m_grid;
    KMACellGrid m_pieceGrid;
    // The piece grid's occupied runs (first and last row) per column, so
    // a fit is tested a run at a time against the grid's counts.
    std::vector<std::vector<std::pair<int, int>>> m_pieceRuns;
    mutable int m_nextRow = 0;
};
