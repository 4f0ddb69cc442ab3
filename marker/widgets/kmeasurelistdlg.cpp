/*
 * Shows the presenter's columns and rows in a table that cannot be edited and selects one whole
 * row at a time. A double click on the table's viewport reaches the presenter through eventFilter
 * as the row index, or -1 when it misses every row. The rows are refilled whenever the presenter
 * reports a change. The close button accepts the dialog.
 */
#include "marker/widgets/kmeasurelistdlg.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

using P = KMeasureListPresenter;
namespace parts = kmdialogparts;

KMeasureListDlg::KMeasureListDlg(KMeasureListPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    resize(320, 260);
    m_list = new QTableWidget(this);
    SetControlId(m_list, P::kIdList);
    m_list->setGeometry(10, 10, 300, 200);
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse events on the cells arrive at the viewport and not at the table, so the filter is
    // installed there.
    m_list->viewport()->installEventFilter(this);

    const std::vector<std::string> columns = m_presenter.GetColumns();
    m_list->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const std::string& column : columns) headers.push_back(QString::fromStdString(column));
    m_list->setHorizontalHeaderLabels(headers);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A quarter, a quarter and a half of the list's width.
    const int width = m_list->width() - 2 * m_list->frameWidth();
    const int shares[] = {width / 4, width / 4, width / 2};
    for (int c = 0; c < m_list->columnCount(); ++c) m_list->setColumnWidth(c, shares[c]);
    FillRows();

    auto* close = new QPushButton(parts::Text(P::kCloseText), this);
    SetControlId(close, P::kIdClose);
    close->setDefault(true);
    close->setGeometry(235, 222, 75, 26);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void KMeasureListDlg::FillRows() {
    const std::vector<std::vector<std::string>> rows = m_presenter.GetRows();
    // Setting the count to 0 first deletes every old item, so no stale cell survives into a refill
    // of the same size.
    m_list->setRowCount(0);
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        // Cells beyond the column count are dropped, and a short row leaves its remaining cells
        // empty.
        for (size_t c = 0; c < rows[r].size() && static_cast<int>(c) < m_list->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setTextAlignment(Qt::AlignCenter);
            m_list->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

bool KMeasureListDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index =
            m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The table is refilled only when OnDblClk returns true.
        if (m_presenter.OnDblClk(index.isValid() ? index.row() : -1)) FillRows();
    }
    // The double click is not consumed, and the base filter still sees every event.
    return KMBaseDialog::eventFilter(watched, event);
}
