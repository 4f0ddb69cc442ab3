/*
 * Shows the wait cursor through Qt's application-wide override cursor, installing itself as
 * KWaitCursor's display while it lives.
 */
#include "platform/widgets/kqtwaitcursor.h"

#include <QApplication>

KQtWaitCursor::KQtWaitCursor() : m_previous(KWaitCursor::Installed()) { KWaitCursor::Install(this); }

KQtWaitCursor::~KQtWaitCursor() {
    // Puts back the previous display only when this one is still installed, so a newer display
    // stays.
    if (KWaitCursor::Installed() == this) KWaitCursor::Install(m_previous);
}

void KQtWaitCursor::ShowWait(bool shown) {
    if (shown) {
        // Each show pushes an override cursor and each hide pops one, so shows and hides must
        // pair.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}
