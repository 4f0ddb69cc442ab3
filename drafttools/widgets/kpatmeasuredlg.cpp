/*
 * Builds the piece measurement viewer: a report list, a no-shrinkage check, and OK and Cancel.
 * DoModal returns without showing anything when the presenter refuses to initialise. Otherwise it
 * resets the check, fills the data and lists it. A click on the check and a double click on a row
 * each change the presenter, and each is followed by a full refill.
 */
#include "drafttools/widgets/kpatmeasuredlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QTableWidget>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/kmeasurelist.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KPATMeasurePresenter;

KPATMeasureDlg::KPATMeasureDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    resize(640, 300);
    m_list = MakeMeasureList(this, P::kIdList);
    m_list->setGeometry(8, 8, 524, 284);
    m_list->viewport()->installEventFilter(this);
    m_noShrink = new QCheckBox(QString::fromUtf8(P::kNoShrinkText), this);
    SetControlId(m_noShrink, P::kIdNoShrink);
    m_noShrink->setGeometry(540, 90, 96, 22);
    // clicked fires only for user clicks, so the setChecked call in DoModal does not reach the
    // presenter.
    connect(m_noShrink, &QCheckBox::clicked, this, [this](bool checked) {
        m_presenter.OnNoShrink(checked);
        ShowRows();
    });
    AddOkCancel(*this, 540, 8);
}

int KPATMeasureDlg::DoModal() {
    if (!m_presenter.OnInitDialog()) {
        return QDialog::Accepted;
    }
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    m_noShrink->setChecked(false);
    m_noShrink->setEnabled(m_presenter.CanMeasureWithoutShrink());
    m_presenter.FillData();
    ShowRows();
    return KDialogRunner::Exec(*this);
}

bool KPATMeasureDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const int row = DoubleClickedRow(*m_list, watched, event);
        if (row >= 0) {
            m_presenter.OnDblClickRow(row);
            ShowRows();
        }
        return true;
    }
    return KBaseDialog::eventFilter(watched, event);
}

void KPATMeasureDlg::ShowRows() {
    FillMeasureList(*m_list, m_presenter.GetColumns(), m_presenter.GetRows(), P::kColumnWidth);
    // Runs after the refill, which sets every column to kColumnWidth, so the first column gets its
    // own width.
    m_list->setColumnWidth(0, m_presenter.GetColumnWidth(0));
}
