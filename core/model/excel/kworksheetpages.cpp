/*
 * Lays a worksheet out on printed pages. The constructor scans the sheet once for its used range
 * and for each column's natural width. Layout must run with a page size before GetPage or RangeBox
 * mean anything: it caps the widths at the printable width, sums them into column edges, groups
 * the columns into bands that fit across a page and counts the row bands. GetPage turns a page
 * index into a cell range, running down first, and RangeBox turns cells into positions on that
 * page using the same edges and margin.
 */
#include "core/model/excel/kworksheetpages.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

// A row height of zero or less becomes 1.0, so the division in Layout stays finite.
KWorksheetPages::KWorksheetPages(const KWorksheet& sheet, const TextWidth& width, double rowHeight)
    : m_sheet(sheet),
      m_rowHeight(rowHeight > 0.0 ? rowHeight : 1.0) {
    bool any = false;
    // Grows m_used to cover a rectangle. The first call sets it outright, since m_used has no
    // meaningful start value.
    auto take = [this, &any](long row1, long col1, long row2, long col2) {
        if (!any) {
            m_used = {row1, col1, row2, col2};
            any = true;
            return;
        }
        m_used.row1 = std::min(m_used.row1, row1);
        m_used.col1 = std::min(m_used.col1, col1);
        m_used.row2 = std::max(m_used.row2, row2);
        m_used.col2 = std::max(m_used.col2, col2);
    };
    for (const auto& [key, cell] : sheet.cells) {
        // Blank cells (no number and no text) do not extend the used range.
        if (cell.number || !cell.text.empty()) {
            take(key.first, key.second, key.first, key.second);
        }
    }
    // A merged range's text spans its columns: it widens none of them.
    std::set<KWorksheet::Key> spanning;
    // Merged ranges count in full, even when none of their cells holds a value.
    for (const KCellRange& merge : sheet.merges) {
        take(merge.row1, merge.col1, merge.row2, merge.col2);
        if (merge.col2 > merge.col1) {
            // Only the top-left cell of a merge over several columns is excluded from the widths;
            // a merge within one column still widens it.
            spanning.insert({merge.row1, merge.col1});
        }
    }
    // With nothing used, m_naturalWidths stays empty, and Layout then gives 0 pages.
    if (!any) {
        return;
    }
    // One width per used column, starting at kMinColumnWidth (18 mm).
    m_naturalWidths.assign(static_cast<size_t>(m_used.col2 - m_used.col1 + 1), kMinColumnWidth);
    for (const auto& [key, cell] : sheet.cells) {
        if ((!cell.number && cell.text.empty()) || spanning.count(key) != 0) {
            continue;
        }
        // The index is in range, because every cell with a value was taken into m_used above.
        double& natural = m_naturalWidths[static_cast<size_t>(key.second - m_used.col1)];
        // Adds padding on both sides: a text 30 mm wide (300) needs 330.
        natural = std::max(natural, width(KWorkbook::CellText(cell)) + 2.0 * kPadding);
    }
}

// Clears the previous layout first, so an early return leaves 0 pages and no bands.
int KWorksheetPages::Layout(long widthMm, long heightMm) {
    m_pageCount = 0;
    m_bands.clear();
    m_columnX.clear();
    if (m_naturalWidths.empty() || widthMm <= 0 || heightMm <= 0) {
        return 0;
    }
    // Millimetres become 0.1 mm, so 210 x 297 mm becomes 2100 x 2970.
    const double width = static_cast<double>(widthMm) * 10.0;
    const double height = static_cast<double>(heightMm) * 10.0;
    // A page too small for the margins keeps half of itself to print on.
    m_margin = std::min(kMargin, std::min(width, height) / 4.0);
    const double printableWidth = width - 2.0 * m_margin;
    const double printableHeight = height - 2.0 * m_margin;

    m_columnX.reserve(m_naturalWidths.size() + 1);
    m_columnX.push_back(0.0);
    for (const double natural : m_naturalWidths) {
        // Each column is capped at the printable width so it fits on a page alone; m_columnX holds
        // the running left edges.
        m_columnX.push_back(m_columnX.back() + std::min(natural, printableWidth));
    }
    // Each band takes as many columns as fit, at least one.
    const long columns = static_cast<long>(m_naturalWidths.size());
    // With 1800 printable and widths 600, 700 and 800, the edges are 0, 600, 1300 and 2100. The
    // first band takes two columns (1300 <= 1800) and stops, because 2100 > 1800; the third column
    // starts the next band.
    for (long i = 0; i < columns;) {
        m_bands.push_back(m_used.col1 + i);
        const double start = m_columnX[static_cast<size_t>(i)];
        ++i;
        while (i < columns && m_columnX[static_cast<size_t>(i) + 1] - start <= printableWidth) {
            ++i;
        }
    }
    // The sentinel lets band k cover m_bands[k] to m_bands[k + 1] - 1.
    m_bands.push_back(m_used.col2 + 1);

    // At least one row per page, even when a row is taller than the printable height.
    m_rowsPerPage = std::max(1L, static_cast<long>(std::floor(printableHeight / m_rowHeight)));
    const long rows = m_used.row2 - m_used.row1 + 1;
    // Rounds up: 100 rows at 45 per page give 3 row bands.
    m_rowBands = (rows + m_rowsPerPage - 1) / m_rowsPerPage;
    // A sheet used to its far corner would need more pages than a count holds.
    const long long pages = static_cast<long long>(m_rowBands) * static_cast<long long>(m_bands.size() - 1);
    m_pageCount = static_cast<int>(std::min<long long>(pages, INT_MAX));
    return m_pageCount;
}

// Pages run down first, so index / m_rowBands is the column band and the remainder is the row
// band. With 3 row bands, index 4 is column band 1, row band 1.
KWorksheetPages::Range KWorksheetPages::GetPage(int index) const {
    if (index < 0 || index >= m_pageCount) {
        return {1, 1, 0, 0};
    }
    const long band = index / m_rowBands;
    const long rowBand = index % m_rowBands;
    Range page;
    page.row1 = m_used.row1 + rowBand * m_rowsPerPage;
    // The last row band stops at the used range's last row.
    page.row2 = std::min(m_used.row2, page.row1 + m_rowsPerPage - 1);
    page.col1 = m_bands[static_cast<size_t>(band)];
    page.col2 = m_bands[static_cast<size_t>(band) + 1] - 1;
    return page;
}

// Columns outside the used range clamp to its edges. Before any Layout, the edges are empty and
// every x is 0.
double KWorksheetPages::ColumnX(long col) const {
    if (m_columnX.empty()) {
        return 0.0;
    }
    // last is the column count, the index of the right edge of the final column.
    const long last = static_cast<long>(m_columnX.size()) - 1;
    return m_columnX[static_cast<size_t>(std::clamp(col - m_used.col1, 0L, last))];
}

// x is measured from the page's first column and y from its first row, both moved in by the
// margin. Using col2 + 1 and row2 + 1 gives the far edges, so a single cell spans one column width
// and one row height.
KWorksheetPages::Box KWorksheetPages::RangeBox(const Range& page, const Range& range) const {
    const double origin = ColumnX(page.col1);
    Box box;
    box.left = m_margin + ColumnX(range.col1) - origin;
    box.right = m_margin + ColumnX(range.col2 + 1) - origin;
    box.top = m_margin + static_cast<double>(range.row1 - page.row1) * m_rowHeight;
    box.bottom = m_margin + static_cast<double>(range.row2 + 1 - page.row1) * m_rowHeight;
    return box;
}
