/*
 * A push button that shows its colour as a style-sheet background. Clicked, it opens a colour
 * dialog starting at that colour and keeps the choice only when the dialog is accepted.
 */
#include "core/widgets/controls/kcolorbutton.h"

#include <QColorDialog>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogrunner.h"

KColorButton::KColorButton(int id, KColorRef color, QWidget* parent)
    : QPushButton(parent), m_color(color) {
    SetControlId(this, id);
    SetColor(color);
    connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void KColorButton::SetColor(KColorRef color) {
    m_color = color;
    const QColor shown(KRedOf(color), KGreenOf(color), KBlueOf(color));
    // Only red, green and blue are shown, in the #rrggbb form that name() gives.
    setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
}

void KColorButton::Choose() {
    QColorDialog chooser(QColor(KRedOf(m_color), KGreenOf(m_color), KBlueOf(m_color)), this);
    if (KDialogRunner::Exec(chooser) == QDialog::Accepted) {
        const QColor chosen = chooser.currentColor();
        SetColor(KRgb(chosen.red(), chosen.green(), chosen.blue()));
    }
}
