/*
 * Runs the piece copy choice with three radio buttons in one group, so only one can be checked.
 * DoModal resets the choice to plain copy, and OK passes the states of the two flip buttons to the
 * presenter.
 */
#include "drafttools/widgets/kpatcopydlg.h"

#include <QGroupBox>
#include <QRadioButton>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KPATCopyPresenter;

KPATCopyDlg::KPATCopyDlg(QWidget* parent)
    : QDialog(parent), m_bMirrorH(m_presenter.m_bMirrorH), m_bMirrorV(m_presenter.m_bMirrorV) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(260, 130);
    auto* group = new QGroupBox(this);
    group->setGeometry(10, 8, 150, 110);
    auto radio = [group](int id, const char* text, int top) {
        auto* button = new QRadioButton(QString::fromUtf8(text), group);
        SetControlId(button, id);
        button->setGeometry(12, top, 130, 22);
        return button;
    };
    m_plain = radio(P::kIdPlain, "复制", 14);
    m_mirrorH = radio(P::kIdMirrorH, "水平翻转复制", 44);
    m_mirrorV = radio(P::kIdMirrorV, "纵向翻转复制", 74);
    AddOkCancel(*this, 170, 14);
}

int KPATCopyDlg::DoModal() {
    // The choice is reset on every run, so an earlier choice is not carried over.
    m_plain->setChecked(true);
    return KDialogRunner::Exec(*this);
}

void KPATCopyDlg::accept() {
    // A plain copy gives false for both flips, and OK closes without checking any result.
    m_presenter.OnOK(m_mirrorH->isChecked(), m_mirrorV->isChecked());
    QDialog::accept();
}
