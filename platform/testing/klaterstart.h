#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <chrono>
#include <future>

#include "platform/widgets/ksingleinstance.h"

// A later start of the program handing the path over: it sends from a
// thread of its own while this thread's event loop lets the running copy
// answer. True when the running copy took the path.
inline bool HandOverFromLaterStart(const KSingleInstance& channel, const QString& path) {
    std::future<bool> sent =
        std::async(std::launch::async, [&channel, path] { return channel.Send(path, 3000); });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The open waits for the next turn of the loop.
    QCoreApplication::processEvents();
    return sent.get();
}
