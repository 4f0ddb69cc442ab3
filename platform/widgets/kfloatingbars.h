#pragma once

#include <QObject>

#include <vector>

class KFloatingPanes;
class QEvent;
class QMainWindow;
class QWidget;

// Keeps a main window's floating toolbars, menu bar and panes above it.
// Each of them floats as a window of its own, which a window manager stacks
// above the main window only as the main window's transient, and it reads
// that when the floating window is mapped. A layout restored before the main
// window was mapped brings its floating bars up without that owner, under
// the window once it is maximised. So each time the main window shows (its
// first show, and again when a full-screen frame maps it anew) and when it
// leaves full screen, every floating bar and pane is made its transient,
// mapped again and raised; and a bar or pane that floats or shows while the
// window is on screen gets its owner before it is mapped.
//
// While the window is not shown (before its first show, or hidden by the
// program), a floating bar or pane that shows is kept off the screen, and
// those on it leave it; they come back with the window. The panes also
// float at sizes of their own (KFloatingPanes).
class KFloatingBars : public QObject {
public:
    // A child of the window, which it watches.
    explicit KFloatingBars(QMainWindow& window);

    // The window's toolbars and panes that float and show now.
    std::vector<QWidget*> GetFloating() const;
    // Each of them the window's transient, mapped again and raised; what the
    // window's show does once it has gone through.
    void Lift();
    KFloatingPanes& GetPanes() const { return *m_panes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches a toolbar or pane of the window for its shows.
    void Watch(QObject* child);
    void LiftLater();
    // The floating window of a bar or pane gets the main window as its owner.
    void Own(QWidget& bar) const;
    // Off the screen, or back on it at the next show, the bar still shown
    // as far as the window's layout knows.
    static void Hold(QWidget& bar, bool held);

    QMainWindow& m_window;
    KFloatingPanes* m_panes = nullptr;  // child
    bool m_liftWaiting = false;
};
