/*
 * Starts a program in a process of its own on the test display, with leak reports off and its
 * output and error merged, and finds its windows by asking the X server over a short-lived
 * connection per question. FindWindows reads the window manager's client list and keeps the
 * viewable windows whose _NET_WM_PID is the running process's id and whose title holds the text.
 * FindWindow, WaitForWindow, Close and DescribeWindows all build on it. Close sends the delete
 * request a window manager's close button sends, then waits for the exit.
 */
#include "platform/testing/kxprogram.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sched.h>

#include <utility>

#include "platform/testing/kxdisplay.h"

namespace {
// A connection of the program's own for the time of one question.
class KXConnection {
public:
    // The connection stays null when the display cannot be opened; FindWindows checks for that.
    KXConnection() : m_display(XOpenDisplay(KXDisplay::Get().GetName().toLocal8Bit().constData())) {}
    ~KXConnection() {
        if (m_display) {
            XCloseDisplay(m_display);
        }
    }
    KXConnection(const KXConnection&) = delete;
    KXConnection& operator=(const KXConnection&) = delete;
    Display* Get() const { return m_display; }

private:
    Display* m_display;
};

// Installed while windows are read: a window can go between reading the list and asking for its
// properties, and Xlib's default handler would end the test on that error.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A property of a window read whole; empty when it has none.
QByteArray Property(Display* display, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    QByteArray value;
    // Offset and length count 4-byte units, so up to 65536 of them are read, without deleting the
    // property.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 65536, False, type, &actual,
                           &format, &count, &left, &data) == Success &&
        data) {
        // With format 32, Xlib hands each item over as a C long, so three items on a 64-bit system
        // take 3 × 8 = 24 bytes, not 12.
        value = QByteArray(reinterpret_cast<const char*>(data),
                           static_cast<int>(count * (format == 32 ? sizeof(long) : format / 8)));
    }
    if (data) {
        XFree(data);
    }
    return value;
}
}  // namespace

KXProgram::KXProgram(QString path, QStringList arguments)
    : m_path(std::move(path)), m_arguments(std::move(arguments)) {
    QProcessEnvironment environment = KXDisplay::Get().GetEnvironment();
    // What the program leaves allocated at its exit is not what these tests
    // look at; its exit code is.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

KXProgram::~KXProgram() {
    // Waits after the kill so the child is gone before the QProcess is destroyed.
    if (IsRunning()) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool KXProgram::Start() {
    m_process.start(m_path, m_arguments);
    return m_process.waitForStarted(30000);
}

bool KXProgram::IsRunning() const { return m_process.state() != QProcess::NotRunning; }

void KXProgram::SetProcessor(int processor) {
    // The modifier runs in the child between fork and exec, so only the child is pinned; pid 0
    // there means the calling process.
    m_process.setChildProcessModifier([processor] {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(processor, &set);
        sched_setaffinity(0, sizeof(set), &set);
    });
}

unsigned long KXProgram::FindWindow(const QString& titlePart) const {
    const auto found = FindWindows(titlePart);
    // 0 for none, since X never gives a window that id.
    return found.isEmpty() ? 0 : found.front().first;
}

QString KXProgram::DescribeWindows() const {
    QStringList windows;
    for (const auto& [id, title] : FindWindows(QString())) {
        windows << QStringLiteral("0x%1 \"%2\"").arg(id, 0, 16).arg(title);
    }
    return windows.isEmpty() ? QStringLiteral("none") : windows.join(QStringLiteral(", "));
}

QList<std::pair<unsigned long, QString>> KXProgram::FindWindows(const QString& titlePart) const {
    QList<std::pair<unsigned long, QString>> found;
    KXConnection connection;
    Display* display = connection.Get();
    if (!display) {
        return found;
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    // The windows the window manager manages, each with its process id.
    const QByteArray list = Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
    const auto* windows = reinterpret_cast<const Window*>(list.constData());
    // Compared as a long because each format-32 _NET_WM_PID item comes back as one; the id is 0
    // before a start.
    const auto pid = static_cast<long>(m_process.processId());
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (size_t i = 0; i < list.size() / sizeof(Window); ++i) {
        const QByteArray owner = Property(display, windows[i], "_NET_WM_PID", XA_CARDINAL);
        // Skips windows without the property and those of other processes.
        if (owner.size() < static_cast<int>(sizeof(long)) || *reinterpret_cast<const long*>(owner.constData()) != pid) {
            continue;
        }
        const QString title = QString::fromUtf8(Property(display, windows[i], "_NET_WM_NAME", utf8));
        XWindowAttributes attributes{};
        // An empty titlePart matches every title, which DescribeWindows relies on.
        if (title.contains(titlePart) && XGetWindowAttributes(display, windows[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found.append({windows[i], title});
        }
    }
    XSetErrorHandler(previous);
    return found;
}

bool KXProgram::WaitForWindow(const QString& titlePart, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (IsRunning() && timer.elapsed() < timeoutMs) {
        if (FindWindow(titlePart)) {
            return true;
        }
        // Acts as a 100 ms pause that ends early when the process exits, so the loop stops at
        // once.
        m_process.waitForFinished(100);
    }
    return false;
}

bool KXProgram::Close(const QString& titlePart, int timeoutMs) {
    const Window window = FindWindow(titlePart);
    if (window) {
        KXConnection connection;
        Display* display = connection.Get();
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        // The message goes straight to the window with an empty event mask, so only its client
        // gets it; XSync sends it before the connection closes.
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &close);
        XSync(display, False);
    }
    m_process.waitForFinished(timeoutMs);
    // False when no window was found, even if the process has exited.
    return window && !IsRunning() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

int KXProgram::GetExitCode() const { return m_process.exitCode(); }

QString KXProgram::GetOutput() {
    // readAll drains only what is new, so the text read before is kept in m_output and each call
    // adds to it.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}
