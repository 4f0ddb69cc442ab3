#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The application's connection to the X server: null off the xcb platform.
inline xcb_connection_t* KXcbConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A reply of the X server, which the asker frees.
template <typename Reply>
using KXcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
