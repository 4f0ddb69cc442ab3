/*
 * Edits one string through KTextPresenter. DoModal copies the presenter's string into the line
 * edit, focused and fully selected. accept hands the typed text to the presenter's OnOK and closes
 * only when that returns true. m_strText is bound to the presenter's own string, so a caller sets
 * it before DoModal and reads it afterwards through the dialog.
 */
#include "drafttools/widgets/ktextdlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KTextPresenter;

KTextDlg::KTextDlg(QWidget* parent) : KBaseDialog(parent), m_strText(m_presenter.m_strText) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    resize(330, 90);
    m_edit = new QLineEdit(this);
    SetControlId(m_edit, P::kIdEdit);
    m_edit->setGeometry(10, 14, 310, 24);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, 1);
    ok->setGeometry(160, 54, 75, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    SetControlId(cancel, 2);
    cancel->setGeometry(245, 54, 75, 26);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &KTextDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &KTextDlg::reject);
}

int KTextDlg::DoModal() {
    m_edit->setText(QString::fromStdString(m_strText));
    m_edit->setFocus();
    m_edit->selectAll();
    return KDialogRunner::Exec(*this);
}

void KTextDlg::accept() {
    // A false OnOK leaves the dialog open with the text as typed.
    if (m_presenter.OnOK(m_edit->text().toStdString())) {
        KBaseDialog::accept();
    }
}
