#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The application's connection to the X server: null off the xcb platform.
inline xcb_connection_t* KXcbConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A reply of the X server, which the asker frees.
template <typename Reply>
using KXcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of the name; XCB_ATOM_NONE where it is asked only if it exists
// and no client has made it yet.
inline xcb_atom_t KXcbAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = true) {
    const KXcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, onlyIfExists ? 1 : 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return atom ? atom->atom : XCB_ATOM_NONE;
}

// The 32-bit items (atoms, windows, numbers) of a window's property of the
// type, at most count of them; none where the window has no such property.
inline std::vector<uint32_t> KXcbProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                            xcb_atom_t type, uint32_t count) {
    if (property == XCB_ATOM_NONE) {
        return {};
    }
    const KXcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}
