/*
 * Builds the selection dialog: three checkable one-column lists for sizes, groups and pieces side
 * by side, filled from the presenter's rows, and two buttons. Each tick change goes straight to
 * the presenter. A group change also refills the piece list from the presenter, and OK calls the
 * presenter's Accept before the dialog closes.
 */
#include "apps/draftor/widgets/koutputselectdialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "apps/draftor/dialogs/koutputselectpresenter.h"
#include "platform/widgets/kreportlist.h"

namespace {
// Selects which presenter rows Fill reads.
enum ListEnum { kSizeList, kPieceList, kGroupList };

// Each list is 150 by 260 at height 12; the calls below place them at x 12, 174 and 336, 162
// apart.
QTableWidget* MakeList(QDialog& dialog, int id, const char* column, int x) {
    QTableWidget* list = MakeReportList(&dialog, id, {QString::fromUtf8(column)});
    list->horizontalHeader()->setStretchLastSection(true);
    list->setGeometry(x, 12, 150, 260);
    return list;
}
}  // namespace

KOutputSelectDialog::KOutputSelectDialog(KOutputSelectPresenter& presenter, QWidget* parent)
    : KBaseDialog(parent), m_presenter(presenter) {
    setWindowTitle(QString::fromUtf8(KOutputSelectPresenter::kTitle));
    setObjectName(QString::number(KOutputSelectPresenter::kTemplate));
    m_sizes = MakeList(*this, KOutputSelectPresenter::kIdSizes, KOutputSelectPresenter::kSizeColumn, 12);
    m_groups = MakeList(*this, KOutputSelectPresenter::kIdGroups, KOutputSelectPresenter::kGroupColumn, 174);
    m_pieces = MakeList(*this, KOutputSelectPresenter::kIdPieces, KOutputSelectPresenter::kPieceColumn, 336);
    Fill(m_sizes, kSizeList);
    Fill(m_groups, kGroupList);
    Fill(m_pieces, kPieceList);
    for (QTableWidget* list : {m_sizes, m_groups, m_pieces}) {
        connect(list, &QTableWidget::itemChanged, this,
                [this, list](QTableWidgetItem* item) { OnChanged(list, item); });
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(330, 284, 74, 24);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(412, 284, 74, 24);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(498, 320);
}

void KOutputSelectDialog::Fill(QTableWidget* list, int which) {
    // Setting items and check states would raise itemChanged and write the rows back into the
    // presenter; the blocker keeps Fill from echoing the rows it is reading.
    const QSignalBlocker blocker(list);
    const auto& rows = which == kSizeList    ? m_presenter.GetSizeRows()
                       : which == kGroupList ? m_presenter.GetGroupRows()
                                             : m_presenter.GetPieceRows();
    // The list is rebuilt whole, with one checkable row per presenter row.
    list->clearContents();
    list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < list->rowCount(); ++r) {
        const KOutputSelectPresenter::Row& row = rows[static_cast<size_t>(r)];
        auto* item = new QTableWidgetItem(QString::fromStdString(row.text));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        list->setItem(r, 0, item);
    }
}

void KOutputSelectDialog::OnChanged(QTableWidget* list, QTableWidgetItem* item) {
    // The table row is used directly as the presenter's row index, so list order must match the
    // presenter's row order.
    const int row = item->row();
    const bool checked = item->checkState() == Qt::Checked;
    if (list == m_sizes) {
        m_presenter.SetSizeChecked(row, checked);
    } else if (list == m_pieces) {
        m_presenter.SetPieceChecked(row, checked);
    } else {
        m_presenter.SetGroupChecked(row, checked);
        // A group tick can change the presenter's piece rows, so the piece list is rebuilt; its
        // blocker keeps this refill from calling OnChanged again.
        Fill(m_pieces, kPieceList);
    }
}

void KOutputSelectDialog::accept() {
    // The presenter commits the ticks before the dialog closes.
    m_presenter.Accept();
    KBaseDialog::accept();
}
