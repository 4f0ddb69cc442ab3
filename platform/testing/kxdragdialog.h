#pragma once

#include <QPoint>
#include <QString>

#include <string>

class QWidget;

// A drag in a view and a key that brings up a modal dialog, played through
// the X server in a given order, as a hand mixes them: whatever the order,
// the dialog must answer a click on its Cancel button and, after it, the
// program's mouse must work as before.
struct KXDragDialog {
    // Where the left button goes down (something the view drags) and where
    // the pointer then moves, both inside the view.
    QPoint press;
    QPoint move;
    // Where the last click goes, which must reach the view.
    QPoint click;
    // xdotool's names of the keys that bring up the dialog ("e").
    QString keys;
    // The view's widget that hears the mouse, and the window of the program.
    QWidget* view = nullptr;
    QWidget* window = nullptr;
};

// Plays the order, one letter a step: P the button pressed at press, M the
// pointer moved to move, K the keys typed, C a click on the dialog's Cancel
// button (whose press the X server drops while the button is held), R the
// button released where the pointer stands. A dialog left open at the end
// gets one more click on Cancel. Then the mouse is tried: a click opens the
// first menu of the menu bar, the keys bring up the dialog again and a click
// on Cancel closes it, a click at click in the view reaches it. Says what went wrong;
// empty when all went well.
std::string XPlayDragDialog(const QString& order, const KXDragDialog& drag);
