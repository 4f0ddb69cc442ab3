/*
 * Edits one marker text. The presenter's current text fills the edit box, selected whole so that
 * typing replaces it.
 */
#include "marker/widgets/kmtextdlg.h"

#include <QLineEdit>

#include "marker/widgets/kmdialogparts.h"

using P = KMTextPresenter;
namespace parts = kmdialogparts;

KMTextDlg::KMTextDlg(KMTextPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    resize(330, 90);
    m_edit = parts::Edit(this, P::kIdEdit, 10, 14, 310);
    m_edit->setText(QString::fromStdString(m_presenter.m_strText));
    m_edit->selectAll();
    parts::OkCancel(this, 54);
}

void KMTextDlg::accept() {
    // The presenter gets the text before the base accept closes the dialog.
    m_presenter.OnOK(m_edit->text().toStdString());
    KMBaseDialog::accept();
}
