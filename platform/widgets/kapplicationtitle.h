#pragma once

#include <QString>

// The program's title: the caption of message boxes that name none and the
// name printed documents take. It is kept here rather than as Qt's
// application display name, which the window system would append to every
// window title ("Layplan - Corvane排料9.2 — Corvane排料").
namespace KApplicationTitle {

void Set(const QString& title);
// The title set; Qt's application name while none is.
QString Get();

}  // namespace KApplicationTitle
