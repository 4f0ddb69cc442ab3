/*
 * Helpers shared by the measurement dialogs. One builds the read-only, row-selecting report table,
 * one refills it from column titles and rows of strings, and one maps a double click on its
 * viewport to the row under the pointer.
 */
#include "drafttools/widgets/kmeasurelist.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include "platform/widgets/kcontrolid.h"

QTableWidget* MakeMeasureList(QWidget* parent, int id) {
    auto* list = new QTableWidget(parent);
    SetControlId(list, id);
    list->verticalHeader()->hide();
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return list;
}

void FillMeasureList(QTableWidget& list, const std::vector<std::string>& columns,
                     const std::vector<std::vector<std::string>>& rows, int columnWidth) {
    // clear() drops the old items and header labels, so each refill starts empty.
    list.clear();
    list.setColumnCount(static_cast<int>(columns.size()));
    list.setRowCount(static_cast<int>(rows.size()));
    QStringList headers;
    for (const std::string& column : columns) {
        headers.push_back(QString::fromStdString(column));
    }
    list.setHorizontalHeaderLabels(headers);
    for (int c = 0; c < list.columnCount(); ++c) {
        list.setColumnWidth(c, columnWidth);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        // Entries beyond the column count are dropped and short rows leave cells empty. With 3
        // columns, a 5-entry row shows its first 3 and a 2-entry row leaves the third column
        // blank.
        for (size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setTextAlignment(Qt::AlignCenter);
            list.setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

int DoubleClickedRow(const QTableWidget& list, const QObject* watched, QEvent* event) {
    if (watched != list.viewport() || event->type() != QEvent::MouseButtonDblClick) {
        // Returns -1 for any other object or event, and also for a double click below the last
        // row.
        return -1;
    }
    const QModelIndex index = list.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    return index.isValid() ? index.row() : -1;
}
