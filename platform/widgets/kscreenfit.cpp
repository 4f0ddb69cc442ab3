#include "platform/widgets/kscreenfit.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/widgets/kxcbconnection.h"

namespace {
// A place and size the program asked of the window manager, the size the
// window had on the server then, and when. While it still has that size,
// the request is on its way: the user is about to see the window as asked,
// and asking the old geometry again would undo the request. (Its place is no
// sign: the window manager moves a window as it takes it into its frame.)
// Once the server shows another size (the answer, or the user's own) the
// server counts; a window manager that never answers is believed after a
// while.
const char* const kAskedPlace = "vzAskedPlace";
const char* const kAskedFrom = "vzAskedFrom";
const char* const kAskedAt = "vzAskedAt";
constexpr qint64 kAskMs = 5000;

// Where the window's own window stands on the server, mapped or not, and
// whether it is viewable there.
struct OnServer {
    QRect geometry;
    bool viewable = false;
};

std::optional<OnServer> ReadServer(const QWidget& window) {
    xcb_connection_t* connection = KXcbConnection();
    if (!connection || !window.windowHandle() || !window.windowHandle()->handle()) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const KXcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    const KXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!attributes || !geometry) {
        return std::nullopt;
    }
    const KXcbReply<xcb_translate_coordinates_reply_t> translated(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!translated) {
        return std::nullopt;
    }
    return OnServer{QRect(translated->dst_x, translated->dst_y, geometry->width, geometry->height),
                    attributes->map_state == XCB_MAP_STATE_VIEWABLE};
}

// The frame the window manager puts round the window, as it says on the
// window (_NET_FRAME_EXTENTS); Qt's own reading where it says nothing. Qt
// reads the frame's size on the server against its own idea of the
// window's size, which differ while either is being changed.
QMargins FrameMargins(const QWidget& window) {
    xcb_connection_t* connection = KXcbConnection();
    if (connection && window.windowHandle() && window.windowHandle()->handle()) {
        // Left, right, top, bottom.
        const std::vector<uint32_t> sides =
            KXcbProperty32(connection, static_cast<xcb_window_t>(window.winId()),
                           KXcbAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
        if (sides.size() == 4) {
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                            static_cast<int>(sides[3]));
        }
    }
    const QRect inner = window.geometry();
    const QRect frame = window.frameGeometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

bool IsOnItsWay(const QWidget& window, const QSize& onServer) {
    const QVariant asked = window.property(kAskedPlace);
    return asked.isValid() && onServer != asked.toRect().size() && onServer == window.property(kAskedFrom).toSize() &&
           QDateTime::currentMSecsSinceEpoch() - window.property(kAskedAt).toLongLong() < kAskMs;
}

void Asked(QWidget& window, const QRect& geometry, const QRect& from) {
    // Only a size can be seen to arrive.
    if (geometry.size() == from.size()) {
        window.setProperty(kAskedPlace, QVariant());
        return;
    }
    // A request following one still on its way keeps the size both left.
    const bool onItsWay = IsOnItsWay(window, from.size());
    window.setProperty(kAskedPlace, geometry);
    if (!onItsWay) {
        window.setProperty(kAskedFrom, from.size());
        window.setProperty(kAskedAt, QDateTime::currentMSecsSinceEpoch());
    }
}

// The start that keeps an extent inside [low, high) where it fits, at the
// low end where it does not.
int Fitted(int start, int extent, int low, int high) {
    return std::max(low, std::min(start, high - extent));
}
}  // namespace

std::optional<QRect> KScreenFit::Stands(const QWidget& window) {
    const std::optional<OnServer> server = ReadServer(window);
    if (!server || !server->viewable) {
        return std::nullopt;
    }
    return server->geometry;
}

void KScreenFit::AskPlace(const QWidget& window, const QRect& geometry) {
    xcb_connection_t* connection = KXcbConnection();
    if (!connection) {
        return;
    }
    const uint32_t values[] = {static_cast<uint32_t>(geometry.x()), static_cast<uint32_t>(geometry.y()),
                               static_cast<uint32_t>(geometry.width()), static_cast<uint32_t>(geometry.height())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
}

QRect KScreenFit::Inside(const QWidget& window, QRect geometry, const QPoint* on) {
    const QScreen* screen = QGuiApplication::screenAt(on ? *on : geometry.center());
    if (!screen) {
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return geometry;
    }
    const QRect area = screen->availableGeometry().marginsRemoved(FrameMargins(window));
    const QSize size = geometry.size().boundedTo(area.size()).expandedTo(window.minimumSize());
    return QRect(QPoint(Fitted(geometry.x(), size.width(), area.left(), area.right() + 1),
                        Fitted(geometry.y(), size.height(), area.top(), area.bottom() + 1)),
                 size);
}

void KScreenFit::Keep(QWidget& window, const QPoint* on) {
    Place(window, Inside(window, Seen(window), on));
}

QRect KScreenFit::Seen(QWidget& window) {
    const std::optional<OnServer> server = ReadServer(window);
    if (!server || !server->viewable) {
        return window.geometry();
    }
    if (IsOnItsWay(window, server->geometry.size())) {
        return window.property(kAskedPlace).toRect();
    }
    window.setProperty(kAskedPlace, QVariant());
    return server->geometry;
}

void KScreenFit::Place(QWidget& window, const QRect& geometry) {
    const std::optional<OnServer> server = ReadServer(window);
    // Qt knows at once what it asked; it asks for nothing where it believes
    // the window stands already, so the server is asked too.
    if (geometry != window.geometry()) {
        window.setGeometry(geometry);
    }
    if (server && server->geometry != geometry) {
        if (server->viewable) {
            AskPlace(window, geometry);
        }
        Asked(window, geometry, server->geometry);
    }
}

void KScreenFit::Learn(QWidget& window) {
    // Through Qt, not the server: the window already stands there (or is
    // about to), so the request changes nothing on the screen, and Qt knows
    // the place at once.
    const QRect seen = Seen(window);
    if (seen != window.geometry()) {
        window.setGeometry(seen);
    }
}

void KScreenFit::Resize(QWidget& window, const QSize& size) {
    const QRect inside = Inside(window, QRect(Seen(window).topLeft(), size));
    // While the window manager takes a window in, Qt's own window may still
    // hold the place it was made at, which a resize alone sends to the
    // server with the new size: the place goes along.
    const std::optional<OnServer> server = ReadServer(window);
    if (QWindow* handle = window.windowHandle()) {
        handle->setGeometry(inside);
    }
    window.setGeometry(inside);
    if (server && server->geometry != inside) {
        Asked(window, inside, server->geometry);
    }
}
