#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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
