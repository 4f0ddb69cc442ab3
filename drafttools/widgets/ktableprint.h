#pragma once

#include <string>
#include <vector>

// Prints a title and a grid of texts through KTextPrinter: "Arial" 80, weight
// 4; a row is one and a half character heights, a column twelve average
// widths; the origin moves half a column right and one row down; the title is
// centred over the first two columns and rows, the grid starts two rows down
// with every cell centred in its frame, and a row that would run past the
// page's foot starts a new page at its top. Columns are not wrapped. False
// when the printer choice was cancelled or the document did not start.
bool PrintTextTable(const std::string& title, const std::vector<std::vector<std::string>>& rows);
