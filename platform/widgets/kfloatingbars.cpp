#include "platform/widgets/kfloatingbars.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <vector>

#include "platform/widgets/kfloatingpanes.h"
#include "platform/widgets/kscreenfit.h"
#include "platform/widgets/kxcbconnection.h"

namespace {
// How often, and how many times after a show, the map states are asked.
constexpr int kMapCheckMs = 200;
constexpr int kMapChecks = 100;
// Checks in a row with every window on the screen that end the checking.
constexpr int kQuietChecks = 10;
// Checks in a row that find a window unmapped before it counts as lost: a
// map may still be on its way through the window manager.
constexpr int kLostChecks = 2;

bool IsBarOrPane(const QObject* object) {
    return dynamic_cast<const QToolBar*>(object) || dynamic_cast<const QDockWidget*>(object);
}

// A drag carries the bar or pane as a window the window manager leaves alone.
bool IsDragged(const QWidget& bar) {
    return bar.windowFlags() & Qt::X11BypassWindowManagerHint;
}

// Whether the bar's own window is mapped (as far as the program asked).
bool IsNativelyShown(const QWidget& bar) {
    return bar.windowHandle() && bar.windowHandle()->isVisible();
}

// Qt warns of each activation a window refuses; these refusals are meant.
QtMessageHandler g_handlerBeforeRefusal = nullptr;

void QuietRefusedActivation(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("WindowDoesNotAcceptFocus"))) {
        return;
    }
    g_handlerBeforeRefusal(type, context, message);
}

// While refused, an activation the program asks for is dropped; the window
// manager still activates the window when the user clicks into it.
void RefuseActivation(QWidget& bar, bool refused) {
    QWindow* window = bar.windowHandle();
    if (!window || window->flags().testFlag(Qt::WindowDoesNotAcceptFocus) == refused) {
        return;
    }
    window->setFlag(Qt::WindowDoesNotAcceptFocus, refused);
    if (refused) {
        g_handlerBeforeRefusal = qInstallMessageHandler(QuietRefusedActivation);
    } else if (g_handlerBeforeRefusal) {
        qInstallMessageHandler(g_handlerBeforeRefusal);
        g_handlerBeforeRefusal = nullptr;
    }
}

// Unmapped, and not minimised by the window manager with its owner.
bool IsLost(xcb_connection_t* connection, xcb_window_t window) {
    const KXcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        return false;
    }
    const xcb_atom_t wmState = KXcbAtom(connection, "WM_STATE");
    if (wmState == XCB_ATOM_NONE) {
        return true;
    }
    constexpr uint32_t kIconicState = 3;
    const std::vector<uint32_t> state = KXcbProperty32(connection, window, wmState, wmState, 1);
    return state.empty() || state.front() != kIconicState;
}
}  // namespace

KFloatingBars::KFloatingBars(QMainWindow& window)
    : QObject(&window), m_window(window), m_panes(new KFloatingPanes(window)) {
    m_window.installEventFilter(this);
    for (QObject* child : m_window.children()) {
        Watch(child);
    }
    m_mapCheck.setInterval(kMapCheckMs);
    connect(&m_mapCheck, &QTimer::timeout, this, [this] { CheckMaps(); });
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
    if (!IsWindowUp()) {
        return;
    }
    for (QWidget* bar : GetFloating()) {
        if (IsDragged(*bar)) {
            continue;
        }
        KeepOnScreen(*bar);
        Own(*bar);
        if (!IsNativelyShown(*bar)) {
            // Held, never mapped: hidden while held, nothing is unmapped;
            // its first map then has its owner.
            bar->hide();
            Hold(*bar, false);
            bar->show();
            // Its frame may be known now.
            KeepOnScreen(*bar);
        }
        bar->raise();
    }
    for (QObject* child : m_window.children()) {
        if (IsBarOrPane(child)) {
            Hold(*static_cast<QWidget*>(child), false);
        }
    }
    RaiseKeptAbove();
    CheckMapsSoon();
}

void KFloatingBars::KeepAbove(QWidget& window) {
    m_keptAbove.emplace_back(&window);
    window.raise();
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
                    // Shown again where the user saw it, not where Qt
                    // may have read it.
                    KScreenFit::Learn(*bar);
                    Hold(*bar, true);
                }
            }
            break;
        case QEvent::WindowStateChange:
            if (((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowFullScreen) &&
                 !(m_window.windowState() & Qt::WindowFullScreen)) ||
                ((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
                 !(m_window.windowState() & Qt::WindowMinimized))) {
                LiftLater();
            }
            break;
        // A user toolbar made later; polished before it first shows.
        case QEvent::ChildPolished: Watch(static_cast<QChildEvent*>(event)->child()); break;
        default: break;
        }
        return false;
    }
    auto* bar = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && bar->isWindow()) {
        // Before the bar's window is mapped, which follows the event.
        if (!IsWindowUp()) {
            Hold(*bar, true);
        } else if (!IsDragged(*bar)) {
            if (!qobject_cast<QDockWidget*>(bar)) {
                KScreenFit::Keep(*bar);
            }
            Own(*bar);
            if (bar == m_dropped) {
                // Qt activates a toolbar dropped to float right after this
                // show, and the window manager would give it the keys.
                RefuseActivation(*bar, true);
            }
            CheckMapsSoon();
            if (!m_keptAbove.empty()) {
                QMetaObject::invokeMethod(this, [this] { RaiseKeptAbove(); }, Qt::QueuedConnection);
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QToolBar*>(bar) &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Once the bar has handled the release: dropped anywhere but on a
        // dock, it floats inside the screen under the pointer. (The panes
        // place themselves.)
        const QPoint dropped = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (IsDragged(*bar)) {
            m_dropped = bar;
        }
        QMetaObject::invokeMethod(
            this,
            [this, guard = QPointer<QWidget>(bar), dropped] {
                m_dropped = nullptr;
                if (guard) {
                    RefuseActivation(*guard, false);
                }
                if (guard && guard->isWindow() && guard->isVisible() && !IsDragged(*guard)) {
                    KScreenFit::Keep(*guard, &dropped);
                }
            },
            Qt::QueuedConnection);
    }
    return false;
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
            Lift();
        },
        Qt::QueuedConnection);
}

bool KFloatingBars::IsWindowUp() const {
    return m_window.isVisible() && IsNativelyShown(m_window);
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
    // The platform writes the owner when it maps the window; one mapped
    // already has it written here, and the window manager reads it anew.
    xcb_connection_t* connection = KXcbConnection();
    if (connection && IsNativelyShown(bar)) {
        const auto ownerId = static_cast<xcb_window_t>(m_window.winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(bar.winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
        xcb_flush(connection);
    }
}

void KFloatingBars::Hold(QWidget& bar, bool held) {
    if (bar.testAttribute(Qt::WA_DontShowOnScreen) != held) {
        bar.setAttribute(Qt::WA_DontShowOnScreen, held);
    }
}

void KFloatingBars::KeepOnScreen(QWidget& bar) const {
    if (auto* pane = qobject_cast<QDockWidget*>(&bar)) {
        m_panes->KeepOnScreen(*pane);
    } else {
        KScreenFit::Keep(bar);
    }
}

void KFloatingBars::RaiseKeptAbove() {
    std::erase_if(m_keptAbove, [](const QPointer<QWidget>& window) { return window.isNull(); });
    for (const QPointer<QWidget>& window : m_keptAbove) {
        if (window->isVisible()) {
            window->raise();
        }
    }
}

void KFloatingBars::CheckMapsSoon() {
    if (!KXcbConnection()) {
        return;
    }
    m_mapChecksLeft = kMapChecks;
    m_quietChecks = 0;
    m_unmappedChecks.clear();
    if (!m_mapCheck.isActive()) {
        m_mapCheck.start();
    }
}

void KFloatingBars::CheckMaps() {
    xcb_connection_t* connection = KXcbConnection();
    if (!connection || !IsWindowUp() || (m_window.windowState() & Qt::WindowMinimized) || --m_mapChecksLeft < 0) {
        m_mapCheck.stop();
        return;
    }
    bool allShown = true;
    bool mapped = false;
    for (QWidget* bar : GetFloating()) {
        if (!IsNativelyShown(*bar) || IsDragged(*bar)) {
            continue;
        }
        if (!IsLost(connection, static_cast<xcb_window_t>(bar->winId()))) {
            m_unmappedChecks.erase(bar);
            // The window manager's frame round it is known once it is
            // mapped, and counts too.
            KeepOnScreen(*bar);
            continue;
        }
        allShown = false;
        if (++m_unmappedChecks[bar] >= kLostChecks) {
            m_unmappedChecks.erase(bar);
            Own(*bar);
            xcb_map_window(connection, static_cast<xcb_window_t>(bar->winId()));
            xcb_flush(connection);
            bar->raise();
            mapped = true;
        }
    }
    if (mapped) {
        RaiseKeptAbove();
    }
    m_quietChecks = allShown ? m_quietChecks + 1 : 0;
    if (m_quietChecks >= kQuietChecks) {
        m_mapCheck.stop();
    }
}
