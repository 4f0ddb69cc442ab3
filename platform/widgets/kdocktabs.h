#pragma once

class QDockWidget;
class QMainWindow;
class QTabBar;

// The tab bars a main window keeps for its tabbed dock panes. The window
// keeps each pane's address as its tab's data, and the bars of groups gone
// hidden for later use.
class KDockTabs {
public:
    // The pane a tab stands for; null when none of the window's.
    static QDockWidget* DockOfTab(const QMainWindow& window, const QTabBar& tabs, int index);
    // The shown tab bar holding the pane and the pane's index on it; null
    // when the pane is in no tab group.
    static QTabBar* TabsOf(const QMainWindow& window, const QDockWidget& dock, int& index);
    // Whether the pane stands in a tab group behind another pane's tab.
    static bool IsBehindTab(const QMainWindow& window, const QDockWidget& dock);
};
