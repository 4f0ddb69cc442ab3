/*
 * Lays out the spacing dialog at fixed positions. The spacing edit is filled from the presenter's
 * text and sits beside its unit label. The replace-all box starts from the presenter's flag, and
 * OK and Cancel follow. Accepting hands the edit's text and the box's state to the presenter's
 * OnOK, and the dialog then closes whatever the presenter made of them.
 */
#include "apps/layplan/widgets/kmarkspacedlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"

using P = KMarkSpacePresenter;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Every button is 75 by 26 at the given place and carries its id through SetControlId: 1 for OK, 2
// for Cancel.
QPushButton* Button(QDialog* dialog, int id, const char* text, int x, int y) {
    auto* button = new QPushButton(Text(text), dialog);
    SetControlId(button, id);
    button->setGeometry(x, y, 75, 26);
    return button;
}

}  // namespace

KMarkSpaceDlg::KMarkSpaceDlg(KMarkSpacePresenter& presenter, QWidget* parent)
    : KBackgroundDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(Text(P::kCaption));
    resize(280, 130);
    (new QLabel(Text(P::kSpacingLabel), this))->setGeometry(14, 16, 70, 24);
    m_spacing = new QLineEdit(QString::fromStdString(m_presenter.SpacingText()), this);
    SetControlId(m_spacing, P::kIdSpacing);
    m_spacing->setGeometry(90, 16, 110, 24);
    auto* unit = new QLabel(QString::fromStdString(m_presenter.UnitName()), this);
    SetControlId(unit, P::kIdUnit);
    unit->setGeometry(208, 16, 60, 24);
    m_replaceAll = new QCheckBox(Text(P::kReplaceAllText), this);
    SetControlId(m_replaceAll, P::kIdReplaceAll);
    m_replaceAll->setGeometry(14, 52, 150, 24);
    m_replaceAll->setChecked(m_presenter.m_nReplaceAll != 0);
    QPushButton* ok = Button(this, 1, "确定", 110, 92);
    ok->setDefault(true);
    QPushButton* cancel = Button(this, 2, "取消", 195, 92);
    // Cancel never turns into the default button on focus, so Enter stays on OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KMarkSpaceDlg::accept() {
    m_presenter.OnOK(m_spacing->text().toStdString(), m_replaceAll->isChecked());
    // The dialog closes regardless of what OnOK did with the input, because OnOK's result is not
    // checked.
    KBackgroundDialog::accept();
}
