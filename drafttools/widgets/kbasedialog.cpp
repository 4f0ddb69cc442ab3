#include "drafttools/widgets/kbasedialog.h"

#include <QPushButton>
#include <QShowEvent>

#include "core/widgets/controls/kbackgroundtile.h"
#include "core/widgets/keyboard/kkboarddlg.h"
#include "platform/widgets/kcontrolid.h"

namespace {
constexpr int kMargin = 6;
}  // namespace

KBaseDialog::KBaseDialog(QWidget* parent, bool systemMenu) : QDialog(parent) {
    if (systemMenu) {
        m_keyboard = new QPushButton(QString::fromUtf8(kKeyboardText), this);
        SetControlId(m_keyboard, kIdKeyboard);
        m_keyboard->setCheckable(true);
        m_keyboard->setAutoDefault(false);
        m_keyboard->setFocusPolicy(Qt::NoFocus);
        m_keyboard->adjustSize();
        connect(m_keyboard, &QPushButton::clicked, this, [this] { OnKeyboardCommand(); });
    }
}

KBaseDialog::~KBaseDialog() {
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
    if (!PaintBackgroundTile(*this)) {
        QDialog::paintEvent(event);
    }
}

void KBaseDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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
        m_keyboard->move(kMargin, height() - m_keyboard->height() - kMargin);
    }
}
