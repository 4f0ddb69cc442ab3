#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

class KFloatingPanes;
class QEvent;
class QMainWindow;
class QWidget;

// Keeps a main window's floating toolbars, menu bar and panes on the screen
// and above it. Each of them floats as a window of its own, which a window
// manager stacks above the main window only as the main window's transient.
// A bar or pane is never mapped before the main window is (before its first
// show, or while the program hides it, one that shows is held off the
// screen); once the window is mapped, those held are mapped as its
// transients, those already on the screen have their owner set in place,
// and all are raised: after each show of the window and when it leaves full
// screen. Nothing is unmapped to be mapped again, since a quick unmap and
// map races the window manager's handling of the withdrawal. Where the
// window manager still loses a map, the map state asked of the X server
// shows it, and the window is mapped again until it is on the screen.
//
// Dropped anywhere or restored from anywhere, a floating bar or pane lies
// inside the available area of its screen (KScreenFit). The panes also float
// at sizes of their own (KFloatingPanes). A window kept above the floating
// ones (the start-up picture) is raised after them.
class KFloatingBars : public QObject {
public:
    // A child of the window, which it watches.
    explicit KFloatingBars(QMainWindow& window);

    // The window's toolbars and panes that float and show now.
    std::vector<QWidget*> GetFloating() const;
    // Each of them on the screen as the window's transient, inside the
    // screen and raised; what the window's show does once it has gone
    // through.
    void Lift();
    // The window (owned by the main window) stays above the floating bars
    // and panes while it shows.
    void KeepAbove(QWidget& window);
    KFloatingPanes& GetPanes() const { return *m_panes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches a toolbar or pane of the window for its shows.
    void Watch(QObject* child);
    void LiftLater();
    // The main window is shown and mapped: floating windows may map.
    bool IsWindowUp() const;
    // The floating window of a bar or pane gets the main window as its
    // owner, in place where it is mapped.
    void Own(QWidget& bar) const;
    // Off the screen, or back on it at the next show, the bar still shown
    // as far as the window's layout knows.
    static void Hold(QWidget& bar, bool held);
    // Inside its screen's available area, its frame counted.
    void KeepOnScreen(QWidget& bar) const;
    void RaiseKeptAbove();
    // Checks the map states for a while from now.
    void CheckMapsSoon();
    void CheckMaps();

    QMainWindow& m_window;
    KFloatingPanes* m_panes = nullptr;  // child
    bool m_liftWaiting = false;
    std::vector<QPointer<QWidget>> m_keptAbove;
    QPointer<QWidget> m_dropped;  // the toolbar whose drop is under way
    QTimer m_mapCheck;
    int m_mapChecksLeft = 0;
    int m_quietChecks = 0;
    // The checks in a row that found the window unmapped, by bar.
    std::map<const QWidget*, int> m_unmappedChecks;
};
