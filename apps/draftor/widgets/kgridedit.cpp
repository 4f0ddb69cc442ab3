/*
 * Implements the grid's in-place edit box. It starts hidden and commits through its hook on every
 * text change, on Enter and on focus loss. Arrow keys go to the move hook only under the caret
 * rules below. The phrase file defaults to piword.txt in the program's SysData folder.
 */
#include "apps/draftor/widgets/kgridedit.h"

#include <QDialog>
#include <QKeyEvent>
#include <filesystem>

#include "core/widgets/phrase/kwiseworddlg.h"
#include "platform/system/kprogramfolder.h"
#include "platform/widgets/kdialogrunner.h"

KGridEdit::KGridEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("2"));
    setAlignment(Qt::AlignCenter);
    m_phraseFile = (KProgramFolder::Get() / "SysData" / "piword.txt").string();
    hide();
    connect(this, &QLineEdit::textChanged, this, [this] { Commit(); });
}

void KGridEdit::SetPhraseList(bool on, const std::string& file) {
    m_phraseList = on;
    // An empty name keeps the current file, so the list can be switched on or off without changing
    // it.
    if (!file.empty()) {
        m_phraseFile = file;
    }
}

void KGridEdit::Commit() {
    if (m_hooks.commit) {
        m_hooks.commit();
    }
}

void KGridEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Commit(); return;
    case Qt::Key_Left:
        // Left goes to the grid only with the caret at 0 and no selection; when the hook returns
        // false the key still reaches the edit.
        if (cursorPosition() == 0 && !hasSelectedText() && m_hooks.move && m_hooks.move(event->key())) {
            return;
        }
        break;
    case Qt::Key_Right:
        if (cursorPosition() == text().size() && !hasSelectedText() && m_hooks.move && m_hooks.move(event->key())) {
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_hooks.move && m_hooks.move(event->key())) {
            return;
        }
        break;
    default: break;
    }
    QLineEdit::keyPressEvent(event);
}

void KGridEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Commit();
}

void KGridEdit::contextMenuEvent(QContextMenuEvent*) {
    ChoosePhrase();
}

void KGridEdit::ChoosePhrase() {
    std::error_code error;
    // Nothing opens when the list is off or the file is missing; the error_code overload of exists
    // does not throw.
    if (!m_phraseList || !std::filesystem::exists(m_phraseFile, error)) {
        return;
    }
    KWiseWordDlg picker(this);
    picker.SetFileName(m_phraseFile);
    if (KDialogRunner::Exec(picker) == QDialog::Accepted) {
        // setText fires textChanged, so the picked word is committed to the grid at once.
        setText(QString::fromStdString(picker.GetWord()));
    }
}
