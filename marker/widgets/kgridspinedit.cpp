#include "marker/widgets/kgridspinedit.h"

#include <QKeyEvent>

#include "platform/widgets/kcontrolid.h"

KGridSpinEdit::KGridSpinEdit(QWidget* parent) : QLineEdit(parent) {
    SetControlId(this, kId);
    setAlignment(Qt::AlignCenter);
}

void KGridSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here: the dialog's default button must not see it.
        event->accept();
        if (m_onEnter) m_onEnter();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
