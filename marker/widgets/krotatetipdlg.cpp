/*
 * Builds a yes/no question whose buttons close through accept and reject. Each of these passes the
 * check box state to the presenter before the dialog closes. The box starts from the presenter's
 * m_nCheck and stays hidden, so the state passed back is the one it was given at construction.
 */
#include "marker/widgets/krotatetipdlg.h"

#include <QCheckBox>
#include <QPushButton>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

using P = KRotateTipPresenter;
namespace parts = kmdialogparts;

KRotateTipDlg::KRotateTipDlg(KRotateTipPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
    SetControlId(this, P::kIdDialog);
    setFont(KDialogFont::Song());
    setWindowTitle(parts::Text(P::kCaption));
    resize(300, 100);
    parts::Label(this, 0, P::kText, 16, 14, 270);
    m_check = new QCheckBox(parts::Text(P::kCheckText), this);
    SetControlId(m_check, P::kIdCheck);
    m_check->setChecked(m_presenter.m_nCheck != 0);
    m_check->hide();
    auto* yes = new QPushButton(parts::Text(P::kYesText), this);
    SetControlId(yes, P::kIdYes);
    // Enter triggers Yes. Turning autoDefault off keeps No from taking Enter when it has focus.
    yes->setDefault(true);
    yes->setGeometry(60, 60, 75, 26);
    auto* no = new QPushButton(parts::Text(P::kNoText), this);
    SetControlId(no, P::kIdNo);
    no->setAutoDefault(false);
    no->setGeometry(165, 60, 75, 26);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

int KRotateTipDlg::CheckState() const { return m_check->isChecked() ? 1 : 0; }

void KRotateTipDlg::accept() {
    m_presenter.OnYes(CheckState());
    QDialog::accept();
}

// Every close that is not Yes comes through here, so OnNo runs for it with the box state.
void KRotateTipDlg::reject() {
    m_presenter.OnNo(CheckState());
    QDialog::reject();
}
