#pragma once

#include <QString>

#include <string>

class QWidget;

// Where the keys go on the real display (platform/testing/kxinput.h).

// The focus is in the widget (or one of its children), and still is once
// the events that came after it went through and a moment later.
bool XFocusSettlesIn(const QWidget& widget);
// The focused widget's class and name, for a failure's message.
std::string DescribeFocus();
// Where the keys go, for a failure's message: the window Qt holds active,
// its focus window and focus widget, and the window the X server gives the
// input focus with the one the window manager names active.
std::string DescribeKeyRoute();
// The X server's part of it, for a program in a process of its own.
std::string DescribeXKeyRoute();
// The keys typed: the title of the modal dialog they opened, closed by its
// Cancel once the server shows it; empty when none opened.
QString XKeysOpenDialog(const QString& keys);
