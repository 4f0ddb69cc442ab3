#pragma once

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <memory>
#include <sys/types.h>

class QTemporaryDir;

// A real X display for the test process, where the offscreen platform would
// hide what only a real display and window manager do (maps, stacking,
// grabs, focus): Xvfb on a display number it picks itself, openbox managing
// it, and a fresh HOME whose configuration folder the settings of this
// process and of the programs it starts use. Started once a process (ctest
// runs every case in a process of its own) and ended after the last test;
// the server and the window manager also end when the process dies.
class KXDisplay {
public:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    // The display of the process, started at the first call.
    static KXDisplay& Get();
    ~KXDisplay();
    KXDisplay(const KXDisplay&) = delete;
    KXDisplay& operator=(const KXDisplay&) = delete;

    bool IsUp() const { return m_failure.isEmpty(); }
    // Why it could not be started.
    const QString& GetFailure() const { return m_failure; }
    QString GetName() const { return m_name; }
    QString GetHome() const;
    QString GetConfigHome() const;
    // Private to the user, as the desktop's runtime folder is.
    QString GetRuntimeDir() const;
    // The process's environment with the display, the fresh HOME and the
    // xcb platform: for a program the test starts.
    QProcessEnvironment GetEnvironment() const;
    // The application (if any) goes first, then the window manager and the
    // server.
    void Stop();
    // The window manager stopped for a while, as a loaded machine holds it
    // back: what the program asks of it waits meanwhile. It goes on by
    // itself, whatever the caller then waits for (the window manager may
    // hold the server when it stops).
    void HoldWindowManagerBack(std::chrono::milliseconds time) const;

private:
    KXDisplay();
    void Start();
    bool StartServer();
    bool StartWindowManager();

    QString m_failure;
    QString m_name;
    std::unique_ptr<QTemporaryDir> m_home;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};

// Starts the display, points this process at it (DISPLAY, the xcb platform,
// HOME and the settings) and makes the process's QApplication there; false
// with the reason when no X server can be started or when an application of
// another platform already runs (all tests of a program run in one process).
bool EnsureXDisplayApplication(QString& reason);

// For the SetUp (or body) of a test on the real display.
#define VZ_REQUIRE_X_DISPLAY()                                 \
    do {                                                       \
        QString vzXReason;                                     \
        if (!EnsureXDisplayApplication(vzXReason)) {           \
            GTEST_SKIP() << vzXReason.toStdString();           \
        }                                                      \
    } while (false)
