#pragma once

#include <chrono>

// What a view core (KViewCore) needs of the window that shows it. The Qt
// widget implements it; tests use a headless one.
class KViewHost {
public:
    static constexpr int kDefaultDpi = 96;

    virtual ~KViewHost();
    // The whole client area needs repainting: at its next paint the host calls
    // KViewCore::OnEraseBkgnd and shows the view's image.
    virtual void InvalidateAll() = 0;
    // The scroll range or position changed; the host mirrors them on its bars.
    virtual void ScrollChanged() = 0;
    // False while there is no window (before it is made, minimised away).
    virtual bool HasWindow() const = 0;
    // Shows the view's image as it is now, without repainting it first: what
    // was drawn straight onto it (an animation frame, a rubber band in
    // exclusive-or) reaches the screen before the next paint.
    virtual void ShowNow() {}
    // The window takes the keyboard focus, its top-level window activated.
    virtual void SetFocus() {}
    // The window gets every mouse message, wherever the pointer goes, until
    // ReleaseCapture; false when it cannot take the mouse now. Whatever the
    // user must reach instead (a modal window, a menu) ends it too, and the
    // host tells the view (KViewCore::OnCaptureLost).
    virtual bool SetCapture() { return true; }
    virtual void ReleaseCapture() {}
    // A short pause between two frames drawn with ShowNow; the real wait here.
    virtual void Wait(std::chrono::milliseconds duration);
    // Logical pixels per inch of the window's screen.
    virtual int LogicalDpiX() const { return kDefaultDpi; }
    virtual int LogicalDpiY() const { return kDefaultDpi; }
};
