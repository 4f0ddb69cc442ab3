// Feeds arbitrary bytes to the workbook reader, then reads every cell of the
// first sheet as the size-table exchange does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/excel/kworkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KWorkbook book;
    if (!KWorkbook::Read(std::string_view(reinterpret_cast<const char*>(data), size), book)) {
        return 0;
    }
    size_t total = 0;
    for (const KWorksheet& sheet : book.Sheets()) {
        for (const auto& [key, cell] : sheet.cells) {
            total += cell.text.size() + KWorkbook::CellName(key.first, key.second).size();
        }
    }
    return total > 0 ? 0 : 0;
}
