/*
 * Keeps the title in a function-local static; setting it empty makes Get return Qt's display name
 * again.
 */
#include "platform/widgets/kapplicationtitle.h"

#include <QGuiApplication>

namespace {
QString& Title() {
    static QString title;
    return title;
}
}  // namespace

namespace KApplicationTitle {

void Set(const QString& title) { Title() = title; }

QString Get() { return Title().isEmpty() ? QGuiApplication::applicationDisplayName() : Title(); }

}  // namespace KApplicationTitle
