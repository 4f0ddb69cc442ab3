#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

// A list control in report view with full-row selection and grid lines: one
// column per heading, no row headers, rows a line of text high, no editing in
// place, one row selected at a time. The control gets the id as its object
// name. Make it after the parent's font is set: the rows follow that font.
QTableWidget* MakeReportList(QWidget* parent, int id, const QStringList& columns);
