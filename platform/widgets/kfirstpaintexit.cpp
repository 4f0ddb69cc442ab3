#include "platform/widgets/kfirstpaintexit.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

KFirstPaintExit::KFirstPaintExit() {
    m_watching = std::getenv(kVariable) != nullptr;
    if (m_watching) qApp->installEventFilter(this);
}

KFirstPaintExit::~KFirstPaintExit() {
    if (m_watching) qApp->removeEventFilter(this);
}

bool KFirstPaintExit::eventFilter(QObject* watched, QEvent* event) {
    if (!m_watching || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    const Qt::WindowType type = static_cast<QWidget*>(watched)->window()->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    m_watching = false;
    qApp->removeEventFilter(this);
    // Queued, so the paint this event starts is done first.
    QMetaObject::invokeMethod(this, [this] { ExitEveryLoop(); }, Qt::QueuedConnection);
    return false;
}

void KFirstPaintExit::ExitEveryLoop() {
    // Exit, not quit, so that no window is asked to close and nothing is
    // saved. It ends the loops running now, say a box's shown at start; the
    // call posted again ends the loop the program enters next, its main loop.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(this, [this] { ExitEveryLoop(); }, Qt::QueuedConnection);
}
