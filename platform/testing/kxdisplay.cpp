/*
 * Gives each test process a real X display: a singleton built on first use makes a temporary HOME
 * with a .config folder and an owner-only runtime folder. It then spawns Xvfb, reads back the
 * display number Xvfb chose, exports DISPLAY and the XDG variables, and spawns openbox, waiting
 * until openbox names itself on the root window. Any failure leaves a reason in m_failure and
 * stops whatever did start, so IsUp and GetFailure report it. A gtest environment registered at
 * static initialisation stops the display after the last test, dropping the Qt application's
 * connection first. EnsureXDisplayApplication is the entry point for a test: it starts the
 * display, points Qt and QSettings at it and creates the widget application.
 */
#include "platform/testing/kxdisplay.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/kwidgettestapplication.h"

namespace {
// Bounds both the wait for Xvfb's display number and the wait for openbox's root-window check;
// past it the start counts as failed.
constexpr auto kStartLimit = std::chrono::seconds(30);

// Runs the program with the arguments in a child that ends with this
// process; keepFd stays open in the child. -1 when it cannot start.
pid_t Spawn(const QString& program, const QStringList& arguments, int keepFd = -1) {
    // The byte arrays are built before fork and kept alive in texts, because argv only points into
    // their data.
    std::vector<QByteArray> texts{program.toLocal8Bit()};
    for (const QString& argument : arguments) {
        texts.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    // Recorded before fork so the child can tell whether its parent died before prctl took effect.
    const pid_t parent = getpid();
    const pid_t child = fork();
    // In the parent this is the child's pid, or -1 when fork failed.
    if (child != 0) {
        return child;
    }
    // A test that dies (a crash is what these tests look for) leaves no
    // server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal only covers a parent that dies after prctl; a parent that died earlier
    // shows up as a different parent pid, and the child then exits instead of running on.
    if (getppid() != parent) {
        _exit(127);
    }
    // Its talk would mix with the test's output.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // Every inherited descriptor above stderr up to 1023 is closed, except keepFd, which Xvfb
    // needs for writing its display number.
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
        if (fd != keepFd) {
            close(fd);
        }
    }
    execv(argv[0], argv.data());
    _exit(127);
}

// Sends SIGTERM and polls up to 100 times, 20 ms apart (about two seconds), before SIGKILL and a
// blocking wait. The pid is reset to -1, so a second call, as from the destructor after TearDown's
// Stop, does nothing.
void End(pid_t& child) {
    if (child <= 0) {
        return;
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        // With WNOHANG a still running child gives 0; any other result ends the wait.
        if (waitpid(child, nullptr, WNOHANG) != 0) {
            child = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    child = -1;
}

// True only when this call reaps the exited child; a running child gives 0 and an error gives -1,
// both false.
bool Exited(pid_t child) { return waitpid(child, nullptr, WNOHANG) == child; }

// After the last test: the application goes before its display.
class KXDisplayEnvironment : public testing::Environment {
public:
    void TearDown() override;
};

// Lets TearDown stop the display only when some test asked for it, instead of having Get start one
// just to stop it.
bool g_started = false;

// Registering at namespace scope makes gtest run TearDown in every test program that links this
// file; gtest owns the environment object.
const testing::Environment* const kXDisplayEnvironment =
    testing::AddGlobalTestEnvironment(new KXDisplayEnvironment);
}  // namespace

void KXDisplayEnvironment::TearDown() {
    if (g_started) {
        KXDisplay::Get().Stop();
    }
}

KXDisplay& KXDisplay::Get() {
    // Built on the first call and destroyed at exit, where the destructor stops anything still
    // running.
    static KXDisplay display;
    return display;
}

KXDisplay::KXDisplay() {
    g_started = true;
    Start();
}

KXDisplay::~KXDisplay() { Stop(); }

void KXDisplay::Start() {
    m_home = std::make_unique<QTemporaryDir>();
    // The runtime folder is limited to its owner, as programs expect of XDG_RUNTIME_DIR; any
    // failure here starts no process.
    if (!m_home->isValid() || !QDir(m_home->path()).mkpath(QStringLiteral(".config")) ||
        !QDir(m_home->path()).mkpath(QStringLiteral("runtime")) ||
        !QFile::setPermissions(GetRuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        m_failure = QStringLiteral("no fresh HOME could be made");
        return;
    }
    // The window manager is tried only when the server came up; either failure has already set
    // m_failure, and Stop ends whichever processes did start.
    if (!StartServer() || !StartWindowManager()) {
        Stop();
    }
}

bool KXDisplay::StartServer() {
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) {
        m_failure = QStringLiteral("no X server can be started: Xvfb is not installed (package xvfb)");
        return false;
    }
    // fds[0] is read here; the number of fds[1] is passed to Xvfb through -displayfd, and Spawn
    // keeps it open in the child.
    int fds[2];
    if (pipe(fds) != 0) {
        m_failure = QStringLiteral("no X server can be started: no pipe for its display number");
        return false;
    }
    // The server writes the display number it took to the pipe once it
    // accepts connections.
    m_server = Spawn(server,
                     {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")},
                     fds[1]);
    // With the parent's write end closed, read returns 0 once Xvfb closes its end or dies, instead
    // of waiting for a writer that never comes.
    close(fds[1]);
    QByteArray number;
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    // Reads until a newline ends the number, the pipe closes or fails, the spawn failed, or the
    // limit passes; each poll waits at most 200 ms, so the limit is checked often.
    while (m_server > 0 && !number.endsWith('\n') && std::chrono::steady_clock::now() < limit) {
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, 200) > 0) {
            char text[16];
            const ssize_t read = ::read(fds[0], text, sizeof text);
            if (read <= 0) {
                break;
            }
            number.append(text, read);
        }
    }
    close(fds[0]);
    if (m_server <= 0 || !number.endsWith('\n')) {
        m_failure = QStringLiteral("no X server can be started: Xvfb gave no display number");
        return false;
    }
    // A reply of "99\n", for example, gives the name ":99".
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool KXDisplay::StartWindowManager() {
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (manager.isEmpty()) {
        m_failure = QStringLiteral("no window manager can be started: openbox is not installed (package openbox)");
        return false;
    }
    // Set in this process before openbox is spawned, so openbox inherits them, and later
    // XOpenDisplay(nullptr) calls and Qt find the same display and HOME.
    qputenv("DISPLAY", m_name.toLocal8Bit());
    qputenv("HOME", GetHome().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", GetConfigHome().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", GetRuntimeDir().toLocal8Bit());
    m_windowManager = Spawn(manager, {QStringLiteral("--sm-disable")});
    // A separate Xlib connection used only to watch the root window.
    Display* display = XOpenDisplay(m_name.toLocal8Bit().constData());
    if (!display) {
        m_failure = QStringLiteral("the X server on %1 takes no connection").arg(m_name);
        return false;
    }
    // A manager that runs names itself on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool managed = false;
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    // Polls every 50 ms until the property holds one window, openbox exits, or the limit passes.
    while (!managed && !Exited(m_windowManager) && std::chrono::steady_clock::now() < limit) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &left, &data) == Success) {
            // An absent property still gives Success but a count of 0, so only a count of 1 means
            // a manager is running.
            managed = count == 1;
        }
        if (data) {
            XFree(data);
        }
        if (!managed) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    XCloseDisplay(display);
    if (!managed) {
        m_failure = QStringLiteral("openbox did not start on %1").arg(m_name);
        // The pid is dropped so Stop, which Start calls next, does not signal it; the server is
        // still ended there.
        m_windowManager = -1;
        return false;
    }
    return true;
}

void KXDisplay::Stop() {
    // The application's connection to the server goes first: a lost one
    // ends the process.
    if (QCoreApplication::instance() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Only an xcb application is reset here; an application on another platform is left alone.
        WidgetTestApplication().reset();
    }
    // The window manager ends before the server it is a client of.
    End(m_windowManager);
    End(m_server);
}

void KXDisplay::HoldWindowManagerBack(std::chrono::milliseconds time) const {
    // SIGSTOP freezes openbox; nothing happens if it was never started or the signal fails.
    if (m_windowManager <= 0 || ::kill(m_windowManager, SIGSTOP) != 0) {
        return;
    }
    // The detached thread holds its own copies of the pid and the time, so it never touches this
    // object, and it sends SIGCONT when the time is up whether or not the caller still waits.
    std::thread([manager = m_windowManager, time] {
        std::this_thread::sleep_for(time);
        ::kill(manager, SIGCONT);
    }).detach();
}

// Empty before Start made the directory, so the two derived paths are then just "/.config" and
// "/runtime".
QString KXDisplay::GetHome() const { return m_home ? m_home->path() : QString(); }

QString KXDisplay::GetConfigHome() const { return GetHome() + QStringLiteral("/.config"); }

QString KXDisplay::GetRuntimeDir() const { return GetHome() + QStringLiteral("/runtime"); }

// The system environment already holds these values after StartWindowManager; they are set again
// so the result does not depend on that, and QT_QPA_PLATFORM is added.
QProcessEnvironment KXDisplay::GetEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("HOME"), GetHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), GetConfigHome());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), GetRuntimeDir());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

bool EnsureXDisplayApplication(QString& reason) {
    // An existing application is accepted only if it is a QApplication on xcb; any other kind
    // cannot be moved to this display within the process.
    if (QCoreApplication::instance()) {
        if (QGuiApplication::platformName() == QLatin1String("xcb") &&
            qobject_cast<QApplication*>(QCoreApplication::instance())) {
            return true;
        }
        reason = QStringLiteral("an application of another platform runs in this process: run the test alone "
                                "(ctest runs each in a process of its own)");
        return false;
    }
    // The first call here starts the display; later calls reuse it, a failed start included, whose
    // reason is reported again.
    const KXDisplay& display = KXDisplay::Get();
    if (!display.IsUp()) {
        reason = display.GetFailure();
        return false;
    }
    // Set before the application is created, because Qt picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // User-scope settings of both formats go under the fresh .config folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, display.GetConfigHome());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, display.GetConfigHome());
    if (!EnsureWidgetApplication()) {
        reason = QStringLiteral("another kind of application runs in this test program");
        return false;
    }
    return true;
}
