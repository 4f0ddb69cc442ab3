/*
 * Each call moves its task into a queued invocation on the application object, leaving the
 * caller's copy empty.
 */
#include "apps/traceboard/widgets/traceboardguiposter.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

CGuiPoster TraceboardGuiPoster() {
    return [](std::function<void()> task) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                  Qt::QueuedConnection);
    };
}
