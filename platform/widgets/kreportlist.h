#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

// A list control in report view with full-row selection and grid lines: one
// column per heading, no row headers, no editing in place, one row selected
// at a time. The control gets the id as its object name.
QTableWidget* MakeReportList(QWidget* parent, int id, const QStringList& columns);
