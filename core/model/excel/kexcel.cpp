/*
 * Holds one KWorkbook behind m_book and applies every cell and formatting call to its first sheet,
 * reached through Sheet(), which yields null without a workbook so each call then does nothing.
 * Opening always drops the current workbook first and keeps the new one only when it parses and
 * has a sheet. SetData and GetData take 1-based cells, while the range operations take 0-based
 * corners and add 1 before storing. Preview and paste reach the screen and clipboard through the
 * installed KWorkbookUi.
 */
#include "core/model/excel/kexcel.h"

#include <algorithm>
#include <charconv>

#include "core/model/excel/kworkbookui.h"
#include "platform/file/kfile.h"

namespace {

// 1-based bounds of the largest sheet KWorkbook allows.
bool IsCellIndex(long row, long col) {
    return row >= 1 && row <= KWorkbook::kMaxRow && col >= 1 && col <= KWorkbook::kMaxCol;
}

// A range's column is one letter.
constexpr long kLetterColumns = 26;

}  // namespace

KExcel::KExcel() = default;

KExcel::~KExcel() = default;

long KExcel::Open(const std::string& path, long unreadable) {
    // Reset before reading, so any failed open leaves HasWorkbook false.
    m_book.reset();
    KFile file;
    auto book = std::make_unique<KWorkbook>();
    if (path.empty() || !file.Open(path) || !KWorkbook::Read(file.Bytes(), *book)) {
        return unreadable;
    }
    // A parsed workbook with no sheets gives kNoWorkbook for both callers, whatever code they pass
    // for an unreadable file.
    if (book->Sheets().empty()) {
        return kNoWorkbook;
    }
    m_book = std::move(book);
    return 0;
}

long KExcel::NewExcel(const std::string& templatePath) {
    // The template path is not kept, so only SaveAs with its own path writes anything.
    return Open(templatePath, kNoWorkbook);
}

void KExcel::NewBlank(const std::string& sheetName) {
    m_book = std::make_unique<KWorkbook>();
    m_book->Sheets().push_back(KWorksheet{});
    m_book->Sheets().front().name = sheetName;
}

long KExcel::OpenExcel(const std::string& path) {
    return Open(path, kFailure);
}

void KExcel::CloseExcel() {
    m_book.reset();
}

long KExcel::SaveAs(const std::string& path) {
    // Without a workbook this gives kFailure as well.
    return m_book && m_book->Write(path) ? 0 : kFailure;
}

KWorksheet* KExcel::Sheet() const {
    return m_book && !m_book->Sheets().empty() ? &m_book->Sheets().front() : nullptr;
}

bool KExcel::IsPlainNumber(const std::string& text, double& value) {
    // Digits with an optional sign and point, exactly as the shortest text of
    // its value reads, so the cell gives the same text back.
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    double parsed = 0.0;
    // The round trip rejects texts such as "1.50" or "007", whose shortest texts are "1.5" and
    // "7", so they stay text cells and read back exactly as written; "-" and "." fail for lacking
    // digits.
    if (!digits || std::from_chars(text.data(), text.data() + text.size(), parsed).ec != std::errc() ||
        KWorkbook::NumberText(parsed) != text) {
        return false;
    }
    value = parsed;
    return true;
}

void KExcel::SetData(long row, long col, const std::string& text) {
    KWorksheet* sheet = Sheet();
    if (!sheet || !IsCellIndex(row, col)) {
        return;
    }
    // Empty text removes the cell rather than storing an empty text cell; GetData returns empty
    // for both.
    if (text.empty()) {
        sheet->cells.erase({row, col});
        return;
    }
    KWorkbookCell cell;
    // value is set only when the parse succeeds; otherwise it stays 0 and text holds the whole
    // input.
    cell.number = IsPlainNumber(text, cell.value);
    if (!cell.number) {
        cell.text = text;
    }
    sheet->cells[{row, col}] = cell;
}

std::string KExcel::GetData(long row, long col) const {
    const KWorksheet* sheet = Sheet();
    if (!sheet) {
        return {};
    }
    // No bounds check is needed here: a coordinate outside the sheet is simply not in the map.
    auto found = sheet->cells.find({row, col});
    if (found == sheet->cells.end()) {
        return {};
    }
    return KWorkbook::CellText(found->second);
}

void KExcel::SetSheetName(const std::string& name) {
    if (KWorksheet* sheet = Sheet()) {
        sheet->name = name;
    }
}

std::string KExcel::GetSheetName() const {
    const KWorksheet* sheet = Sheet();
    return sheet ? sheet->name : std::string();
}

void KExcel::AddCopy() {
    KWorksheet* sheet = Sheet();
    if (!sheet) {
        return;
    }
    KWorksheet copy = *sheet;
    // Sheet names are unique: "name (2)", "name (3)", ...
    auto taken = [this](const std::string& name) {
        for (const KWorksheet& s : m_book->Sheets()) {
            if (s.name == name) {
                return true;
            }
        }
        return false;
    };
    for (int n = 2;; ++n) {
        copy.name = sheet->name + " (" + std::to_string(n) + ")";
        if (!taken(copy.name)) {
            break;
        }
    }
    // Placed at index 1, so the original stays first and remains the sheet that Sheet() returns.
    m_book->Sheets().insert(m_book->Sheets().begin() + 1, std::move(copy));
}

void KExcel::SetHorizontalAlignment(long row1, long col1, long row2, long col2, long alignment) {
    KWorksheet* sheet = Sheet();
    if (!sheet || !IsCellIndex(row1 + 1, col1 + 1) || !IsCellIndex(row2 + 1, col2 + 1)) {
        return;
    }
    // Either corner order works; corners (0,0) and (1,2) set the six cells A1 to C2, keyed
    // 1-based.
    for (long r = std::min(row1, row2); r <= std::max(row1, row2); ++r) {
        for (long c = std::min(col1, col2); c <= std::max(col1, col2); ++c) {
            sheet->alignments[{r + 1, c + 1}] = alignment;
        }
    }
}

void KExcel::SetMergeCell(long row1, long col1, long row2, long col2, short merge) {
    KWorksheet* sheet = Sheet();
    if (!sheet || !IsCellIndex(row1 + 1, col1 + 1) || !IsCellIndex(row2 + 1, col2 + 1)) {
        return;
    }
    const KCellRange range{std::min(row1, row2) + 1, std::min(col1, col2) + 1, std::max(row1, row2) + 1,
                           std::max(col1, col2) + 1};
    if (merge == 0) {
        sheet->merges.push_back(range);
        return;
    }
    // With merge non-zero, rows 0 to 2 by columns 0 to 1 append A1:B1, A2:B2 and A3:B3; ranges are
    // only appended, never replaced.
    for (long r = range.row1; r <= range.row2; ++r) {
        sheet->merges.push_back({r, range.col1, r, range.col2});
    }
}

std::string KExcel::RangeName(long row1, long col1, long row2, long col2) {
    // Corners are used as given, unordered and unchecked.
    return KWorkbook::CellName(row1, col1) + ":" + KWorkbook::CellName(row2, col2);
}

void KExcel::InsertPicture(long row, long col, const std::string& png) {
    // The picture always belongs to sheet 0, with row and column stored unchecked.
    if (Sheet()) m_book->Pictures().push_back({0, row, col, png});
}

void KExcel::SetPreview(bool enableChanges) {
    const KWorksheet* sheet = Sheet();
    if (KWorkbookUi* ui = KWorkbookUi::Installed(); ui && sheet) {
        ui->ShowPreview(*sheet, enableChanges);
    }
}

void KExcel::Paste(long row1, long col1, long row2, long col2) {
    const long top = std::min(row1, row2);
    const long bottom = std::max(row1, row2);
    const long left = std::min(col1, col2);
    const long right = std::max(col1, col2);
    KWorkbookUi* ui = KWorkbookUi::Installed();
    if (!ui || !Sheet() || top < 0 || bottom >= KWorkbook::kMaxRow || left < 0 || right >= kLetterColumns) {
        return;
    }
    // Clipboard text is read only after all bounds checks pass.
    const std::string text = ui->ClipboardText();
    // One line end closes the block's last row; CR LF, LF and CR all end a row.
    size_t end = text.size();
    // Only one trailing line end is dropped, so "1\t2\r\n" pastes one row, while a text that is
    // only a line end pastes nothing.
    if (end > 0 && text[end - 1] == '\n') --end;
    if (end > 0 && text[end - 1] == '\r') --end;
    if (end == 0) {
        return;
    }
    long row = top;
    size_t start = 0;
    // For "1\t2\n3\t4\n" into (0,0)-(1,1): end is 7, row 0 takes "1" and "2", start becomes 4, row
    // 1 takes "3" and "4", then start 8 passes end and the loop stops.
    while (row <= bottom && start <= end) {
        size_t lineEnd = text.find_first_of("\r\n", start);
        if (lineEnd == std::string::npos || lineEnd > end) lineEnd = end;
        long col = left;
        size_t cell = start;
        // Cells beyond the range's right column are skipped; an empty cell between two tabs
        // reaches SetData as empty text and so erases that cell.
        while (col <= right && cell <= lineEnd) {
            size_t tab = text.find('\t', cell);
            if (tab == std::string::npos || tab > lineEnd) tab = lineEnd;
            // Adding 1 converts the 0-based position to SetData's 1-based cell.
            SetData(row + 1, col + 1, text.substr(cell, tab - cell));
            ++col;
            cell = tab + 1;
        }
        ++row;
        // CR LF counts as one line end, a lone CR or LF as one each.
        start = lineEnd + (text.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
}
