#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/model/excel/kworkbook.h"

// A worksheet cut into printed pages, in 0.1 mm with y down from a page's
// top-left corner. The used range (every cell with a value and every merged
// range) prints from its first row and column; each column is as wide as
// its widest text with padding (at least kMinColumnWidth, at most the
// printable width; a text merged across columns widens none), every row has
// the one given height. Pages run down first, then across, as spreadsheets
// print.
class KWorksheetPages {
public:
    static constexpr double kMargin = 150.0;
    static constexpr double kMinColumnWidth = 180.0;
    // Each side of a cell's text.
    static constexpr double kPadding = 15.0;

    // 1-based rows and columns, corners included.
    using Range = KCellRange;
    struct Box {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
    };
    // A text's printed width in 0.1 mm.
    using TextWidth = std::function<double(const std::string& text)>;

    // The sheet is not copied and must outlive the pages.
    KWorksheetPages(const KWorksheet& sheet, const TextWidth& width, double rowHeight);

    // Cuts the used range for pages of that size and gives their number: 0
    // when nothing is used or the page has no size.
    int Layout(long widthMm, long heightMm);
    int GetPageCount() const { return m_pageCount; }
    // The cells page index (from 0) shows; none (row2 above row1) past the
    // pages.
    Range GetPage(int index) const;
    // Where a range lies on a page showing its top-left cell's column band
    // and row band; parts past the page's cells fall outside its content.
    Box RangeBox(const Range& page, const Range& range) const;
    // The page's cells.
    Box ContentBox(const Range& page) const { return RangeBox(page, page); }
    double GetRowHeight() const { return m_rowHeight; }
    double GetMargin() const { return m_margin; }
    const KWorksheet& GetSheet() const { return m_sheet; }

private:
    // The x of the column's left edge from the used range's first column.
    double ColumnX(long col) const;

    const KWorksheet& m_sheet;
    double m_rowHeight;
    Range m_used;
    // From the used range's first column.
    std::vector<double> m_naturalWidths;
    std::vector<double> m_columnX;  // one more than the columns
    // The first column of each band across, then one past the last.
    std::vector<long> m_bands;
    long m_rowsPerPage = 1;
    long m_rowBands = 0;
    int m_pageCount = 0;
    double m_margin = kMargin;
};
