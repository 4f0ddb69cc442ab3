/*
 * The back-bed dialog shows the presenter's path in a read-only-in-effect edit. "Choose" asks the
 * presenter for a new path and refreshes the edit. OK runs the presenter's OnOK under a wait
 * cursor and closes only when it succeeds.
 */
#include "marker/widgets/kbackbeddlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

using P = KBackBedPresenter;
namespace parts = kmdialogparts;

KBackBedDlg::KBackBedDlg(KBackBedPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
    // The dialog is tagged with its control id, like its child controls.
    SetControlId(this, P::kIdDialog);
    setFont(KDialogFont::Song());
    setWindowTitle(parts::Text(P::kCaption));
    resize(420, 100);
    parts::Label(this, 0, P::kPathLabel, 14, 16, 60);
    // OK uses the chosen path; what is typed here is not read back.
    m_path = parts::Edit(this, P::kIdPath, 80, 16, 240);
    auto* choose = new QPushButton(parts::Text(P::kChooseText), this);
    SetControlId(choose, P::kIdChoose);
    choose->setGeometry(330, 15, 76, 26);
    // With auto-default off, the choose button does not become the default button when it has
    // focus, so Enter does not open the chooser.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this] { OnChoose(); });
    m_path->setText(QString::fromStdString(m_presenter.GetPath()));
    parts::OkCancel(this, 60);
}

void KBackBedDlg::OnChoose() {
    // The shown path changes only when the presenter reports a choice; a cancelled choice leaves
    // the text as it was.
    if (m_presenter.OnChoose()) m_path->setText(QString::fromStdString(m_presenter.GetPath()));
}

void KBackBedDlg::accept() {
    // The wait cursor is restored before the dialog closes. A failed OnOK keeps the dialog open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = m_presenter.OnOK();
    QApplication::restoreOverrideCursor();
    if (done) QDialog::accept();
}
