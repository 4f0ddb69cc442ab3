#include "platform/widgets/kbarfocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>

KBarFocus::KBarFocus(QMainWindow& window) : QObject(&window), m_window(window) {
    // Focus and activation events go to the widgets themselves, made later
    // ones and floating bars' too.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &KBarFocus::FollowFocus);
}

KBarFocus::~KBarFocus() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

QWidget* KBarFocus::FindView() const {
    QWidget* centre = m_window.centralWidget();
    if (!centre || !centre->isVisible()) {
        return nullptr;
    }
    QWidget* view = nullptr;
    if (centre->focusProxy() || centre->focusPolicy() != Qt::NoFocus) {
        view = centre;
    } else {
        // The centre's first widget along the window's focus chain.
        for (QWidget* widget = centre->nextInFocusChain(); widget && widget != centre;
             widget = widget->nextInFocusChain()) {
            if (centre->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
                widget->isEnabled()) {
                view = widget;
                break;
            }
        }
    }
    while (view && view->focusProxy()) {
        view = view->focusProxy();
    }
    return view;
}

bool KBarFocus::IsOurWindow(const QWidget* window) const {
    if (window == &m_window) {
        return true;
    }
    return qobject_cast<const QToolBar*>(window) && window->isWindow() && window->parentWidget() == &m_window;
}

bool KBarFocus::IsChosenByQt(const QWidget& widget, Qt::FocusReason reason) const {
    switch (reason) {
    // Qt gives an activated window back the focus widget it had; with none
    // (or a hidden one) it takes the first of the chain.
    case Qt::ActiveWindowFocusReason:
        if (widget.window() != m_activated || &widget != m_activatedFocus) {
            return true;
        }
        // A floating bar's window, activated by the window manager, keeps a
        // list's focus from before it floated: the list keeps it only where
        // the user left it or clicks into the window.
        return widget.window() != &m_window && &widget != m_last && m_pressedWindow != widget.window();
    // Without the key, the focused widget was hidden, disabled or taken
    // off the window, and Qt passed the focus on.
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason: return !m_tabKey;
    default: return false;
    }
}

QWidget* KBarFocus::FindReturn(const QWidget* from) const {
    if (m_last && m_last != from && m_last->window() == &m_window && m_last->isVisible() && m_last->isEnabled()) {
        return m_last;
    }
    return FindView();
}

void KBarFocus::ReturnLater(QWidget* from, bool toView) {
    QMetaObject::invokeMethod(
        this,
        [this, from = QPointer<QWidget>(from), toView] {
            // Unless the focus moved on since, or the user clicked there.
            if (!from || QApplication::focusWidget() != from ||
                (from->window() != &m_window && m_pressedWindow == from->window())) {
                return;
            }
            QWidget* target = toView ? FindView() : FindReturn(from);
            if (target == from) {
                m_last = target;
                return;
            }
            if (!target) {
                // Keys then go to the window's commands.
                if (from != &m_window) {
                    from->clearFocus();
                }
                return;
            }
            // From a floating bar's window, the window takes the focus back
            // as it is activated again.
            target->setFocus(Qt::OtherFocusReason);
            if (!m_window.isActiveWindow()) {
                m_window.activateWindow();
            }
        },
        Qt::QueuedConnection);
}

void KBarFocus::FollowFocus(QWidget* old, QWidget* now) {
    // Taken from a widget that left the window, the focus is nowhere while
    // the window stays active.
    if (now || !old || !IsOurWindow(old->window())) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QWidget* active = QApplication::activeWindow();
            if (QApplication::focusWidget() || !active || !IsOurWindow(active)) {
                return;
            }
            if (QWidget* target = FindReturn(nullptr)) {
                target->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

bool KBarFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        m_tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        break;
    }
    case QEvent::KeyRelease: m_tabKey = false; break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        m_tabKey = false;
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            m_pressedWindow = widget->window();
        }
        break;
    // Before Qt gives the activated window its focus.
    case QEvent::WindowActivate: {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && window == QApplication::activeWindow() && IsOurWindow(window)) {
            m_activated = window;
            QWidget* focus = window->focusWidget();
            m_activatedFocus = focus && focus->isVisible() ? focus : nullptr;
        }
        break;
    }
    case QEvent::FocusIn: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !IsOurWindow(widget->window())) {
            break;
        }
        if (widget == &m_window) {
            // The window passes its focus to its view, as a frame does.
            ReturnLater(widget, true);
        } else if (IsChosenByQt(*widget, static_cast<const QFocusEvent*>(event)->reason())) {
            ReturnLater(widget, false);
        } else if (widget->focusPolicy() != Qt::NoFocus) {
            // Not the menu bar, which holds the focus while its keys open
            // the menus and gives it back after.
            m_last = widget;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
