/*
 * Shows the presenter's entries in a combo box with the presenter's starting index selected; on OK
 * the chosen index goes back to the presenter. m_nType is bound to the presenter's own field, so
 * callers set and read the type through the dialog.
 */
#include "drafttools/widgets/kpointmarktypedlg.h"

#include <QComboBox>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KPointMarkTypePresenter;

KPointMarkTypeDlg::KPointMarkTypeDlg(QWidget* parent)
    : QDialog(parent), m_nType(m_presenter.m_nType) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(260, 90);
    m_list = new QComboBox(this);
    SetControlId(m_list, P::kIdList);
    m_list->setGeometry(10, 16, 150, 24);
    AddOkCancel(*this, 170, 14);
}

int KPointMarkTypeDlg::DoModal() {
    // Clearing first keeps a second DoModal on the same dialog from listing the entries twice.
    m_list->clear();
    for (const char* entry : P::kEntries) {
        m_list->addItem(QString::fromUtf8(entry));
    }
    m_list->setCurrentIndex(m_presenter.GetSelectedOnOpening());
    return KDialogRunner::Exec(*this);
}

void KPointMarkTypeDlg::accept() {
    m_presenter.OnOK(m_list->currentIndex());
    QDialog::accept();
}
