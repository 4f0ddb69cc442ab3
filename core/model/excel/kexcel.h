#pragma once

#include <memory>
#include <string>

#include "core/model/excel/kworkbook.h"

// Tables exchanged as .xlsx workbooks: one workbook in memory with its first
// sheet as the sheet worked on, cell reads and writes, a few formatting
// operations and saving. Results of opening: 0 success, -2 no usable
// workbook or no sheet, -999 a failure; -1 (no spreadsheet application) is
// never returned, there is none to start.
class KExcel {
public:
    static constexpr long kNoWorkbook = -2;
    static constexpr long kFailure = -999;

    KExcel();
    KExcel(const KExcel&) = delete;
    KExcel& operator=(const KExcel&) = delete;
    virtual ~KExcel();

    // A new workbook made from the template's sheets (the template file is
    // never written): -2 when it is missing, unreadable or has no sheet.
    long NewExcel(const std::string& templatePath);
    // A new workbook of one empty sheet with the name.
    void NewBlank(const std::string& sheetName);
    // The workbook to read: -999 when missing or unreadable, -2 with no sheet.
    long OpenExcel(const std::string& path);
    // There is no application window to show or quit.
    void SetVisible(bool) {}
    void QuitExcel() {}
    // Drops the workbook.
    void CloseExcel();
    // 0 when written, -999 otherwise; the old file stays on failure.
    long SaveAs(const std::string& path);

    // 1-based row and column of the first sheet. A plain decimal number is
    // written as a number cell, anything else as literal text, never as a
    // formula.
    void SetData(long row, long col, const std::string& text);
    // A text cell's text, a number's shortest decimal text (a formula gives
    // its cached value), empty for an empty cell.
    std::string GetData(long row, long col) const;
    void SetFormulaR1C1Local(long row, long col, const std::string& text) { SetData(row, col, text); }
    std::string GetFormulaR1C1Local(long row, long col) const { return GetData(row, col); }

    // A PNG picture (its file's bytes) anchored at the 1-based cell of the
    // first sheet; written with the workbook, not read back.
    void InsertPicture(long row, long col, const std::string& png);
    void SetSheetName(const std::string& name);
    std::string GetSheetName() const;
    // Copies the sheet to a new sheet placed after it.
    void AddCopy();
    // Both reach the screen through the installed KWorkbookUi.
    // The first sheet in a print preview; enableChanges lets the user
    // change the page setup there.
    void SetPreview(bool enableChanges);
    // The clipboard's text into the range of 0-based corners, columns A to
    // Z only: rows end at line ends, cells at tabs, as spreadsheets and text
    // editors copy a block. The block starts at the range's top-left cell;
    // what does not fit the range is left out, and cells of the range past
    // the block keep their values.
    void Paste(long row1, long col1, long row2, long col2);
    // 0-based rows and columns; the alignment codes of the automation
    // interface (-4131 left, -4108 centre, -4152 right).
    void SetHorizontalAlignment(long row1, long col1, long row2, long col2, long alignment);
    // Non-zero merge: each row of the range on its own; zero: the whole range.
    void SetMergeCell(long row1, long col1, long row2, long col2, short merge);

    // The first row and column of the caller's table; below 1 stores 1.
    void SetRowMin(long row) { m_rowMin = row < 1 ? 1 : row; }
    void SetColMin(long col) { m_colMin = col < 1 ? 1 : col; }
    long GetRowMin() const { return m_rowMin; }
    long GetColMin() const { return m_colMin; }

    // "A1:C2" for 1-based corners, as the cell operations address ranges.
    static std::string RangeName(long row1, long col1, long row2, long col2);
    // Whether SetData writes the text as a number cell.
    static bool IsPlainNumber(const std::string& text, double& value);

    bool HasWorkbook() const { return m_book != nullptr; }
    const KWorkbook* GetWorkbook() const { return m_book.get(); }

private:
    long Open(const std::string& path, long unreadable);
    KWorksheet* Sheet() const;

    std::unique_ptr<KWorkbook> m_book;
    long m_rowMin = 1;
    long m_colMin = 1;
};
