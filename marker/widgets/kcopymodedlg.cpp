/*
 * Offers three copy modes as radio buttons: plain copy, up-down and left-right. The presenter
 * decides which one is checked on open and receives all three states on OK, which always closes
 * the dialog.
 */
#include "marker/widgets/kcopymodedlg.h"

#include <QRadioButton>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

using P = KCopyModePresenter;
namespace parts = kmdialogparts;

namespace {
// Each radio is placed at x 20 and the given y, 160 by 24, and tagged with its control id.
QRadioButton* Radio(QWidget* parent, int id, const char* text, int y) {
    auto* radio = new QRadioButton(parts::Text(text), parent);
    SetControlId(radio, id);
    radio->setGeometry(20, y, 160, 24);
    return radio;
}
}  // namespace

KCopyModeDlg::KCopyModeDlg(KCopyModePresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
    SetControlId(this, P::kIdDialog);
    setFont(KDialogFont::Song());
    setWindowTitle(parts::Text(P::kCaption));
    resize(280, 140);
    m_copy = Radio(this, P::kIdCopy, P::kCopyText, 12);
    m_copyUD = Radio(this, P::kIdCopyUD, P::kCopyUDText, 40);
    m_copyLR = Radio(this, P::kIdCopyLR, P::kCopyLRText, 68);
    // The radio whose control id the presenter names is checked. Buttons in the same parent are
    // mutually exclusive, so only that one starts on.
    FindControl<QRadioButton>(this, m_presenter.CheckedOnOpen())->setChecked(true);
    parts::OkCancel(this, 104);
}

void KCopyModeDlg::accept() {
    // The states go in the order plain, left-right, up-down, which differs from the order the
    // buttons are created in.
    m_presenter.OnOK(m_copy->isChecked(), m_copyLR->isChecked(), m_copyUD->isChecked());
    QDialog::accept();
}
