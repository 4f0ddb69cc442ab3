#pragma once

#include "platform/surface/kdevicetypes.h"

// The digitizer view's window as the tools see it; the program's view
// implements it. Scroll positions are the negated viewport origin the view
// draws with (world units, as the drawing context takes it).
class KBaseWnd {
public:
    static constexpr int kHorz = 0;
    static constexpr int kVert = 1;

    virtual ~KBaseWnd();

    virtual KDeviceRect GetClientRect() const = 0;
    virtual int GetScrollPos(int bar) const = 0;
    virtual void SetScrollPos(int bar, int position, bool redraw) = 0;
    // Moves the screen cursor onto the client pixel.
    virtual void SetScreenCursor(KDevicePoint client) = 0;
    virtual bool IsWindowVisible() const = 0;
};
