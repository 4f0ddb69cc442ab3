/*
 * Lays out the rotate dialog as four radio buttons in a column, the angle edit beside the last
 * one, the all check box, and OK and Cancel. Each control change is passed on to the presenter as
 * it happens. The button group's ids are the presenter's control ids, so a click hands its id
 * straight to SetChecked, and the presenter then decides whether the edit is enabled. accept asks
 * the presenter for the angle, and Run gives that angle and the all flag to the view.
 */
#include "apps/traceboard/widgets/crotatedlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/widgets/traceboarddialogbuttons.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
using RotateP = CRotatePresenter;
}

CRotateDlg::CRotateDlg(QWidget* parent) : QDialog(parent) {
    SetControlId(this, RotateP::kIdDialog);
    setWindowTitle(QString::fromUtf8("旋转"));
    setFont(KDialogFont::Song());
    auto* layout = new QGridLayout(this);
    auto* radios = new QButtonGroup(this);
    const std::pair<int, const char*> items[] = {{RotateP::kId45, "旋转45度"},
                                                 {RotateP::kId90, "旋转90度"},
                                                 {RotateP::kId180, "旋转180度"},
                                                 {RotateP::kIdAny, "旋转任意角度"}};
    // Each radio button takes the next row in column 0, so after the loop row is 4, the number of
    // buttons.
    int row = 0;
    for (const auto& [id, text] : items) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), this);
        SetControlId(radio, id);
        radios->addButton(radio, id);
        layout->addWidget(radio, row++, 0);
    }
    m_angle = new QLineEdit(this);
    SetControlId(m_angle, RotateP::kIdAngle);
    // row - 1 is the last radio's row (3), so the edit sits beside the any-angle button, which
    // comes last in items.
    layout->addWidget(m_angle, row - 1, 1);
    auto* all = new QCheckBox(QString::fromUtf8("旋转全部"), this);
    SetControlId(all, RotateP::kIdAll);
    // The check box takes row 4, and row becomes 5 for the button box, which spans both columns.
    layout->addWidget(all, row++, 0);
    QDialogButtonBox* buttons = AddOkCancel(*this);
    layout->addWidget(buttons, row, 0, 1, 2);

    connect(radios, &QButtonGroup::idClicked, this, [this](int id) {
        m_presenter.SetChecked(id);
        m_angle->setEnabled(m_presenter.IsAngleEnabled());
    });
    connect(all, &QCheckBox::toggled, this, [this](bool on) { m_presenter.SetAll(on); });
    connect(m_angle, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_presenter.SetAngleText(text.toStdString()); });
    // Checking a button from code emits no idClicked, so this selects the 45-degree button without
    // going through the handler above.
    radios->button(RotateP::kId45)->setChecked(true);
}

void CRotateDlg::accept() {
    // An empty Angle keeps the dialog open, so Accepted is only reached when the presenter holds
    // an angle.
    if (!m_presenter.Angle()) {
        m_angle->setFocus();
        return;
    }
    QDialog::accept();
}

bool CRotateDlg::Run(CHXRInputManagerView& view, QWidget* parent) {
    CRotateDlg dialog(parent);
    if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
    // Angle is dereferenced only after Accepted, which accept allows only when Angle held a value.
    view.RotatePieces(*dialog.GetPresenter().Angle(), dialog.GetPresenter().GetAll());
    return true;
}
