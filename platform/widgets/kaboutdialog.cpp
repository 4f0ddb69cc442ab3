/*
 * Builds the about box as a vertical layout of icon, text and button box. It tags the dialog and
 * its button with control ids so both can be found by number.
 */
#include "platform/widgets/kaboutdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"

KAboutDialog::KAboutDialog(const QString& caption, const QString& text, const QString& buttonText,
                           QWidget* parent, const QIcon& icon)
    : QDialog(parent) {
    SetControlId(this, kIdTemplate);
    setWindowTitle(caption);
    // The text is the first label child, the icon the second.
    m_text = new QLabel(text, this);
    m_icon = new QLabel(this);
    // Falls back from the given icon to the application's window icon, then to the style's
    // computer icon, before drawing it at 32 by 32.
    QIcon shown = icon.isNull() ? QApplication::windowIcon() : icon;
    if (shown.isNull()) shown = style()->standardIcon(QStyle::SP_ComputerIcon);
    m_icon->setPixmap(shown.pixmap(32, 32));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttonText.isEmpty() ? buttons->addButton(QDialogButtonBox::Ok)
                                           : buttons->addButton(buttonText, QDialogButtonBox::AcceptRole);
    // The button takes id 1 whether it shows the platform's text or the given one.
    SetControlId(ok, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
