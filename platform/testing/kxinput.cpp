/*
 * Drives and inspects the real X display for tests. Pointer and key input runs through the xdotool
 * program, each run followed by a round trip so that Qt has handled the resulting events. Window
 * state is read over a second Xlib connection that belongs to the harness alone. Queries on
 * windows that may already be gone put in an error handler that ignores X errors and restore the
 * previous handler afterwards. Stacking order and frame geometry come from walking up to the
 * root's child that holds a window. XWaitFor polls a condition while handling Qt events, and the
 * other waits build on it.
 */
#include "platform/testing/kxinput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// xdotool with the commands given; its events are with the server when it
// returns.
void XDoTool(const QStringList& commands) {
    // Waits up to 30 s for xdotool to end; callers judge success by the effect they then wait for.
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), commands);
    tool.waitForFinished(30000);
    XRoundTrip();
}

QStringList MoveTo(const QPoint& global) {
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// The harness's own connection to the server, apart from Qt's.
Display* Server() {
    // Opened once, on the DISPLAY in the environment at the first call, and kept for the process;
    // null when no server answers, and each caller checks for that.
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// A window missing on the server is no failure of the harness.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The child of the root that holds the window: the frame the window manager
// put round it, or the window itself.
Window TopOf(Window window) {
    Display* display = Server();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Each step asks the server for the parent, freeing the child list every query returns; a
    // failed query, as for a destroyed window, gives 0.
    while (window && XQueryTree(display, window, &root, &parent, &children, &count)) {
        if (children) {
            XFree(children);
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
    return 0;
}
}  // namespace

void XRoundTrip() {
    QCoreApplication::processEvents();
    // Qt's own connection answers once the server has handled all it was
    // sent before; the events that came meanwhile are then delivered.
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

void XMoveTo(const QPoint& global) { XDoTool(MoveTo(global)); }

void XClick(const QPoint& global, Qt::MouseButton button) {
    // Maps Qt buttons to X button numbers: right is 3, middle is 2, and anything else is the left
    // button, 1.
    const int number = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    // A single xdotool run moves the pointer first, so the click lands at global.
    XDoTool(MoveTo(global) << QStringLiteral("click") << QString::number(number));
}

void XPress(const QPoint& global) { XDoTool(MoveTo(global) << QStringLiteral("mousedown") << QStringLiteral("1")); }

void XRelease(const QPoint& global) { XDoTool(MoveTo(global) << QStringLiteral("mouseup") << QStringLiteral("1")); }

void XDrag(const QPoint& from, const QPoint& to, int steps) {
    XPress(from);
    // At least one step; from (0,0) to (10,20) in 2 steps, for example, the pointer goes to (5,10)
    // and then to (10,20).
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        XMoveTo(from + (to - from) * i / steps);
    }
    XRelease(to);
}

void XKeys(const QString& keys) {
    // Key names are split on spaces, so "ctrl+s Return" types two keys in one run; empty parts
    // from repeated spaces are dropped.
    XDoTool(QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

bool XWaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // A condition that is already true returns at once, even with a timeout of 0; between checks,
    // Qt events are handled for up to 20 ms and the thread then sleeps 10 ms.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

QPoint XSteadyPoint(const QWidget& widget, const QPoint& local) {
    constexpr int kStillMs = 150;
    QPoint aim = widget.mapToGlobal(local);
    XWaitFor([&] {
        // A wait that is never satisfied serves as a 150 ms pause that keeps handling events; the
        // point counts as steady once two mapped positions 150 ms apart agree, as when the window
        // manager has stopped moving the window.
        XWaitFor([] { return false; }, kStillMs);
        const QPoint before = std::exchange(aim, widget.mapToGlobal(local));
        return before == aim;
    });
    // The last mapped point is returned even if the outer wait timed out.
    return aim;
}

bool XIsViewable(const QWidget& window) {
    Display* display = Server();
    // A window Qt has not yet created natively has no X window to ask about, and winId would
    // create one.
    if (!display || !window.window()->testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    // Errors such as BadWindow for a destroyed window are ignored, so the call returns false
    // instead of Xlib's default handler ending the process.
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes{};
    // Viewable needs the window and all its ancestors mapped, not just the window itself.
    const bool viewable = XGetWindowAttributes(display, window.window()->winId(), &attributes) &&
                          attributes.map_state == IsViewable;
    XSetErrorHandler(previous);
    return viewable;
}

bool XIsAbove(const QWidget& upper, const QWidget& lower) {
    Display* display = Server();
    // A window taken off the screen keeps its frame's place in the stack.
    if (!display || !XIsViewable(upper) || !XIsViewable(lower)) {
        return false;
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const Window upperTop = TopOf(upper.window()->winId());
    const Window lowerTop = TopOf(lower.window()->winId());
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool above = false;
    // The root's children come from the bottom of the stack to its top.
    if (upperTop && lowerTop && XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        const std::vector<Window> stack(children, children + count);
        const auto upperAt = std::ranges::find(stack, upperTop);
        const auto lowerAt = std::ranges::find(stack, lowerTop);
        // A later place in the list is higher in the stack; either frame missing from the list
        // gives false.
        above = upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
    }
    if (children) {
        XFree(children);
    }
    XSetErrorHandler(previous);
    return above;
}

QStringList XNetWmState(const QWidget& window) {
    Display* display = Server();
    QStringList names;
    if (!display || !window.window()->testAttribute(Qt::WA_WState_Created)) {
        return names;
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Reads up to 32 state atoms; each name loses its _NET_WM_STATE_ prefix, and the list is
    // sorted, so a maximized window reads, for example, as MAXIMIZED_HORZ MAXIMIZED_VERT.
    if (XGetWindowProperty(display, window.window()->winId(), XInternAtom(display, "_NET_WM_STATE", False), 0, 32,
                           False, XA_ATOM, &type, &format, &count, &left, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            names << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_STATE_"));
            XFree(name);
        }
    }
    if (data) {
        XFree(data);
    }
    XSetErrorHandler(previous);
    names.sort();
    return names;
}

QRect XFrameGeometry(const QWidget& window) {
    Display* display = Server();
    if (!display || !window.window()->testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    QRect frame;
    XWindowAttributes attributes{};
    // For a framed window, these attributes give the frame's position relative to the root.
    if (const Window top = TopOf(window.window()->winId()); top && XGetWindowAttributes(display, top, &attributes)) {
        // The frame's border, when it has one, is part of it.
        frame = QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                      attributes.height + 2 * attributes.border_width);
    }
    XSetErrorHandler(previous);
    return frame;
}

QRect XWindowGeometry(const QWidget& window) {
    Display* display = Server();
    // Unlike the other queries, this one takes the widget's own native window, not its top-level
    // window, and gives the client area without the frame.
    if (!display || !window.testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    QRect geometry;
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XGetWindowAttributes(display, window.winId(), &attributes) &&
        XTranslateCoordinates(display, window.winId(), attributes.root, 0, 0, &x, &y, &child)) {
        geometry = QRect(x, y, attributes.width, attributes.height);
    }
    XSetErrorHandler(previous);
    return geometry;
}

std::string XDescribeState(const QWidget& window) {
    const QRect frame = XFrameGeometry(window);
    return (QStringLiteral("state [%1], frame %2,%3 %4x%5")
                .arg(XNetWmState(window).join(QLatin1Char(' ')))
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height()))
        .toStdString();
}

// Asks the window manager, through _NET_WM_STATE client messages on the root, to add and then
// remove ABOVE on the window, waiting each time to see the state change; seeing both shows that
// the manager is handling the window's requests, and the window is left without ABOVE.
bool XWindowManagerSync(const QWidget& window) {
    Display* display = Server();
    if (!display || !window.window()->testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const auto ask = [display, &window](bool add) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window.window()->winId();
        event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        // l[0] is the action (1 adds, 0 removes), l[1] the state atom, and l[3] the source, 1 for
        // a normal application.
        event.xclient.data.l[0] = add ? 1 : 0;
        event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_ABOVE", False));
        event.xclient.data.l[3] = 1;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(display);
    };
    const auto above = [&window] { return XNetWmState(window).contains(QStringLiteral("ABOVE")); };
    ask(true);
    const bool raised = XWaitFor(above);
    ask(false);
    // The removal is waited for even when the addition timed out, so the state is put back either
    // way.
    return XWaitFor([&above] { return !above(); }) && raised;
}
