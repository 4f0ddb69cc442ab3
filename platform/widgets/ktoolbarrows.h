#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <vector>

class QEvent;
class QMainWindow;
class QMouseEvent;
class QToolBar;

// Keeps every toolbar docked on a main window at its own length: across
// the top and bottom in rows, down the sides in columns, the window's own
// bars, the menu bar's and user toolbars made later alike.
// Qt's toolbar layout keeps a length for a bar that a move along its row
// gave it: moved towards the row's start, the bar takes the room of the bars
// before it, which fold into their overflow, and the bar itself stands
// longer than its buttons; one dropped into a row takes the room at the
// row's end; the bar before one that leaves a row takes its place. Those
// lengths stay through a resize of the window and go with its saved state.
// So a bar dragged along its line by its gripper changes places with the
// bars it passes instead, and after each drop (a release of a bar, a bar
// docked or floated), each show of the window (a restored state) and of a
// bar, every line of bars is laid again in its order with no kept length.
// The window's floating bars keep the sizes their buttons need
// (KFloatingBarSize).
class KToolBarRows : public QObject {
public:
    // A child of the window, which it watches.
    explicit KToolBarRows(QMainWindow& window);

    // Every line of docked, shown bars laid again in its order, each bar at
    // its own length; left for later while a bar is dragged or docking.
    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press on a docked bar's gripper, until its release.
    struct Press {
        QPointer<QToolBar> bar;
        QPoint at;  // in the bar
        bool handedOver = false;  // left the line: a drag of Qt's own
    };

    void Watch(QObject* child);
    void FitLater();
    // Whether a bar is dragged or on its way into a dock.
    bool IsMoving() const;
    // A state restored into the window while hidden, to show maximised or
    // full screen, is kept by Qt's main window layout until the window has
    // a size it fits in, or else until a short while after the window's last
    // resize: until then each relayout lays that state again, with the
    // toolbar items it was restored with. Re-laying a line replaces its bars'
    // items, so no line is re-laid while the layout holds such a state.
    // Lays the window at its size and says whether it still holds one: it
    // does while the layout's timer runs after a relayout.
    bool LayHoldingRestoredState();
    bool OnGripper(const QToolBar& bar, const QPoint& at) const;
    // A move of the pressed bar along its line: false hands it to Qt.
    bool Slide(const QMouseEvent& move);
    // The docked, shown bars in the bar's line, in their order.
    std::vector<QToolBar*> LineOf(const QToolBar& bar) const;
    // Each bar of the line put back in this order.
    void Lay(const std::vector<QToolBar*>& line);

    QMainWindow& m_window;
    Press m_press;
    bool m_fitWaiting = false;
    bool m_fitting = false;
    bool m_restoreSettling = false;
};
