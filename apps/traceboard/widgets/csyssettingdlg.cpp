/*
 * Shows the system colour as the fill of a single button and lets a colour chooser replace it. The
 * colour is stored as one unsigned value. It is split into red, green and blue for Qt with KRedOf,
 * KGreenOf and KBlueOf, and packed back with KRgb after the chooser's OK. ShowColour repaints the
 * button once at construction and after each change. Run copies the colour out only when this
 * dialog is accepted, so picking a colour and then pressing Cancel leaves the caller's value as it
 * was.
 */
#include "apps/traceboard/widgets/csyssettingdlg.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "apps/traceboard/widgets/traceboarddialogbuttons.h"
#include "platform/surface/kdevicetypes.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

CSysSettingDlg::CSysSettingDlg(unsigned colour, QWidget* parent)
    : QDialog(parent), m_colour(colour) {
    SetControlId(this, kIdDialog);
    setWindowTitle(QString::fromUtf8("系统设置"));
    setFont(KDialogFont::Song());
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromUtf8("系统颜色"), this);
    auto* inner = new QVBoxLayout(group);
    m_button = new QPushButton(QString::fromUtf8("视颜色"), group);
    SetControlId(m_button, kIdColour);
    inner->addWidget(m_button);
    layout->addWidget(group);
    QDialogButtonBox* buttons = AddOkCancel(*this);
    layout->addWidget(buttons);
    connect(m_button, &QPushButton::clicked, this, [this] {
        QColorDialog chooser(QColor(KRedOf(m_colour), KGreenOf(m_colour), KBlueOf(m_colour)),
                             this);
        // Cancelling the chooser leaves m_colour and the button unchanged.
        if (KDialogRunner::Exec(chooser) != QDialog::Accepted) return;
        const QColor chosen = chooser.currentColor();
        m_colour = KRgb(chosen.red(), chosen.green(), chosen.blue());
        ShowColour();
    });
    ShowColour();
}

void CSysSettingDlg::ShowColour() {
    const QColor shown(KRedOf(m_colour), KGreenOf(m_colour), KBlueOf(m_colour));
    // QColor::name gives "#rrggbb", so the style sheet fills the button with the stored colour.
    m_button->setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
}

bool CSysSettingDlg::Run(unsigned& colour, QWidget* parent) {
    CSysSettingDlg dialog(colour, parent);
    if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
    colour = dialog.GetColour();
    return true;
}
