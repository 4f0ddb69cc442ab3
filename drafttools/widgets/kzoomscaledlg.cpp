/*
 * Offers the presenter's fixed scale entries in a list. DoModal refills the list on every call and
 * selects the first entry, so an earlier choice is not shown again. accept passes the chosen index
 * to OnOK and always closes, and the result is left in m_dScale, which aliases the presenter's
 * field.
 */
#include "drafttools/widgets/kzoomscaledlg.h"

#include <QComboBox>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KZoomScalePresenter;

KZoomScaleDlg::KZoomScaleDlg(QWidget* parent) : QDialog(parent), m_dScale(m_presenter.m_dScale) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(260, 90);
    m_list = new QComboBox(this);
    SetControlId(m_list, P::kIdList);
    m_list->setGeometry(10, 16, 150, 24);
    AddOkCancel(*this, 170, 14);
}

int KZoomScaleDlg::DoModal() {
    m_list->clear();
    for (const char* entry : P::kEntries) {
        m_list->addItem(QString::fromUtf8(entry));
    }
    m_list->setCurrentIndex(0);
    return KDialogRunner::Exec(*this);
}

void KZoomScaleDlg::accept() {
    m_presenter.OnOK(m_list->currentIndex());
    QDialog::accept();
}
