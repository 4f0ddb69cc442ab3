#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <map>
#include <set>

class QDockWidget;
class QEvent;
class QMainWindow;
class QSettings;

// Each pane of a main window floats at a size of its own: 200 by 200 pixels
// at first, then the size the user last gave it while it floated, and wholly
// inside the available area of its screen, wherever it is dropped. The platform floats a pane dragged
// out of its dock at the size it had there (as high as the window down a
// side, as wide as it across the top), so a pane dragged off takes its size
// when the drag lets go, the pointer kept on its caption. A pane floated by
// its button or a double click takes it at once; a pane that a restored
// layout floats before the window shows keeps the size it was saved with.
class KFloatingPanes : public QObject {
public:
    static constexpr QSize kFirstSize{200, 200};

    // A child of the window, which it watches.
    explicit KFloatingPanes(QMainWindow& window);

    // The size the pane takes when it floats next.
    QSize GetFloatingSize(const QDockWidget& pane) const;

    // A floating pane moved into its screen where it lies outside it (a
    // layout restored from a larger screen), at its own size.
    void KeepOnScreen(QDockWidget& pane);

    // The floating sizes under "FloatingPanes", by the panes' object names,
    // so that a pane docked at the end floats as before after a restart.
    void Save(QSettings& settings) const;
    void Load(QSettings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject* child);
    void OnFloatingChanged(QDockWidget& pane, bool floating);
    // Takes its floating size (or keeps its own) and moves into the screen;
    // a drop point stays on its caption.
    void Settle(QDockWidget& pane, bool keepSize, const QPoint* dropped = nullptr);

    QMainWindow& m_window;
    std::set<QDockWidget*> m_watched;
    // Floating at a size of the user's or its own: resizes are the user's.
    std::set<QDockWidget*> m_settled;
    // Dragged off the dock, the drag still going.
    std::set<QDockWidget*> m_dragged;
    // The sizes the user gave, by pane.
    std::map<const QDockWidget*, QSize> m_sizes;
    bool m_placing = false;
};
