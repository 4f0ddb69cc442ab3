#include "platform/widgets/kbarfocus.h"

#include <QApplication>
#include <QDockWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QWindow>

#include <vector>

#include "platform/widgets/kxcbconnection.h"

namespace {
// How often, and how many times after a show, the X focus is compared.
constexpr int kXFocusCheckMs = 250;
constexpr int kXFocusChecks = 48;
// How long after the keys were given they are checked, and how often they
// are given again.
constexpr int kKeysCheckMs = 300;
constexpr int kKeysTries = 3;

// A click there gives the focus to the widget or to one of its parents in
// its window, as Qt gives it.
bool TakesClickFocus(const QWidget& pressed) {
    for (const QWidget* widget = &pressed; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus)) {
            return true;
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return false;
}

// The program's top-level window of that X id, or null.
QWindow* FindXWindow(xcb_window_t id) {
    if (id == XCB_WINDOW_NONE) {
        return nullptr;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->winId() == id) {
            return window;
        }
    }
    return nullptr;
}

xcb_window_t XInputFocus(xcb_connection_t* connection) {
    const KXcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : XCB_WINDOW_NONE;
}

// The window the window manager names active on the root.
xcb_window_t XActiveWindow(xcb_connection_t* connection, xcb_window_t root) {
    const std::vector<uint32_t> active =
        KXcbProperty32(connection, root, KXcbAtom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    return active.empty() ? XCB_WINDOW_NONE : active.front();
}

// One of the program's windows takes the keys from another. The window
// manager may refuse the request to activate it when it activated the other
// after the user's last input (a floating window mapped again at the end of
// a drag): while one of the program's windows has the keys, the server's
// focus is set in place as well.
void Activate(QWidget& window) {
    window.activateWindow();
    xcb_connection_t* connection = KXcbConnection();
    if (!connection || !QApplication::activeWindow() || !window.windowHandle() || !window.isVisible()) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}

xcb_window_t XRootOf(xcb_connection_t* connection, xcb_window_t window) {
    const KXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return geometry ? geometry->root : XCB_WINDOW_NONE;
}
}  // namespace

KBarFocus::KBarFocus(QMainWindow& window) : QObject(&window), m_window(window) {
    // Focus and activation events go to the widgets themselves, made later
    // ones and floating bars' too.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &KBarFocus::FollowFocus);
    m_keysCheck.setSingleShot(true);
    m_keysCheck.setInterval(kKeysCheckMs);
    connect(&m_keysCheck, &QTimer::timeout, this, [this] { CheckKeysGiven(); });
    m_xFocusCheck.setInterval(kXFocusCheckMs);
    connect(&m_xFocusCheck, &QTimer::timeout, this, [this] { CheckXFocus(); });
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
    return (qobject_cast<const QToolBar*>(window) || qobject_cast<const QDockWidget*>(window)) && window->isWindow() &&
           window->parentWidget() == &m_window;
}

bool KBarFocus::IsOurBar(const QWidget& widget) const {
    return (qobject_cast<const QToolBar*>(&widget) || qobject_cast<const QDockWidget*>(&widget)) &&
           widget.parentWidget() == &m_window;
}

QWidget* KBarFocus::FindDragReturn() const {
    if (m_last && m_last->isVisible() && m_last->isEnabled() && IsOurWindow(m_last->window())) {
        return m_last;
    }
    return FindView();
}

void KBarFocus::ReturnAfterDrag() {
    // After what the release queued (a bar or pane laid or floated).
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* target = m_dragReturn;
            if (m_dragging || !target || !target->isVisible() || QApplication::activePopupWidget() ||
                QApplication::activeModalWidget()) {
                return;
            }
            GiveKeys(*target, kKeysTries);
        },
        Qt::QueuedConnection);
}

void KBarFocus::GiveKeys(QWidget& target, int triesLeft) {
    if (QApplication::focusWidget() != &target) {
        target.setFocus(Qt::OtherFocusReason);
    }
    if (target.isActiveWindow()) {
        m_keysCheck.stop();
        return;
    }
    Activate(*target.window());
    m_keysTarget = &target;
    m_keysTriesLeft = triesLeft;
    m_keysCheck.start();
    // Where the server's focus and Qt's part, Qt is made to hear of it.
    CheckXFocusSoon();
}

void KBarFocus::CheckKeysGiven() {
    QWidget* target = m_keysTarget;
    const QWidget* active = QApplication::activeWindow();
    if (!target || !target->isVisible() || m_keysTriesLeft <= 1 || m_dragging || !active ||
        active == target->window() || !IsOurWindow(active) || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget()) {
        return;
    }
    GiveKeys(*target, m_keysTriesLeft - 1);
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
        return widget.window() != &m_window && &widget != m_last && m_clickedWindow != widget.window();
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
            // Unless the focus moved on since.
            const bool focusless =
                from && from->isWindow() && from == QApplication::activeWindow() && !QApplication::focusWidget();
            if (!from || (QApplication::focusWidget() != from && !focusless)) {
                return;
            }
            // Or the user clicked there: a click into the widget that has
            // the focus puts the keys there too.
            if (from->window() != &m_window && m_clickedWindow == from->window()) {
                m_last = from;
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
            GiveKeys(*target, kKeysTries);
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
        // The keys reach the program.
        if (event->spontaneous()) {
            m_xFocusCheck.stop();
            m_keysCheck.stop();
        }
        break;
    }
    case QEvent::KeyRelease: m_tabKey = false; break;
    case QEvent::MouseButtonPress: {
        m_tabKey = false;
        m_keysCheck.stop();
        // Seen first by the widget under the pointer, then by the parents
        // it climbs to, which hold that widget at the point.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !widget->childAt(static_cast<const QMouseEvent*>(event)->position().toPoint())) {
            m_dragging = IsOurBar(*widget);
            m_clickedWindow = !m_dragging && TakesClickFocus(*widget) ? widget->window() : nullptr;
            if (m_dragging) {
                m_dragReturn = FindDragReturn();
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragging && event->spontaneous()) {
            m_dragging = false;
            ReturnAfterDrag();
        }
        break;
    case QEvent::NonClientAreaMouseButtonPress:
        m_tabKey = false;
        m_keysCheck.stop();
        m_clickedWindow = nullptr;
        break;
    case QEvent::Show:
        if (watched == &m_window) {
            CheckXFocusSoon();
        }
        break;
    // Before Qt gives the activated window its focus.
    case QEvent::WindowActivate: {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && window == QApplication::activeWindow() && IsOurWindow(window)) {
            m_activated = window;
            QWidget* focus = window->focusWidget();
            m_activatedFocus = focus && focus->isVisible() ? focus : nullptr;
            // A floating bar with nothing that takes the focus gets no focus
            // event: activated without a click into it, it gives the keys
            // back all the same.
            if (window != &m_window && !m_activatedFocus && m_clickedWindow != window) {
                ReturnLater(window, false);
            }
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

void KBarFocus::CheckXFocusSoon() {
    if (!KXcbConnection()) {
        return;
    }
    m_xFocusChecksLeft = kXFocusChecks;
    m_xFocusDiffers = 0;
    m_xFocusCheck.start();
}

void KBarFocus::CheckXFocus() {
    xcb_connection_t* connection = KXcbConnection();
    QWindow* window = m_window.windowHandle();
    if (!connection || !window || !m_window.isVisible() || --m_xFocusChecksLeft < 0) {
        m_xFocusCheck.stop();
        return;
    }
    const auto ours = [window](const QWindow* other) {
        return other && (other == window || other->transientParent() == window);
    };
    const xcb_window_t focus = XInputFocus(connection);
    QWindow* focused = FindXWindow(focus);
    const auto windowId = static_cast<xcb_window_t>(window->winId());
    const bool agree = ours(focused) ? focused == QGuiApplication::focusWindow() && focused->isVisible()
                                     : !ours(FindXWindow(XActiveWindow(connection, XRootOf(connection, windowId))));
    // A focus change on its way to Qt is not yet a difference.
    m_xFocusDiffers = agree ? 0 : m_xFocusDiffers + 1;
    if (m_xFocusDiffers < 2) {
        return;
    }
    m_xFocusDiffers = 0;
    if (ours(focused)) {
        // The server sends the keys to a window Qt does not hold active (a
        // focus change it missed), or to one that is hidden or takes no
        // focus. Qt hears of the focus only as it changes on the server:
        // it goes to the root and back, to the window where Qt would take
        // the keys, as the window manager's own switch of windows does.
        const bool keep = focused->isVisible() && !focused->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, keep ? focus : windowId, XCB_CURRENT_TIME);
        xcb_flush(connection);
        return;
    }
    // The keys go elsewhere while the window manager names one of the
    // program's windows active: the window takes them.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowId, XCB_CURRENT_TIME);
    xcb_flush(connection);
}
