/*
 * Implements the mark window as a modeless dialog. Show, Geometry and Move map onto widget
 * visibility and frame position, and done passes every close on to the closed handler. A one-shot
 * event filter on the native window turns its first real exposure into a queued call of the framed
 * handler.
 */
#include "drafttools/widgets/kmarkwindowdlg.h"

#include <QKeyEvent>
#include <QWindow>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

KMarkWindowDlg::KMarkWindowDlg(int id, const char* caption, QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, id);
    setWindowTitle(QString::fromUtf8(caption));
    setFont(KDialogFont::Song());
    setModal(false);
}

void KMarkWindowDlg::Show(int cmd) {
    // Every command other than kHide shows the window.
    setVisible(cmd != kHide);
}

KWindowRect KMarkWindowDlg::Geometry() const {
    // The frame geometry includes the window manager's border, which matches move(), since move()
    // also places a top-level window by its frame.
    const QRect frame = frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void KMarkWindowDlg::done(int result) {
    KBaseDialog::done(result);
    // Runs after the base has hidden the dialog, and only when a handler has been set.
    if (m_closed) m_closed();
}

void KMarkWindowDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    KBaseDialog::keyPressEvent(event);
}

void KMarkWindowDlg::showEvent(QShowEvent* event) {
    KBaseDialog::showEvent(event);
    if (!m_exposed && windowHandle()) {
        windowHandle()->installEventFilter(this);
    }
}

bool KMarkWindowDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && !m_exposed) {
        m_exposed = true;
        windowHandle()->removeEventFilter(this);
        // After the exposure has been handled, not inside it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_framed) m_framed();
            },
            Qt::QueuedConnection);
    }
    return KBaseDialog::eventFilter(watched, event);
}
