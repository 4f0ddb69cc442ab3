#include "platform/widgets/kreportlist.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/widgets/kcontrolid.h"

QTableWidget* MakeReportList(QWidget* parent, int id, const QStringList& columns) {
    auto* list = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    SetControlId(list, id);
    list->setHorizontalHeaderLabels(columns);
    list->verticalHeader()->hide();
    // Rows as tall as a line of the list's text, as a report list has them.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->setShowGrid(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return list;
}
