#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window of the program that floats (a toolbar, the menu bar, a
// pane) lies: wholly inside the available area of a screen, its caption in
// reach, wherever it was dropped or restored. A window larger than the area
// is shrunk to it, down to its least size.
class KScreenFit {
public:
    // The window's inner geometry moved (and shrunk) into the area of the
    // screen under the point, or under the geometry's centre without one;
    // the window's own screen when neither lies on a screen. The window's
    // frame, when it has one, counts.
    static QRect Inside(const QWidget& window, QRect geometry, const QPoint* on = nullptr);
    // The window moved into the area where it lies outside it: its own
    // screen's, or that of the screen under the point.
    static void Keep(QWidget& window, const QPoint* on = nullptr);
};
