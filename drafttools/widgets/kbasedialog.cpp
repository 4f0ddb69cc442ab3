/*
 * Gives the design dialogs a tiled background and an optional toggle for the soft keyboard. The
 * keyboard's open state lives in KKBoardDlg and is shared by all dialogs. OnKeyboardCommand flips
 * both the keyboard and the remembered state, showEvent reopens the keyboard when that state says
 * open, and hideEvent closes it but keeps the state. SyncKeyboardButton makes the check mark
 * follow each change. The button is pinned to the bottom-left corner on every resize, and room is
 * made for it below the controls before each show.
 */
#include "drafttools/widgets/kbasedialog.h"

#include <algorithm>

#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

#include "core/widgets/controls/kbackgroundtile.h"
#include "core/widgets/keyboard/kkboarddlg.h"
#include "platform/widgets/kcontrolid.h"

namespace {
constexpr int kMargin = 6;

// The keyboard button gets a row of its own below the dialog's controls.
void KeepKeyboardRowFree(QDialog& dialog, QPushButton* keyboard) {
    if (!keyboard) return;
    // The reserved row is the button's height plus a margin above and below; a 24-pixel button
    // needs 36 pixels.
    const int row = keyboard->height() + 2 * kMargin;
    if (QLayout* own = dialog.layout()) {
        QMargins margins = own->contentsMargins();
        // A bottom margin that is already large enough is left alone.
        if (margins.bottom() < row) {
            margins.setBottom(row);
            own->setContentsMargins(margins);
        }
        return;
    }
    // Controls placed by hand: when the button would cover one, the dialog
    // grows by the button's row below the lowest control.
    const QRect button(kMargin, dialog.height() - row + kMargin, keyboard->width(), keyboard->height());
    int lowest = 0;
    bool covered = false;
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The button itself, hidden children and separate windows do not count as controls.
        if (control == keyboard || control->isHidden() || control->isWindow()) continue;
        lowest = std::max(lowest, control->geometry().bottom() + 1);
        covered = covered || control->geometry().intersects(button);
    }
    if (!covered) return;
    // A dialog of fixed height gets a new fixed height; any other dialog only ever grows.
    if (dialog.minimumHeight() == dialog.maximumHeight()) {
        dialog.setFixedHeight(lowest + row);
    } else {
        dialog.resize(dialog.width(), std::max(dialog.height(), lowest + row));
    }
}

}  // namespace

KBaseDialog::KBaseDialog(QWidget* parent, bool systemMenu) : QDialog(parent) {
    if (systemMenu) {
        // The button is a child of the dialog, which deletes it.
        m_keyboard = new QPushButton(QString::fromUtf8(kKeyboardText), this);
        SetControlId(m_keyboard, kIdKeyboard);
        m_keyboard->setCheckable(true);
        m_keyboard->setAutoDefault(false);
        // Taking no focus and never becoming default keeps Enter and the tab order with the
        // dialog's own buttons.
        m_keyboard->setFocusPolicy(Qt::NoFocus);
        m_keyboard->adjustSize();
        connect(m_keyboard, &QPushButton::clicked, this, [this] { OnKeyboardCommand(); });
    }
}

KBaseDialog::~KBaseDialog() {
    // The keyboard is closed here only if the dialog is destroyed while still shown; otherwise
    // hideEvent has already closed it.
    if (isVisible()) {
        KKBoardDlg::DestoryKeyBoard();
    }
}

void KBaseDialog::OnKeyboardCommand() {
    if (KKBoardDlg::IsOpened()) {
        KKBoardDlg::DestoryKeyBoard();
        KKBoardDlg::SetOpenedState(0);
    } else {
        KKBoardDlg::CreateKeyBoard(this, kKeyboardPlacement);
        KKBoardDlg::SetOpenedState(1);
    }
    SyncKeyboardButton();
}

void KBaseDialog::SyncKeyboardButton() {
    if (m_keyboard) {
        m_keyboard->setChecked(KKBoardDlg::IsOpened() != 0);
    }
}

void KBaseDialog::paintEvent(QPaintEvent* event) {
    // Falls back to the plain dialog painting when no background tile was painted.
    if (!PaintBackgroundTile(*this)) {
        QDialog::paintEvent(event);
    }
}

void KBaseDialog::showEvent(QShowEvent* event) {
    KeepKeyboardRowFree(*this, m_keyboard);
    QDialog::showEvent(event);
    // Spontaneous shows from the window system leave the keyboard alone; a show by the program
    // reopens it if the remembered state is open and it is closed.
    if (!event->spontaneous() && KKBoardDlg::GetOpenedState() &&
        !KKBoardDlg::IsOpened()) {
        OnKeyboardCommand();
    }
    SyncKeyboardButton();
}

void KBaseDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        KKBoardDlg::DestoryKeyBoard();  // the remembered state stays
        SyncKeyboardButton();
    }
}

void KBaseDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_keyboard) {
        // Placed kMargin from the left and bottom edges, matching the rectangle
        // KeepKeyboardRowFree tests.
        m_keyboard->move(kMargin, height() - m_keyboard->height() - kMargin);
    }
}
