#pragma once

#include <QDockWidget>
#include <QObject>
#include <QPointer>
#include <vector>

class KPinTitleBar;
class QMainWindow;
class QSettings;
class QTabBar;
class QTimer;
class QToolBar;
class QVariantAnimation;

// Panes of a main window that can hide automatically. Each pane added gets a
// caption with a pin. Unpinned, the pane leaves its dock and folds into a tab
// in a strip at the window's edge on the side it was docked; pointing at the
// tab slides the pane out over the window, and it folds back once the
// pointer has left both the tab and the pane. A click on the tab slides it
// out and gives it the focus: it then stays out until the focus or a click
// goes elsewhere in the program. It slides out as wide (or, at the top and
// bottom, as high) as it stood in its dock. Pinned again, the pane docks
// back into the tab group it left, at its place among the tabs (or at its
// side, when that group is gone).
//
// A folded pane is hidden, so "shown" means slid out: showing a folded pane
// slides it out, hiding a slid-out one folds it.
class KAutoHideDocks : public QObject {
public:
    static constexpr int kSlideMs = 120;
    // Time to cross from the tab to the pane before the pane folds.
    static constexpr int kFoldDelayMs = 250;

    explicit KAutoHideDocks(QMainWindow& window);
    ~KAutoHideDocks() override;

    // The pane must be docked in the window; it starts pinned.
    void Add(QDockWidget& dock);
    bool IsPinned(const QDockWidget& dock) const;
    void SetPinned(QDockWidget& dock, bool pinned);
    // The unpinned pane slid out over the window, null while all are folded.
    QDockWidget* GetSlidOut() const { return m_shown; }
    // Slides an unpinned pane out; giving it the focus keeps it out until the
    // focus leaves it.
    void SlideOut(QDockWidget& dock, bool focus = false);
    void FoldBack();
    // The tabs of the folded panes at a side; null until a pane hides there.
    QTabBar* GetEdgeTabs(Qt::DockWidgetArea side) const;
    // What holds a slid-out pane over the window.
    QWidget* GetOverlay() const { return m_overlay; }

    // The unpinned panes under "AutoHide" in the current group, each with
    // its side, its extent and the tab group it left (by object names), so
    // that it slides out and pins back after a restart as before; loading
    // unpins those listed and pins the others.
    void Save(QSettings& settings) const;
    void Load(QSettings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane {
        QDockWidget* dock = nullptr;
        KPinTitleBar* title = nullptr;
        bool pinned = true;
        Qt::DockWidgetArea side = Qt::LeftDockWidgetArea;
        // The tab group it left, in tab order, itself included.
        std::vector<QPointer<QDockWidget>> group;
        QDockWidget::DockWidgetFeatures features;
        int extent = 0;  // width, or height at the top and bottom
    };
    struct Edge {
        QToolBar* bar = nullptr;
        QTabBar* tabs = nullptr;
        std::vector<QDockWidget*> docks;  // in tab order
    };

    Pane* Find(const QDockWidget& dock);
    const Pane* Find(const QDockWidget& dock) const;
    Edge& EdgeOf(Qt::DockWidgetArea side);
    void Unpin(Pane& pane, Qt::DockWidgetArea side);
    void Pin(Pane& pane);
    // The panes tabbed with the dock, in tab order, itself included; only
    // the dock when it stands alone.
    std::vector<QPointer<QDockWidget>> TabGroup(QDockWidget& dock) const;
    // A pane tabbed back into a group goes after the nearest pane that
    // stood before it there, or first.
    void MoveToItsTab(const Pane& pane);
    void TabHovered(Qt::DockWidgetArea side, QPoint at);
    // The overlay beside the pane's edge strip, the pane shown over extent
    // pixels of its full extent.
    void Place(int shown);
    void FoldLater();
    void OnFocusChanged(QWidget* now);
    bool IsInside(const QObject* object) const;

    QMainWindow& m_window;
    std::vector<Pane> m_panes;
    std::vector<std::pair<Qt::DockWidgetArea, Edge>> m_edges;
    QWidget* m_overlay = nullptr;
    QDockWidget* m_shown = nullptr;
    bool m_held = false;   // slid out with the focus
    bool m_busy = false;   // showing or hiding panes itself
    QTimer* m_foldTimer = nullptr;
    QVariantAnimation* m_slide = nullptr;
};
