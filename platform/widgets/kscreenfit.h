#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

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

    // Where the window's own window stands and how large it is, as the X
    // server has it while the window is viewable there; none off X. Qt's
    // idea of it can differ: it reads a wrong place while the window
    // manager takes the window into a frame not yet placed, and keeps it.
    static std::optional<QRect> Stands(const QWidget& window);
    // The window's inner geometry set to the one given, in Qt at once and
    // asked of the server directly where it stands elsewhere (Qt asks for
    // nothing where it believes the window stands already).
    static void Place(QWidget& window, const QRect& geometry);
    // The place and size asked of the server directly: Qt asks for none
    // where it believes the window stands already. The window manager
    // answers with where the window then stands, and Qt learns it.
    static void AskPlace(const QWidget& window, const QRect& geometry);
    // Where the user sees the window, or is about to: where it stands,
    // unless a place asked through Place or Resize is still on its way (the
    // window manager has not answered), which counts then. Qt's geometry
    // where the window is not viewable.
    static QRect Seen(QWidget& window);
    // Qt told where the window is seen, so that what it saves or shows next
    // is where the user sees the window.
    static void Learn(QWidget& window);
    // The window at that size where it stands, moved (and shrunk) into the
    // area of its screen as Keep moves it.
    static void Resize(QWidget& window, const QSize& size);
};
