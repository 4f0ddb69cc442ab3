/*
 * Edits the horizontal and vertical shrinkage in percent through two number rows. The public
 * references are bound to the presenter's fields, so the caller sets them before DoModal, which
 * shows them, and reads them after OK.
 */
#include "drafttools/widgets/kshrinkdlg.h"

#include <QLineEdit>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/koptionrows.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KShrinkPresenter;

KShrinkDlg::KShrinkDlg(QWidget* parent)
    : KBaseDialog(parent), m_dHorizontal(m_presenter.m_dHorizontal), m_dVertical(m_presenter.m_dVertical) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(320, 90);
    m_horizontal = KOptionRows::AddNumberRow(*this, P::kHorizontalLabel, P::kIdHorizontal, "%", -1, 12);
    m_vertical = KOptionRows::AddNumberRow(*this, P::kVerticalLabel, P::kIdVertical, "%", -1, 46);
    AddOkCancel(*this, 232, 12);
}

int KShrinkDlg::DoModal() {
    KOptionRows::ShowNumber(*m_horizontal, m_dHorizontal);
    KOptionRows::ShowNumber(*m_vertical, m_dVertical);
    // The horizontal field starts focused with its text selected, so typing replaces the old
    // value.
    m_horizontal->setFocus();
    m_horizontal->selectAll();
    return KDialogRunner::Exec(*this);
}

void KShrinkDlg::accept() {
    double horizontal = 0;
    double vertical = 0;
    // Both fields must parse before either value is stored: if the vertical text is bad, the
    // horizontal value stays as it was too, and the dialog stays open.
    if (KOptionRows::ReadNumber(*m_horizontal, horizontal) && KOptionRows::ReadNumber(*m_vertical, vertical)) {
        m_dHorizontal = horizontal;
        m_dVertical = vertical;
        KBaseDialog::accept();
    }
}
