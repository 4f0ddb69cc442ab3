/*
 * Lays out the grading-copy dialog as two group boxes of four radio buttons, X on the left and Y
 * on the right, plus an angle field and label that stay hidden. Each radio's id in its button
 * group equals its control id, so the checked id can be passed straight to the presenter. DoModal
 * checks the presenter's starting buttons before running, and accept hands both checked ids and
 * the angle text to the presenter, then closes.
 */
#include "drafttools/widgets/kpointmarkcopy.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KPointMarkCopyPresenter;

namespace {

// Rows start at 22 and step by 28, so the fourth button spans 106..128 and fits inside the
// 138-pixel box.
QButtonGroup* AddModes(QDialog& dialog, const char* title, const P::Button (&buttons)[4], int left) {
    auto* box = new QGroupBox(QString::fromUtf8(title), &dialog);
    box->setGeometry(left, 8, 110, 138);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(buttons[i].text), box);
        SetControlId(radio, buttons[i].id);
        radio->setGeometry(10, 22 + 28 * i, 94, 22);
        group->addButton(radio, buttons[i].id);
    }
    return group;
}

int CheckedId(const QButtonGroup& group) {
    // QButtonGroup::checkedId gives -1 when nothing is checked; here that case reads as 0 instead.
    return group.checkedButton() ? group.checkedId() : 0;
}

}  // namespace

KPointMarkCopy::KPointMarkCopy(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(340, 190);
    m_x = AddModes(*this, "X", P::kXButtons, 8);
    m_y = AddModes(*this, "Y", P::kYButtons, 126);
    auto* label = new QLabel(QString::fromUtf8(P::kAngleLabel), this);
    label->setGeometry(8, 154, 110, 22);
    label->hide();
    m_angle = new QLineEdit(this);
    SetControlId(m_angle, P::kIdAngle);
    m_angle->setGeometry(120, 154, 80, 22);
    m_angle->hide();
    AddOkCancel(*this, 250, 14);
}

int KPointMarkCopy::DoModal() {
    m_x->button(P::kCheckedX)->setChecked(true);
    m_y->button(P::kCheckedY)->setChecked(true);
    return KDialogRunner::Exec(*this);
}

void KPointMarkCopy::accept() {
    // The presenter is given the choices before the dialog closes, and the dialog closes whatever
    // the presenter makes of them.
    m_presenter.OnOK(CheckedId(*m_x), CheckedId(*m_y), m_angle->text().toStdString());
    KBaseDialog::accept();
}
