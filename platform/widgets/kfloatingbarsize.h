#pragma once

#include <QObject>

#include <set>

class QEvent;
class QMainWindow;
class QToolBar;

// Keeps each floating toolbar of a main window at the size its buttons need,
// in its own orientation. A floating bar is a window of its own whose size
// Qt sets once, as the bar leaves its dock or comes back from a saved state;
// buttons added later fold into its overflow, and a bar that lost buttons
// stays long. So whenever a floating bar's layout changes (buttons added,
// taken away or changed, through the bars' customising, a move with Alt and
// a drag, or a restore) and whenever it shows, it takes the size its layout
// asks for, inside the available area of its screen: its overflow shows only
// where the screen has no room for the bar.
class KFloatingBarSize : public QObject {
public:
    // A child of the window, which it watches.
    explicit KFloatingBarSize(QMainWindow& window);

    // The bar at the size its buttons need, inside its screen, when it
    // floats and shows and no drag carries it.
    static void Fit(QToolBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject* child);
    // Once the change has gone through: a bar's buttons change one by one.
    void FitLater(QToolBar& bar);

    QMainWindow& m_window;
    std::set<const QToolBar*> m_waiting;
};
