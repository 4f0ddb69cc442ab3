/*
 * Prints a table of text cells through KTextPrinter: a title, then one row per line, each cell 12
 * character widths wide and a line and a half tall, boxed. Each time a further row would pass the
 * page's usable height, it moves to a new page. False only if printing cannot start.
 */
#include "drafttools/widgets/ktableprint.h"

#include <QRect>

#include "core/widgets/print/ktextprinter.h"

bool PrintTextTable(const std::string& title, const std::vector<std::vector<std::string>>& rows) {
    KTextPrinter printer;
    printer.SetFont(80, 4, false, false, "Arial");
    if (!printer.InitPrint() || !printer.StratPrint()) {
        return false;
    }
    int h = 0;
    int w = 0;
    printer.GetCharSize(h, w);
    // For a character 20 high and 8 wide, a row is 30 high and a cell 96 wide.
    const int line = h + h / 2;
    const int column = 12 * w;
    printer.SetPos(column / 2, line);
    int pageWidth = 0;
    int pageHeight = 0;
    printer.GetRes(pageWidth, pageHeight);
    // What a page holds below the moved origin and above the footer.
    const int usable = pageHeight - line - KTextPrinter::kFooterAboveBottom;

    printer.PrintExtTextOut(QRect(0, 0, 2 * column, 2 * line), title);
    // The title takes two line heights, so the rows start below it.
    int y = 2 * line;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t m = 0; m < rows[i].size(); ++m) {
            const int left = static_cast<int>(m) * column;
            printer.PrintExtTextOut(QRect(left, y, column, line), rows[i][m]);
            printer.PrintRect(left, y, left + column, y + line);
        }
        y += line;
        // A break happens only when another row follows, so no empty last page is printed. With
        // usable height 1000 and rows 30 high, y = 960 continues, since 990 ≤ 1000, but y = 990
        // breaks. Rows restart at 0 on the new page, without the title.
        if (i + 1 < rows.size() && y + line > usable) {
            printer.Nextpage();
            y = 0;
        }
    }
    printer.EndPrint();
    return true;
}
