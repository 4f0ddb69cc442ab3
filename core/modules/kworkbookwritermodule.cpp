// The workbook writer module: a workbook written as an .xlsx file with
// libxlsxwriter, through a temporary file beside the target.
#include <xlsxwriter.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/model/excel/kworkbook.h"
#include "core/model/excel/kworkbookalignment.h"
#include "core/model/excel/kworkbookmodule.h"

namespace {

// Formats are cached per alignment code in the caller's map, so each code creates one workbook
// format. A name that is not recognised yields a format with no alignment set, and a null format
// is cached as well.
lxw_format* AlignmentFormat(lxw_workbook* book, std::map<long, lxw_format*>& formats, long code) {
    auto found = formats.find(code);
    if (found != formats.end()) {
        return found->second;
    }
    const std::string_view name = WorkbookAlignmentName(code);
    const uint8_t align = name == "left"     ? LXW_ALIGN_LEFT
                          : name == "center" ? LXW_ALIGN_CENTER
                          : name == "right"  ? LXW_ALIGN_RIGHT
                                             : LXW_ALIGN_NONE;
    lxw_format* format = workbook_add_format(book);
    if (format && align != LXW_ALIGN_NONE) {
        format_set_align(format, align);
    }
    formats[code] = format;
    return format;
}

bool WriteCell(lxw_worksheet* sheet, long row, long col, const KWorkbookCell* cell, lxw_format* format) {
    // Rows and columns are 1-based in the workbook model and 0-based in libxlsxwriter, so row 1,
    // column 1 is written at (0, 0).
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(col - 1);
    lxw_error error = LXW_NO_ERROR;
    if (!cell) {
        // A null cell writes a blank, so an alignment can apply to an empty cell.
        error = worksheet_write_blank(sheet, r, c, format);
    } else if (cell->number) {
        error = worksheet_write_number(sheet, r, c, cell->value, format);
    } else {
        // Always a literal string: a text starting with "=" is no formula.
        error = worksheet_write_string(sheet, r, c, cell->text.c_str(), format);
    }
    return error == LXW_NO_ERROR;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    // The process id and a counter make the name unique across processes and across saves within
    // one process, e.g. ".book.xlsx.1234.0.tmp" for book.xlsx.
    static std::atomic<int> counter{0};
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + "." +
                                   std::to_string(counter++) + ".tmp");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool VzWriteWorkbook(const KWorkbook& workbook,
                                                                      const std::string& path) {
    const std::vector<KWorksheet>& sheets = workbook.Sheets();
    if (sheets.empty() || path.empty()) {
        return false;
    }
    const std::filesystem::path target(path);
    const std::filesystem::path temporary = TemporaryBeside(target);
    // The library writes into the temporary path, so the target itself is untouched until the
    // rename.
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (!book) {
        return false;
    }
    bool ok = true;
    // One format cache is shared by all the sheets of the workbook.
    std::map<long, lxw_format*> formats;
    for (const KWorksheet& source : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, source.name.c_str());
        if (!sheet) {
            ok = false;
            break;
        }
        for (const KCellRange& merge : source.merges) {
            // Overlapping ranges are left unmerged rather than failing the save.
            worksheet_merge_range(sheet, static_cast<lxw_row_t>(merge.row1 - 1),
                                  static_cast<lxw_col_t>(merge.col1 - 1),
                                  static_cast<lxw_row_t>(merge.row2 - 1),
                                  static_cast<lxw_col_t>(merge.col2 - 1), "", nullptr);
        }
        // Alignments that have no cell are written as aligned blanks before the cells themselves.
        for (const auto& [key, code] : source.alignments) {
            if (!source.cells.contains(key)) {
                // Once ok is false, && short-circuits, so no further cells are written, though the
                // loops keep running.
                ok = ok && WriteCell(sheet, key.first, key.second, nullptr, AlignmentFormat(book, formats, code));
            }
        }
        for (const auto& [key, cell] : source.cells) {
            auto align = source.alignments.find(key);
            lxw_format* format = align == source.alignments.end() ? nullptr
                                                                  : AlignmentFormat(book, formats, align->second);
            ok = ok && WriteCell(sheet, key.first, key.second, &cell, format);
        }
        // The sheet's position in the vector, matched against each picture's sheet index.
        const size_t index = static_cast<size_t>(&source - sheets.data());
        for (const KWorkbookPicture& picture : workbook.Pictures()) {
            if (picture.sheet != index) continue;
            ok = ok && worksheet_insert_image_buffer(
                           sheet, static_cast<lxw_row_t>(picture.row - 1),
                           static_cast<lxw_col_t>(picture.col - 1),
                           reinterpret_cast<const unsigned char*>(picture.png.data()),
                           picture.png.size()) == LXW_NO_ERROR;
        }
    }
    // The workbook is closed even after a failure, which frees the library's objects; only a fully
    // successful write is renamed over the target.
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    std::error_code error;
    if (ok && closed) {
        std::filesystem::rename(temporary, target, error);
        if (!error) {
            return true;
        }
    }
    // On any failure the temporary is removed and an existing target stays as it was; the error
    // code keeps remove and rename from throwing.
    std::filesystem::remove(temporary, error);
    return false;
}
