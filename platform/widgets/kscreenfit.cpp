#include "platform/widgets/kscreenfit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "platform/widgets/kxcbconnection.h"

namespace {
// The start that keeps an extent inside [low, high) where it fits, at the
// low end where it does not.
int Fitted(int start, int extent, int low, int high) {
    return std::max(low, std::min(start, high - extent));
}
}  // namespace

std::optional<QRect> KScreenFit::Stands(const QWidget& window) {
    xcb_connection_t* connection = KXcbConnection();
    if (!connection || !window.windowHandle() || !window.windowHandle()->handle()) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const KXcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    const KXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !geometry) {
        return std::nullopt;
    }
    const KXcbReply<xcb_translate_coordinates_reply_t> translated(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!translated) {
        return std::nullopt;
    }
    return QRect(translated->dst_x, translated->dst_y, geometry->width, geometry->height);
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
    const QRect inner = window.geometry();
    const QRect frame = window.frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QRect area = screen->availableGeometry().marginsRemoved(margins);
    const QSize size = geometry.size().boundedTo(area.size()).expandedTo(window.minimumSize());
    return QRect(QPoint(Fitted(geometry.x(), size.width(), area.left(), area.right() + 1),
                        Fitted(geometry.y(), size.height(), area.top(), area.bottom() + 1)),
                 size);
}

void KScreenFit::Keep(QWidget& window, const QPoint* on) {
    // Qt reads a window's place from the server when the server reports a
    // move, and reads a wrong one while the window manager takes the window
    // into a frame it has not placed yet (a window moved as it is mapped).
    // Where the window stands counts then: the user sees it there, and a
    // layout saved keeps it there.
    QRect geometry = window.geometry();
    const std::optional<QRect> stands = Stands(window);
    if (stands) {
        geometry.moveTopLeft(stands->topLeft());
    }
    Place(window, Inside(window, geometry, on));
}

void KScreenFit::Place(QWidget& window, const QRect& geometry) {
    const std::optional<QRect> stands = Stands(window);
    if (stands && *stands != window.geometry()) {
        AskPlace(window, geometry);
    } else if (geometry != window.geometry()) {
        window.setGeometry(geometry);
    }
}

void KScreenFit::Learn(QWidget& window) {
    // Through Qt, not the server: the window already stands there, so the
    // request changes nothing on the screen, and Qt knows the place at once.
    const std::optional<QRect> stands = Stands(window);
    if (stands && *stands != window.geometry()) {
        window.setGeometry(*stands);
    }
}

void KScreenFit::Resize(QWidget& window, const QSize& size) {
    QRect geometry(window.geometry().topLeft(), size);
    if (const std::optional<QRect> stands = Stands(window)) {
        geometry.moveTopLeft(stands->topLeft());
    }
    const QRect inside = Inside(window, geometry);
    // While the window manager takes a window in, Qt's own window may still
    // hold the place it was made at, which a resize alone sends to the
    // server with the new size: the place goes along.
    if (QWindow* handle = window.windowHandle()) {
        handle->setGeometry(inside);
    }
    window.setGeometry(inside);
}
