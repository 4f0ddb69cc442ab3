/*
 * Implements the grid's editable drop-down: it starts hidden, never adds typed text as an item,
 * and calls the commit hook on a chosen item, on Return in its edit, on Enter or Esc, and on focus
 * loss.
 */
#include "apps/draftor/widgets/kgridcombobox.h"

#include <QKeyEvent>
#include <QLineEdit>

KGridComboBox::KGridComboBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("3"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    hide();
    connect(this, &QComboBox::activated, this, [this] { Commit(); });
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { Commit(); });
}

void KGridComboBox::Commit() {
    // Without a hook set, a commit does nothing.
    if (m_commit) {
        m_commit();
    }
}

void KGridComboBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: Commit(); return;
    default: QComboBox::keyPressEvent(event); return;
    }
}

void KGridComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    Commit();
}
