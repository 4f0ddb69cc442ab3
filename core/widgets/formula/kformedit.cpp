/*
 * An in-place line edit that reports each text change and each loss of focus to its parent as a
 * message event sent synchronously, and hands the focus back to its parent on Return, Enter or
 * Escape.
 */
#include "core/widgets/formula/kformedit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kmessageevent.h"

KFormEdit::KFormEdit(QWidget* parent) : QLineEdit(parent) {
    // Every change fires this, including setText from code, so the parent also hears of text set
    // by the program.
    connect(this, &QLineEdit::textChanged, this, [this] { Notify(kTextChanged); });
}

bool KFormEdit::Create(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    SetControlId(this, id);
    setGeometry(rect);
    if (parent) {
        setFont(parent->font());
    }
    setFocus();
    selectAll();
    return true;
}

void KFormEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Escape keeps the typed text; moving the focus to the parent makes focusOutEvent send the
    // focus-lost notification.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        if (parentWidget()) {
            parentWidget()->setFocus();
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KFormEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Notify(kFocusLost);
}

void KFormEdit::Notify(unsigned code) {
    if (QWidget* parent = parentWidget()) {
        // With no parent nothing is sent; sendEvent returns only after the parent has handled the
        // message.
        KMessageEvent message(kMessage, code, m_owner);
        QCoreApplication::sendEvent(parent, &message);
    }
}
