/*
 * Reads where the keyboard focus is on the real display, for tests and their failure messages.
 * XFocusSettlesIn waits until Qt's focus widget is inside a given widget and stays there. The
 * Describe functions report the route of keys as Qt sees it and as the X server and window manager
 * see it. XKeysOpenDialog types keys and captures the title of the modal dialog they bring up.
 * Waiting relies on XWaitFor and XRoundTrip from kxinput, while the X descriptions use a
 * short-lived Xlib connection of their own on DISPLAY.
 */
#include "platform/testing/kxfocus.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/testing/kxinput.h"
#include "platform/widgets/kcontrolid.h"

bool XFocusSettlesIn(const QWidget& widget) {
    const auto in = [&widget] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &widget || widget.isAncestorOf(focus));
    };
    // Still there a moment later: the window manager's activations, and
    // the program's answers to them, are through.
    constexpr int kTimeoutMs = 20000;
    constexpr int kQuietMs = 600;
    QElapsedTimer timer;
    timer.start();
    // Each round waits for the focus with what is left of the 20 s budget, then checks that it
    // holds; focus that leaves sends the loop back to wait for it again.
    while (XWaitFor(in, static_cast<int>(std::max<qint64>(0, kTimeoutMs - timer.elapsed())))) {
        // Lets events already on their way from the server arrive before the focus is checked for
        // holding.
        XRoundTrip();
        // XWaitFor is true when the focus left within 600 ms, so only a false result, with the
        // focus held the whole time, counts as settled.
        if (in() && !XWaitFor([&in] { return !in(); }, kQuietMs)) {
            return true;
        }
        // The quiet wait can carry the elapsed time past the budget; the loop then ends instead of
        // starting another round with no time left.
        if (timer.elapsed() > kTimeoutMs) {
            break;
        }
    }
    return false;
}

std::string DescribeFocus() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return "no focus";
    }
    return std::string(focus->metaObject()->className()) + " \"" + focus->objectName().toStdString() + "\"";
}

namespace {
// Like DescribeFocus, but for any object, null included, adding the X window id in hex for a
// QWindow that already has a native handle; asking winId without that check would create one.
std::string Describe(const QObject* object) {
    if (!object) {
        return "none";
    }
    std::string text =
        std::string(object->metaObject()->className()) + " \"" + object->objectName().toStdString() + "\"";
    if (const auto* window = qobject_cast<const QWindow*>(object); window && window->handle()) {
        text += " (X window 0x" + QString::number(window->winId(), 16).toStdString() + ")";
    }
    return text;
}

// An X window by its id, and the title of the client it is or is in.
std::string DescribeXWindow(Display* display, Window window) {
    // None and PointerRoot are special focus values XGetInputFocus can return, not windows to
    // query.
    if (window == None) {
        return "none";
    }
    if (window == PointerRoot) {
        return "pointer root";
    }
    std::string text = "0x" + QString::number(window, 16).toStdString();
    // Walks up the parents until one has a WM_NAME, stopping after the child of the root or on a
    // failed query; only the first name found is appended after the id.
    for (Window current = window; current;) {
        char* name = nullptr;
        if (XFetchName(display, current, &name) && name) {
            text += std::string(" \"") + name + "\"";
            XFree(name);
            break;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count)) {
            break;
        }
        if (children) {
            XFree(children);
        }
        current = parent == root ? 0 : parent;
    }
    return text;
}
}  // namespace

std::string DescribeKeyRoute() {
    return "Qt: active window " + Describe(QApplication::activeWindow()) + ", focus window " +
           Describe(QGuiApplication::focusWindow()) + ", focus widget " + Describe(QApplication::focusWidget()) + "; " +
           DescribeXKeyRoute();
}

std::string DescribeXKeyRoute() {
    // Opens its own connection on DISPLAY rather than using Qt's, so it also serves a program that
    // has no Qt application.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return "X: no connection";
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    std::string text = "X: input focus " + DescribeXWindow(display, focus);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // The root's _NET_ACTIVE_WINDOW names the window the window manager holds active; Xlib returns
    // 32-bit property items as longs, hence the read as long.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        data && count == 1) {
        text += ", window manager's active window " +
                DescribeXWindow(display, static_cast<Window>(*reinterpret_cast<const long*>(data)));
    }
    if (data) {
        XFree(data);
    }
    XCloseDisplay(display);
    return text;
}

QString XKeysOpenDialog(const QString& keys) {
    QString title;
    // The dialog runs its own loop inside the key's handling.
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&title] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Acts once: a title already taken, or a dialog the server does not yet show, makes the
        // tick do nothing.
        if (!dialog || !title.isEmpty() || !XIsViewable(*dialog)) {
            return;
        }
        title = dialog->windowTitle();
        // Clicking the dialog's own Cancel control runs its handling; reject is the fallback when
        // there is none.
        if (auto* cancel = FindControl<QPushButton>(dialog, kIdCancel)) {
            cancel->click();
        } else {
            dialog->reject();
        }
    });
    closer.start();
    XKeys(keys);
    // Ends when a title was taken and no modal widget is left, or when XWaitFor's default time
    // runs out; the title stays empty if no dialog appeared.
    XWaitFor([&title] { return !title.isEmpty() && !QApplication::activeModalWidget(); });
    return title;
}
