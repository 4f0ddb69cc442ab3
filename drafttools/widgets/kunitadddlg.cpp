/*
 * Builds a form with a name, a ratio and a length or angle choice over KUnitAddPresenter, whose
 * fields the caller fills before DoModal. DoModal copies the caption, kind, name and ratio from
 * the presenter into the controls. When m_nMode is 1, it disables the name and both kind buttons
 * so that only the ratio can change. accept hands the two texts and the state of the length button
 * to OnOK, and closes only when OnOK returns true.
 */
#include "drafttools/widgets/kunitadddlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "platform/text/knumbertext.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KUnitAddPresenter;

KUnitAddDlg::KUnitAddDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setFont(KDialogFont::Song());
    setFixedSize(300, 130);
    const struct {
        int id;
        const char* text;
        int y;
    } labels[] = {{P::kIdNameLabel, "单位名称", 14}, {P::kIdRatioLabel, "单位转化比例", 46}, {P::kIdKindLabel, "单位类型", 78}};
    for (const auto& label : labels) {
        auto* text = new QLabel(QString::fromUtf8(label.text), this);
        SetControlId(text, label.id);
        text->setGeometry(10, label.y, 80, 22);
    }
    m_name = new QLineEdit(this);
    SetControlId(m_name, P::kIdName);
    m_name->setGeometry(94, 12, 100, 24);
    m_ratio = new QLineEdit(this);
    SetControlId(m_ratio, P::kIdRatio);
    m_ratio->setGeometry(94, 44, 100, 24);
    m_length = new QRadioButton(QStringLiteral("长度单位"), this);
    SetControlId(m_length, P::kIdLength);
    m_length->setGeometry(94, 78, 90, 22);
    m_angle = new QRadioButton(QStringLiteral("角度单位"), this);
    SetControlId(m_angle, P::kIdAngle);
    m_angle->setGeometry(94, 102, 90, 22);
    AddOkCancel(*this, 206, 12);
}

int KUnitAddDlg::DoModal() {
    setWindowTitle(QString::fromUtf8(m_presenter.GetCaption()));
    (m_presenter.m_nKind == 0 ? m_length : m_angle)->setChecked(true);
    m_name->setText(QString::fromStdString(m_presenter.m_strName));
    m_ratio->setText(QString::fromStdString(KNumberText::FormatTrimmed(m_presenter.m_dRatio)));
    const bool edit = m_presenter.m_nMode == 1;
    m_name->setEnabled(!edit);
    m_length->setEnabled(!edit);
    m_angle->setEnabled(!edit);
    return KDialogRunner::Exec(*this);
}

void KUnitAddDlg::accept() {
    // Whether the length button is checked stands for the kind. In edit mode the buttons are
    // disabled, so this is still the kind set on opening.
    if (m_presenter.OnOK(m_name->text().toStdString(), m_ratio->text().toStdString(), m_length->isChecked())) {
        KBaseDialog::accept();
    }
}
