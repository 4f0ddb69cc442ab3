#pragma once

#include <QObject>

#include <vector>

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
class KFloatingBars : public QObject {
public:
    // A child of the window, which it watches.
    explicit KFloatingBars(QMainWindow& window);

    // The window's toolbars and panes that float and show now.
    std::vector<QWidget*> GetFloating() const;
    // Each of them the window's transient, mapped again and raised; what the
    // window's show does once it has gone through.
    void Lift();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches a toolbar or pane of the window for its shows.
    void Watch(QObject* child);
    void LiftLater();
    // The floating window of a bar or pane gets the main window as its owner.
    void Own(QWidget& bar) const;

    QMainWindow& m_window;
    bool m_liftWaiting = false;
};
