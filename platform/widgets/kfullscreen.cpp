#include "platform/widgets/kfullscreen.h"

#include <QWidget>
#include <QWindow>

#include <optional>

#include "platform/widgets/kscreenfit.h"
#include "platform/widgets/kxcbconnection.h"

namespace {
// The states the window manager gives and takes; the window's being active
// is kept as it is.
constexpr Qt::WindowStates kPlaced = Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized;
// How often the X server is read while the window manager answers, how
// long it is waited for (a loaded machine's window manager is slow), and
// how often a change is asked again of one that keeps answering otherwise.
constexpr int kSettleStepMs = 20;
constexpr int kSettleMs = 5000;
constexpr int kMostAsks = 4;

// The window as the X server shows it.
struct Shown {
    bool fullScreen = false;
    bool maximised = false;
    QRect geometry;
};

struct Atoms {
    xcb_atom_t state;
    xcb_atom_t fullScreen;
    xcb_atom_t wide;
    xcb_atom_t tall;
};

// The application keeps one connection.
const Atoms& GetAtoms(xcb_connection_t* connection) {
    static const Atoms atoms{KXcbAtom(connection, "_NET_WM_STATE", false),
                             KXcbAtom(connection, "_NET_WM_STATE_FULLSCREEN", false),
                             KXcbAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ", false),
                             KXcbAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT", false)};
    return atoms;
}

bool IsOnX(const QWidget& window) {
    return KXcbConnection() && window.windowHandle() && window.windowHandle()->handle();
}

// None off X and for a window the server does not show.
std::optional<Shown> ReadShown(const QWidget& window) {
    const std::optional<QRect> stands = KScreenFit::Stands(window);
    if (!stands) {
        return std::nullopt;
    }
    xcb_connection_t* connection = KXcbConnection();
    const Atoms& atoms = GetAtoms(connection);
    const auto id = static_cast<xcb_window_t>(window.winId());
    Shown shown;
    shown.geometry = *stands;
    bool wide = false;
    bool tall = false;
    for (const xcb_atom_t atom : KXcbProperty32(connection, id, atoms.state, XCB_ATOM_ATOM, 32)) {
        shown.fullScreen = shown.fullScreen || atom == atoms.fullScreen;
        wide = wide || atom == atoms.wide;
        tall = tall || atom == atoms.tall;
    }
    shown.maximised = wide && tall;
    return shown;
}

// The window manager asked to add the states to a mapped window, or to
// take them off (for one not mapped Qt writes the property itself).
void AskState(const QWidget& window, bool add, xcb_atom_t first, xcb_atom_t second = XCB_ATOM_NONE) {
    xcb_connection_t* connection = KXcbConnection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = GetAtoms(connection).state;
    message.data.data32[0] = add ? 1 : 0;
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
}  // namespace

KFullScreen::KFullScreen(QWidget& window) : m_window(window) {
    m_settle.setInterval(kSettleStepMs);
    QObject::connect(&m_settle, &QTimer::timeout, [this] { Settle(); });
}

void KFullScreen::Enter() {
    if (m_on) {
        return;
    }
    // A window still on its way back from full screen keeps what it left.
    if (!IsSettling()) {
        m_before = m_window.windowState() & Qt::WindowMaximized;
        m_normal = m_window.geometry();
    }
    m_on = true;
    Change();
}

void KFullScreen::Leave() {
    if (!m_on) {
        return;
    }
    m_on = false;
    Change();
}

Qt::WindowStates KFullScreen::Wanted() const {
    return m_on ? m_before | Qt::WindowFullScreen : m_before;
}

void KFullScreen::Change() {
    m_asked = 0;
    Ask();
    if (KXcbConnection()) {
        m_settling.start();
        m_settle.start();
    }
}

void KFullScreen::Ask() {
    ++m_asked;
    const bool maximised = (m_before & Qt::WindowMaximized) != 0;
    m_window.setWindowState((m_window.windowState() & ~kPlaced) | Wanted());
    // Qt asks the window manager only for what it believes differs, and a
    // state reported late makes it believe wrongly: the state is asked for
    // outright too (what the window has already, asked again, changes
    // nothing). Out of full screen first, so that the window manager gives
    // the window back as it took it.
    const bool mapped = IsOnX(m_window) && m_window.isVisible();
    if (mapped) {
        const Atoms& atoms = GetAtoms(KXcbConnection());
        AskState(m_window, m_on, atoms.fullScreen);
        if (!m_on) {
            AskState(m_window, maximised, atoms.wide, atoms.tall);
        }
    }
    if (!m_on && !maximised) {
        m_window.setGeometry(m_normal);
        // Likewise Qt asks for no place where it believes the window stands.
        if (mapped) {
            KScreenFit::AskPlace(m_window, m_normal);
        }
    }
}

void KFullScreen::Settle() {
    const std::optional<Shown> shown = ReadShown(m_window);
    if (!shown || !m_window.isVisible() || m_settling.elapsed() > kSettleMs) {
        m_settle.stop();
        return;
    }
    if (shown->fullScreen != m_on) {
        return;  // not yet answered
    }
    // Out of full screen, the window is given back as it was, or asked
    // again (a few times: a window manager may refuse).
    const bool maximised = (m_before & Qt::WindowMaximized) != 0;
    if (!m_on && (shown->maximised != maximised || (!maximised && shown->geometry != m_normal))) {
        if (m_asked < kMostAsks) {
            Ask();
        }
        return;
    }
    m_settle.stop();
}
