/*
 * Edits a simulation's point count, with a check box that hands the count to automatic
 * computation. While the box is checked the count field is disabled. DoModal fills both from the
 * presenter, and the presenter's OnOK decides whether the input is accepted.
 */
#include "drafttools/widgets/ksimulatedlg.h"

#include <QCheckBox>
#include <QLineEdit>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/koptionrows.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KSimulatePresenter;

KSimulateDlg::KSimulateDlg(QWidget* parent) : QDialog(parent), m_nCount(m_presenter.m_nCount) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(320, 90);
    m_count = KOptionRows::AddNumberRow(*this, "模拟点数", P::kIdCount, "个", -1, 12);
    m_auto = new QCheckBox(QStringLiteral("自动计算"), this);
    SetControlId(m_auto, P::kIdAuto);
    m_auto->setGeometry(10, 50, 100, 22);
    // clicked fires only on the user's clicks, not on setChecked, which is why DoModal sets the
    // field's enabled state itself.
    connect(m_auto, &QCheckBox::clicked, this, [this](bool checked) { m_count->setEnabled(!checked); });
    AddOkCancel(*this, 232, 12);
}

int KSimulateDlg::DoModal() {
    m_count->setText(QString::fromStdString(m_presenter.GetCountText()));
    m_count->setEnabled(!m_presenter.IsAutomatic());
    m_auto->setChecked(m_presenter.IsAutomatic());
    return KDialogRunner::Exec(*this);
}

void KSimulateDlg::accept() {
    // When OnOK returns false the dialog stays open with the user's input.
    if (m_presenter.OnOK(m_auto->isChecked(), m_count->text().toStdString())) {
        QDialog::accept();
    }
}
