#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <string>

class QWidget;

// Real input through the X server, as a hand gives it (xdotool, which sends
// it with the XTest extension): it reaches whatever window the server
// routes it to, grabs and modal blocks included, unlike events sent to a
// widget. Points are global screen pixels. Each call returns once the server
// has the events and the application has run its event loop over them.
void XMoveTo(const QPoint& global);
void XClick(const QPoint& global, Qt::MouseButton button = Qt::LeftButton);
// The left button pressed, or released, there.
void XPress(const QPoint& global);
void XRelease(const QPoint& global);
// A left-button drag in even steps.
void XDrag(const QPoint& from, const QPoint& to, int steps = 10);
// Keys by xdotool's names, several separated by spaces: "e", "F12",
// "Escape", "ctrl+s".
void XKeys(const QString& keys);

// The global point of a point of the widget once the widget stays put
// there (a window lays its docks and bars anew for a while after it shows
// or after one leaves): where a hand aims at what it sees.
QPoint XSteadyPoint(const QWidget& widget, const QPoint& local);
// Runs the event loop until the condition holds (true) or the time is up.
bool XWaitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
// The application and the X server in step: what each sent the other has
// been handled.
void XRoundTrip();

// Asked of the X server: the widget's window exists, mapped and viewable.
bool XIsViewable(const QWidget& window);
// Asked of the X server: upper's frame stands above lower's in the stacking
// order of the screen.
bool XIsAbove(const QWidget& upper, const QWidget& lower);
// Asked of the X server: the window's _NET_WM_STATE, by the atoms' names
// without their common start ("MAXIMIZED_HORZ", "FULLSCREEN"), sorted.
QStringList XNetWmState(const QWidget& window);
// Asked of the X server: where the window's frame (the window manager's,
// or the window itself without one) stands on the screen.
QRect XFrameGeometry(const QWidget& window);
// Asked of the X server: where the window's own window stands on the screen
// (inside any frame) and how large it is.
QRect XWindowGeometry(const QWidget& window);
// Both, for a failure message: "state [FULLSCREEN], frame 0,0 1366x768".
std::string XDescribeState(const QWidget& window);
// The window manager has handled every request made so far about the
// window: it is asked to put the window above others and back, which it
// answers in order, after them.
bool XWindowManagerSync(const QWidget& window);
