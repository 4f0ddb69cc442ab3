// Writes the workbook template the size-table window saves into: one empty
// sheet, made with the suite's own writer.
#include <iostream>

#include "core/model/excel/kworkbook.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sizetable_template <target.xlsx>\n";
        return 2;
    }
    KWorkbook book;
    book.Sheets().push_back({"Sheet1", {}, {}, {}});
    if (!book.Write(argv[1])) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
