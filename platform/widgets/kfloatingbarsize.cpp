#include "platform/widgets/kfloatingbarsize.h"

#include <QChildEvent>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include "platform/widgets/kscreenfit.h"

KFloatingBarSize::KFloatingBarSize(QMainWindow& window) : QObject(&window), m_window(window) {
    m_window.installEventFilter(this);
    for (QObject* child : m_window.children()) {
        Watch(child);
    }
}

void KFloatingBarSize::Fit(QToolBar& bar) {
    // Dragged by Qt, the bar floats as a window the window manager leaves
    // alone, and the drag sets its size: it is fitted once it is dropped.
    // One shown off the screen (held until its main window maps) has no
    // place on the screen yet, and a size set now would take that place
    // with it: it is fitted as it shows on the screen.
    if (!bar.isWindow() || !bar.isVisible() || bar.windowFlags().testFlag(Qt::X11BypassWindowManagerHint) ||
        bar.testAttribute(Qt::WA_DontShowOnScreen)) {
        return;
    }
    // The layout's size along the bar's own orientation, with every button,
    // those in the overflow too; never below what the layout lets it be.
    const QSize needed = bar.sizeHint().expandedTo(bar.minimumSize());
    if (KScreenFit::Inside(bar, QRect(bar.geometry().topLeft(), needed)).size() != bar.size()) {
        KScreenFit::Resize(bar, needed);
    }
}

bool KFloatingBarSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        // A user toolbar made later; polished before it first shows.
        if (event->type() == QEvent::ChildPolished) {
            Watch(static_cast<QChildEvent*>(event)->child());
        }
        return QObject::eventFilter(watched, event);
    }
    // Null while the bar is taken down.
    auto* bar = dynamic_cast<QToolBar*>(watched);
    // A change of the bar's buttons invalidates its layout, which asks for
    // a new layout with this event once it had been laid out.
    if (bar && bar->isWindow() && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
        FitLater(*bar);
    }
    return QObject::eventFilter(watched, event);
}

void KFloatingBarSize::Watch(QObject* child) {
    auto* bar = dynamic_cast<QToolBar*>(child);
    if (bar && bar->parent() == &m_window) {
        // Installed once, however often it is asked.
        bar->installEventFilter(this);
    }
}

void KFloatingBarSize::FitLater(QToolBar& bar) {
    if (!m_waiting.insert(&bar).second) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, key = &bar, guard = QPointer<QToolBar>(&bar)] {
            m_waiting.erase(key);
            if (guard) {
                Fit(*guard);
            }
        },
        Qt::QueuedConnection);
}
