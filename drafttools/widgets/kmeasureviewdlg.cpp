/*
 * Builds the measurement viewer: a report list over its presenter's columns and rows, an OK
 * button, and a filter on the list's viewport. The filter turns a double click on a row into a
 * presenter call followed by a full refill of the list.
 */
#include "drafttools/widgets/kmeasureviewdlg.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "drafttools/widgets/kmeasurelist.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KMeasureViewPresenter;

KMeasureViewDlg::KMeasureViewDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    resize(560, 300);
    m_list = MakeMeasureList(this, P::kIdList);
    m_list->setGeometry(8, 8, 544, 240);
    // The filter watches the viewport because the table's mouse events go to it, not to the table
    // itself.
    m_list->viewport()->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, 1);
    ok->setGeometry(460, 260, 90, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int KMeasureViewDlg::DoModal() {
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    m_presenter.FillData();
    ShowRows();
    return KDialogRunner::Exec(*this);
}

bool KMeasureViewDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) {
            m_presenter.OnDblClickRow(index.row());
            ShowRows();
        }
        // Every double click on the viewport is consumed, including one below the rows.
        return true;
    }
    return KBaseDialog::eventFilter(watched, event);
}

void KMeasureViewDlg::ShowRows() {
    FillMeasureList(*m_list, m_presenter.GetColumns(), m_presenter.GetRows(), P::kColumnWidth);
}
