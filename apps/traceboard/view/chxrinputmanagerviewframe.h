#pragma once

#include <string>

// What the digitizer view asks of the window around it: the status bar's
// first pane and the piece pane.
class CHXRInputManagerViewFrame {
public:
    virtual ~CHXRInputManagerViewFrame() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    // The pane rebuilds its scroll range, at the end (toEnd) or the top, and
    // redraws.
    virtual void RefreshPieces(bool toEnd) = 0;
};
