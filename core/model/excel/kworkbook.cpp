/*
 * Converts between cell coordinates and A1-style names, formats cell numbers, and hands writing to
 * a writer module loaded at the first Write.
 */
#include "core/model/excel/kworkbook.h"

#include <charconv>

#include "core/model/excel/kworkbookmodule.h"
#include "platform/component/kcommodule.h"

// Letters in base 26 with no zero digit: 28 gives digit 1 ('B'), then col 1 gives digit 0 ('A'),
// so "AB"; a column below 1 gives an empty name.
std::string KWorkbook::ColumnName(long col) {
    std::string name;
    while (col > 0) {
        const long digit = (col - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + digit));
        col = (col - 1) / 26;
    }
    return name;
}

std::string KWorkbook::CellName(long row, long col) {
    return ColumnName(col) + std::to_string(row);
}

bool KWorkbook::ParseCellName(std::string_view name, long& row, long& col) {
    size_t i = 0;
    long c = 0;
    // Accumulating stops once past kMaxCol, so a long letter run cannot overflow; the letter left
    // over then fails the digit check.
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && c <= kMaxCol) {
        c = c * 26 + (name[i] - 'A' + 1);
        ++i;
    }
    long r = 0;
    const size_t digits = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && r <= kMaxRow) {
        r = r * 10 + (name[i] - '0');
        ++i;
    }
    if (digits == 0 || i == digits || i != name.size() || c < 1 || c > kMaxCol || r < 1 || r > kMaxRow) {
        return false;
    }
    row = r;
    col = c;
    return true;
}

std::string KWorkbook::NumberText(double value) {
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same value and
    // ignores the locale; 64 characters hold any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string KWorkbook::CellText(const KWorkbookCell& cell) {
    return cell.number ? NumberText(cell.value) : cell.text;
}

namespace {

// The writer module's entry; the module is looked for beside the shared
// platform library (this code is linked into each program), loaded at the
// first write and kept for the process. Null without it.
KWriteWorkbook* WorkbookModuleEntry() {
    // Looked up once per process; a null result is kept too, so a module missing at the first
    // write stays missing.
    static KWriteWorkbook* const entry = reinterpret_cast<KWriteWorkbook*>(KComModule::EntryBesideLibraryOf(
        reinterpret_cast<const void*>(&KComModule::LibraryOf), kWorkbookModuleFile, kWriteWorkbookEntry));
    return entry;
}

}  // namespace

bool KWorkbook::Write(const std::string& path) const {
    // These checks come before the module lookup, so they fail without loading it.
    if (m_sheets.empty() || path.empty()) {
        return false;
    }
    KWriteWorkbook* write = WorkbookModuleEntry();
    return write && write(*this, path);
}
