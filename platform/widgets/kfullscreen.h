#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <Qt>

class QWidget;

// A main window's full screen, asked of the window manager through the
// window state (which lays the window over the whole screen without its
// frame, the native window kept), and left back to exactly the window it
// took: maximised, or normal at the geometry it had.
//
// The window manager answers in its own time, and a state it reports late
// can make Qt believe the window is where it no longer is, so that Qt asks
// nothing more: each change is also asked of the window manager outright.
// Until the X server shows the window out of full screen as it was (read
// as the event loop runs, never slept for), a state or place it gave
// otherwise is asked again.
class KFullScreen {
public:
    // A member of the window, or of what lives no longer than it.
    explicit KFullScreen(QWidget& window);
    KFullScreen(const KFullScreen&) = delete;
    KFullScreen& operator=(const KFullScreen&) = delete;

    void Enter();
    void Leave();
    bool IsOn() const { return m_on; }
    // The window manager has not yet shown the window as last asked.
    bool IsSettling() const { return m_settle.isActive(); }

private:
    Qt::WindowStates Wanted() const;
    // Asked, then followed on the X server.
    void Change();
    void Ask();
    void Settle();

    QWidget& m_window;
    bool m_on = false;
    // The window it left: maximised or not, and the geometry of a normal one.
    Qt::WindowStates m_before = Qt::WindowNoState;
    QRect m_normal;
    QTimer m_settle;
    QElapsedTimer m_settling;
    int m_asked = 0;
};
