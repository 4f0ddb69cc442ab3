#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/system/kcommandlineinfo.h"
#include "platform/widgets/kshellstart.h"
#include "platform/widgets/ksingleinstance.h"

// A start of the program with these arguments, its channel named for this
// start alone: ctest runs the tests of a program side by side.
inline KShellStart TestShellStart(const char* program, const std::vector<std::string>& arguments) {
    static int starts = 0;
    return KShellStart(QStringLiteral("%1-test-%2-%3").arg(QString::fromLatin1(program)).arg(getpid()).arg(++starts),
                       KCommandLineInfo::Parse(arguments));
}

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
