#pragma once

// What a view core (KViewCore) needs of the window that shows it. The Qt
// widget implements it; tests use a headless one.
class KViewHost {
public:
    virtual ~KViewHost();
    // The whole client area needs repainting: at its next paint the host calls
    // KViewCore::OnEraseBkgnd and shows the view's image.
    virtual void InvalidateAll() = 0;
    // The scroll range or position changed; the host mirrors them on its bars.
    virtual void ScrollChanged() = 0;
    // False while there is no window (before it is made, minimised away).
    virtual bool HasWindow() const = 0;
};
