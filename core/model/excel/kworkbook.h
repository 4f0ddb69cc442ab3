#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A spreadsheet workbook held in memory: sheets of text and number cells
// with their names, merged ranges and horizontal alignments. Rows and
// columns count from 1 as the sheets show them.
struct KCellRange {
    long row1 = 1;
    long col1 = 1;
    long row2 = 1;
    long col2 = 1;
};

struct KWorkbookCell {
    bool number = false;
    double value = 0.0;
    std::string text;
};

// A PNG picture of a sheet (0-based) with its top-left corner on a cell.
struct KWorkbookPicture {
    size_t sheet = 0;
    long row = 1;
    long col = 1;
    std::string png;
};

struct KWorksheet {
    using Key = std::pair<long, long>;  // row, column
    std::string name;
    std::map<Key, KWorkbookCell> cells;
    std::vector<KCellRange> merges;
    std::map<Key, long> alignments;  // the alignment codes callers pass
};

class KWorkbook {
public:
    // The largest sheet the format holds.
    static constexpr long kMaxRow = 1048576;
    static constexpr long kMaxCol = 16384;

    std::vector<KWorksheet>& Sheets() { return m_sheets; }
    const std::vector<KWorksheet>& Sheets() const { return m_sheets; }
    // Written with the sheets, not read back.
    std::vector<KWorkbookPicture>& Pictures() { return m_pictures; }
    const std::vector<KWorkbookPicture>& Pictures() const { return m_pictures; }

    // Column letters: 1 is A, 26 is Z, 27 is AA.
    static std::string ColumnName(long col);
    // "B3" for row 3, column 2.
    static std::string CellName(long row, long col);
    // Parses "AB12"; false for anything else or beyond the sheet.
    static bool ParseCellName(std::string_view name, long& row, long& col);
    // The shortest decimal text that reads back as the value, whatever the
    // process locale.
    static std::string NumberText(double value);
    // What a cell shows: its text, or its number's shortest decimal text.
    static std::string CellText(const KWorkbookCell& cell);

    // Reads an .xlsx file's bytes: sheets in workbook order with their cells
    // (shared and inline strings, numbers, cached results of formulas),
    // merged ranges and the cells' horizontal alignments (a broken styles
    // part only loses those). False for anything that is not a readable
    // workbook.
    static bool Read(std::string_view bytes, KWorkbook& book);
    // Writes the workbook as an .xlsx file through a temporary file beside
    // the target; a failure leaves the old file. False also where the
    // writer module beside the core library is missing.
    bool Write(const std::string& path) const;

private:
    std::vector<KWorksheet> m_sheets;
    std::vector<KWorkbookPicture> m_pictures;
};
