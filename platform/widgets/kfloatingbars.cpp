#include "platform/widgets/kfloatingbars.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/widgets/kfloatingpanes.h"

namespace {
bool IsBarOrPane(const QObject* object) {
    return dynamic_cast<const QToolBar*>(object) || dynamic_cast<const QDockWidget*>(object);
}
}  // namespace

KFloatingBars::KFloatingBars(QMainWindow& window)
    : QObject(&window), m_window(window), m_panes(new KFloatingPanes(window)) {
    m_window.installEventFilter(this);
    for (QObject* child : m_window.children()) {
        Watch(child);
    }
}

std::vector<QWidget*> KFloatingBars::GetFloating() const {
    std::vector<QWidget*> floating;
    for (QObject* child : m_window.children()) {
        auto* bar = qobject_cast<QWidget*>(child);
        if (bar && IsBarOrPane(bar) && bar->isWindow() && bar->isVisible()) {
            floating.push_back(bar);
        }
    }
    return floating;
}

void KFloatingBars::Lift() {
    for (QObject* child : m_window.children()) {
        if (IsBarOrPane(child)) {
            Hold(*static_cast<QWidget*>(child), false);
        }
    }
    for (QWidget* bar : GetFloating()) {
        Own(*bar);
        // The window manager reads the owner when the window is mapped: a
        // window mapped before its owner is mapped again.
        bar->hide();
        bar->show();
        bar->raise();
    }
}

bool KFloatingBars::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show: LiftLater(); break;
        case QEvent::Hide:
            // Not a minimised window: the window manager hides its
            // transients with it.
            if (!event->spontaneous()) {
                for (QWidget* bar : GetFloating()) {
                    Hold(*bar, true);
                }
            }
            break;
        case QEvent::WindowStateChange:
            if ((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowFullScreen) &&
                !(m_window.windowState() & Qt::WindowFullScreen)) {
                LiftLater();
            }
            break;
        // A user toolbar made later; polished before it first shows.
        case QEvent::ChildPolished: Watch(static_cast<QChildEvent*>(event)->child()); break;
        default: break;
        }
    } else if (event->type() == QEvent::Show) {
        // Before the bar's window is mapped, which follows the event.
        auto* bar = static_cast<QWidget*>(watched);
        if (bar->isWindow() && !m_window.isVisible()) {
            Hold(*bar, true);
        } else if (bar->isWindow()) {
            Own(*bar);
        }
    }
    return QObject::eventFilter(watched, event);
}

void KFloatingBars::Watch(QObject* child) {
    if (child && child->parent() == &m_window && IsBarOrPane(child)) {
        // Installed once, however often it is asked.
        child->installEventFilter(this);
    }
}

void KFloatingBars::LiftLater() {
    if (m_liftWaiting) {
        return;
    }
    m_liftWaiting = true;
    // Once the show has gone through: the main window is mapped first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_liftWaiting = false;
            if (m_window.isVisible()) {
                Lift();
            }
        },
        Qt::QueuedConnection);
}

void KFloatingBars::Own(QWidget& bar) const {
    QWindow* owner = m_window.windowHandle();
    if (!owner || !bar.isWindow()) {
        return;
    }
    // A bar comes back where it was; it takes no keys from the window.
    bar.setAttribute(Qt::WA_ShowWithoutActivating);
    bar.winId();
    bar.windowHandle()->setTransientParent(owner);
}

void KFloatingBars::Hold(QWidget& bar, bool held) {
    if (bar.testAttribute(Qt::WA_DontShowOnScreen) != held) {
        bar.setAttribute(Qt::WA_DontShowOnScreen, held);
    }
}
