/*
 * Shows three radio buttons, with a caption and texts given by the caller, for a type chosen
 * through KTypeChoicePresenter. DoModal checks the button whose control id the presenter gives for
 * opening. accept passes the three checked states to OnOK and always closes. m_nType aliases the
 * presenter's field, so Cancel leaves it as it was set.
 */
#include "drafttools/widgets/ktypechoicedlg.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

KTypeChoiceDlg::KTypeChoiceDlg(int dialogId, const char* caption,
                               const std::array<const char*, 3>& texts, QWidget* parent)
    : QDialog(parent), m_nType(m_presenter.m_nType) {
    SetControlId(this, dialogId);
    setWindowTitle(QString::fromUtf8(caption));
    setFont(KDialogFont::Song());
    setFixedSize(260, 130);
    auto* group = new QGroupBox(this);
    group->setGeometry(10, 8, 150, 110);
    for (size_t i = 0; i < texts.size(); ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(texts[i]), group);
        SetControlId(m_radios[i], KTypeChoicePresenter::kIdRadios[i]);
        m_radios[i]->setGeometry(12, 14 + static_cast<int>(i) * 30, 130, 22);
    }
    AddOkCancel(*this, 170, 14);
}

int KTypeChoiceDlg::DoModal() {
    // Opening: the button of the type, none for another type.
    for (QRadioButton* radio : m_radios) {
        // With auto-exclusivity on, Qt refuses to uncheck the checked button, so it is switched
        // off for the change; this lets every button end unchecked when the type matches none of
        // them.
        radio->setAutoExclusive(false);
        radio->setChecked(GetControlId(radio) == m_presenter.GetCheckedOnOpening());
        radio->setAutoExclusive(true);
    }
    return KDialogRunner::Exec(*this);
}

void KTypeChoiceDlg::accept() {
    m_presenter.OnOK({m_radios[0]->isChecked(), m_radios[1]->isChecked(), m_radios[2]->isChecked()});
    QDialog::accept();
}
