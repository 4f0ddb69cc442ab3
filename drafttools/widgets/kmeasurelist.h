#pragma once

#include <string>
#include <vector>

class QTableWidget;
class QWidget;

// The report list of the measurement dialogs: full-row selection, grid
// lines, no editing, centred columns of one width.
QTableWidget* MakeMeasureList(QWidget* parent, int id);
void FillMeasureList(QTableWidget& list, const std::vector<std::string>& columns,
                     const std::vector<std::vector<std::string>>& rows, int columnWidth);
