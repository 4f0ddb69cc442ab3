#pragma once

// A program's full screen tried on the real display with real keys, from a
// window maximised or normal at a geometry of the test's.

#include <QRect>

#include <functional>
#include <string>

class QWidget;

// Where a test leaves a window normal before its trips.
inline constexpr QRect kTripNormalGeometry{QPoint(50, 60), QSize(1000, 600)};

// Asked of the X server: the window manager placed the window at the normal
// geometry, its frame round it.
bool XStandsAtTripNormal(const QWidget& window);

// Ten round trips: F12 in, then F12 and Escape out by turns. In full screen
// the window covers the screen, the program saying so (isOn); out of it the
// window has the state and frame it had before, maximised as before, the
// menu bar shown, and whatever else the test asks (backToo). A failure
// names the window's state and what describe adds.
void ExpectFullScreenRoundTrips(
    const QWidget& window, const QWidget& menuBar, const std::function<bool()>& isOn,
    const std::function<bool()>& backToo = [] { return true; },
    const std::function<std::string()>& describe = [] { return std::string(); });
